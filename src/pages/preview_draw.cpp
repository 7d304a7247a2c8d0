#include "pages/preview_draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "design/input_thickness.h"
#include "design/layout_state.h"
#include "design/penetration.h"
#include "materials/design_standard.h"
#include "materials/material_codes.h"
#include "materials/material_getters.h"
#include "materials/predicates.h"
#include "pages/pictures_draw.h"
#include "platform/window/window.h"
#include "util/program_state.h"
#include "widgets/sketch.h"

namespace {

constexpr double DEG = std::numbers::pi / 180.0;

int current_type() {
    const int t = g_state.input.fastener_type;
    return t >= 0 && t < FASTENER_TYPE_COUNT ? t : -1;
}

// Whole rows of the current type, at least 1.
int whole_rows() {
    const int t = current_type();
    const double rows = t >= 0 ? g_state.input.rows[t] : 1.0;
    return rows >= 1 && rows <= LAYOUT_MAX_ROWS ? static_cast<int>(rows) : 1;
}

bool is_staple_kind(int type) {
    return type == STAPLE;
}

// Keeps the clip rectangle and the sketch view of the caller while a preview draws.
struct DrawingScope {
    int vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;
    double cx = 0, cy = 0, angle = 0, sx = 1, sy = 1;
    int line_mode = 1;
    int colour = 0;
    DrawingScope() {
        pxQVwp(&vx1, &vy1, &vx2, &vy2);
        sketch_get_view(&cx, &cy, &angle, &sx, &sy);
        line_mode = sketch_line_mode();
        colour = pxQFgc();
    }
    ~DrawingScope() {
        pxView(vx1, vy1, vx2, vy2);
        sketch_set_view(cx, cy, angle, sx, sy);
        sketch_set_line_mode(line_mode);
        pxFgc(colour);
    }
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;
};

// The frame both previews share: S = H_k / tan α, w_r = H_r / sin α, extent X and scale k.
struct PreviewFrame {
    double alpha = 0, S = 0, w_r = 0, X = 0, k = 0;
    double H_r = 0, H_k = 0;
};

bool positive(double v) {
    return std::isfinite(v) && v > 0;
}

// false when the members or the box give nothing drawable: every value that becomes a pixel is
// checked here first.
bool make_frame(int x1, int y1, int x2, int y2, bool tongs, PreviewFrame* f) {
    const ConnectionInput& in = g_state.input;
    f->alpha = in.connection_angle * DEG;
    f->H_r = in.rafter_height;
    f->H_k = in.collar_height;
    if (!(in.connection_angle > 0 && in.connection_angle <= 90) || !positive(f->H_r) ||
        !positive(f->H_k))
        return false;
    f->S = f->H_k / std::tan(f->alpha);
    f->w_r = f->H_r / std::sin(f->alpha);
    f->X = tongs ? 4 * f->H_r + f->S : 1.1 * in.side_length + f->S;
    const int w = x2 - x1 - 58, h = y2 - y1 - 58;
    if (w <= 0 || h <= 0 || !positive(f->X) || !positive(f->S + f->w_r)) return false;
    f->k = std::min(w / f->X, h / (3 * f->H_k));
    if (!positive(f->k)) return false;
    pxView(x1 + 30, y1 + 30, x2 - 30, y2 - 20);
    // World (0, 0) at pixel (x1 + 30, y2 - 20), x to the right and y upwards, k pixels per cm.
    sketch_set_view(-(x1 + 30) / f->k, (y2 - 20) / f->k, 0.0, f->k, -f->k);
    sketch_set_line_mode(1);
    return true;
}

void draw_rafter(const PreviewFrame& f) {
    const double c = std::cos(f.alpha), s = std::sin(f.alpha), L = 2 * f.X;
    const double xs[4] = {0, L * c, L * c + f.H_r * s, f.H_r * s};
    const double ys[4] = {0, L * s, L * s - f.H_r * c, -f.H_r * c};
    draw_timber_polygon(4, xs, ys, -f.alpha);
}

// A member whose lower edge runs along y = base from x = start to x = end, with its upper edge
// starting `slant` further right (the rafter's face cuts it).
void draw_member(double start, double end, double slant, double base, double height) {
    const double xs[4] = {start, end, end, start + slant};
    const double ys[4] = {base, base, base + height, base + height};
    draw_timber_polygon(4, xs, ys, 0.0);
}

void draw_group(FastenerSymbolState& state, int anchorage, PositionsView table, int count,
                double px, double py) {
    count = std::clamp(count, 0, LAYOUT_POSITIONS);
    for (int i = 0; i < count; ++i)
        draw_fastener_symbol(state, anchorage, i, px + table[i].x, py + table[i].y);
}

// Whether the point's pixel is one the drawing primitives can take (far outside every screen
// the rounding to whole pixels would overflow).
bool on_screen(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    sketch_point_to_pixel(&x, &y);
    return std::fabs(x) < 1.0e6 && std::fabs(y) < 1.0e6;
}

const PreviewBoxData* box_data(void* user) {
    return static_cast<const PreviewBoxData*>(user);
}

} // namespace

int preview_anchorage_case(int shear_planes) {
    const ConnectionInput& in = g_state.input;
    const int type = in.fastener_type;
    if (!is_nail_or_screw_type(type) && !is_staple_kind(type)) return -1;
    const double t2 = input_member_width_mm(in);
    const double t1 = input_side_member_thickness_mm(in);
    double rho_side = 0, rho_main = 0;
    const DesignCode dc = current_design_code();
    int side_family = in.side_family, side_grade = in.side_grade;
    if (in.connection_type == CONNECTION_SIDE_PLATES) {
        rho_side = rho_main = 380.0;
        side_family = STEEL_PLATE;
        side_grade = in.plate_steel_grade;
    } else {
        material_density(dc, in.side_family, in.side_grade, t1, &rho_side, nullptr);
        material_density(dc, in.main_family, in.main_grade, t2, &rho_main, nullptr);
    }
    LateralJoint joint = input_anchorage_joint(dc, in, rho_side, rho_main);
    joint.planes = shear_planes;
    joint.t1 = t1;
    joint.material1 = side_family;
    joint.grade1 = side_grade;
    AnchorageOutcome unused;
    return fastener_anchorage_factor(joint, unused);
}

void draw_fastener_symbol(FastenerSymbolState& state, int anchorage_case, int index, double x,
                          double y) {
    const ConnectionInput& in = g_state.input;
    const int type = in.fastener_type;
    const double d = in.fastener_d;
    // Diameters in mm beyond any fastener would give shapes the pixel rounding cannot take.
    constexpr double MAX_MM = 1.0e4;
    if (!on_screen(x, y) || !(std::fabs(d) < MAX_MM)) return;
    static const int purple = Nearest_RGB_Color(80, 30, 80);
    static const int grey = Nearest_RGB_Color(100, 100, 100);
    static const int light_grey = Nearest_RGB_Color(150, 150, 150);

    if (is_connector_type(type)) {
        draw_connector_symbol(x, y, d / 10.0, type == DISC_C5 ? 0 : 1, connector_size_class(d),
                              0.0);
        return;
    }
    if (type == DOWEL || type == BOLT) {
        pxFgc(purple);
        sketch_fill_circle(x, y, d / 20.0);
        if (type == BOLT) {
            if (in.with_washer) draw_washer_sprite(x, y, in.washer_outer_d / 10.0);
            draw_metric_screw_sprite(x, y, d / 10.0, 0);
        }
        return;
    }
    const bool staple = is_staple_kind(type);
    if (!staple && !is_nail_or_screw_type(type)) return;

    // The head is at least as wide as the shank; the input keeps what the user entered.
    const double head = std::fabs(in.fastener_dk) < MAX_MM ? std::max(in.fastener_dk, d) : d;
    const bool both_sides = anchorage_case == 2 && in.two_sided == 1;
    const bool head_side = both_sides || state.head_side != 0;
    if (staple) {
        const double beta = in.staple_back_angle * DEG, half = head / 20.0;
        pxFgc(head_side ? BLACK_CI : light_grey);
        sketch_draw_line(x - half * std::cos(beta), y - half * std::sin(beta),
                         x + half * std::cos(beta), y + half * std::sin(beta));
    } else if (!head_side) {
        pxFgc(grey);
        sketch_draw_circle(x, y, d / 20.0);
    } else if (is_nail_type(type)) {
        draw_nail_sprite(x, y, head / 10.0);
    } else if (is_wood_screw_type(type)) {
        if (in.with_washer) draw_washer_sprite(x, y, in.washer_outer_d / 10.0);
        draw_metric_screw_sprite(x, y, d / 10.0, 1);
    } else {
        if (in.with_washer && type >= SPAX_CSK_FULL_THREAD && type <= ASSY_VG_CSK)
            draw_washer_sprite(x, y, in.washer_outer_d / 10.0);
        draw_structural_screw_sprite(x, y, head / 10.0);
    }
    if (both_sides) return;
    // Neighbouring columns of an even number of rows start on opposite sides.
    const int n = whole_rows();
    const int t = current_type();
    const int staggered = t >= 0 ? in.type_flag_a[t] : 0;
    if (!(n % 2 == 0 && staggered == 0 && index % n == n - 1)) state.head_side = !state.head_side;
}

void draw_tongs_preview(int x1, int y1, int x2, int y2, void* user) {
    const PreviewBoxData* data = box_data(user);
    if (!data) return;
    DrawingScope scope;
    PreviewFrame f;
    if (!make_frame(x1, y1, x2, y2, true, &f)) return;
    draw_rafter(f);
    draw_member(f.S, f.S + f.X, f.S, f.H_k, f.H_k);
    if (data->layout_code != 0) return;
    const int planes = g_state.input.connection_type == CONNECTION_ONE_SIDED_TONG ? 1 : 2;
    const int anchorage = preview_anchorage_case(planes);
    FastenerSymbolState state;
    draw_group(state, anchorage, rafter_positions(), connection_layout().rafter_count,
               1.5 * f.S + f.w_r / 2, 1.5 * f.H_k);
}

void draw_side_member_preview(int x1, int y1, int x2, int y2, void* user) {
    const PreviewBoxData* data = box_data(user);
    if (!data) return;
    DrawingScope scope;
    PreviewFrame f;
    if (!make_frame(x1, y1, x2, y2, false, &f)) return;
    const ConnectionInput& in = g_state.input;
    draw_rafter(f);
    draw_member(f.S + f.w_r, f.X + f.S + f.w_r, f.S, f.H_k, f.H_k);
    const double L_s = std::isfinite(in.side_length) ? std::max(in.side_length, 0.0) : 0.0;
    if (in.connection_type == CONNECTION_SIDE_PLATES) {
        const double h_p = std::isfinite(in.plate_height) ? in.plate_height : 0.0;
        const double o = (f.H_k - h_p) / 2, e = o / std::tan(f.alpha);
        const double xs[4] = {f.S + e, f.S + e + L_s, f.S + e + L_s, 2 * f.S - e};
        const double ys[4] = {f.H_k + o, f.H_k + o, f.H_k + o + h_p, f.H_k + o + h_p};
        pxFgc(Nearest_RGB_Color(180, 180, 200));
        sketch_fill_polygon(4, xs, ys);
        pxFgc(BLACK_CI);
        sketch_draw_polygon(4, xs, ys);
        pxFgc(WHITE_CI);
    } else {
        draw_member(f.S, f.S + L_s, f.S, f.H_k, f.H_k);
    }
    if (data->layout_code != 0) return;
    const int anchorage = preview_anchorage_case(1);
    FastenerSymbolState state;
    const double px = 1.5 * f.S + f.w_r / 2, py = 1.5 * f.H_k;
    const ConnectionLayout& lay = connection_layout();
    draw_group(state, anchorage, collar_positions(), lay.collar_count, px, py);
    draw_group(state, anchorage, rafter_positions(), lay.rafter_count, px, py);
}
