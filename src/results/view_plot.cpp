#include "results/view_plot.h"
#include "materials/design_standard.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "design/layout_state.h"
#include "design/penetration.h"
#include "materials/material_codes.h"
#include "materials/material_getters.h"
#include "materials/predicates.h"
#include "platform/base/zaz_layout.h"
#include "printlist/dimensions.h"
#include "printlist/graphic_state.h"
#include "printlist/graphics.h"
#include "printlist/headings.h"
#include "printlist/plot_file.h"
#include "results/drawing_support.h"
#include "util/codepage.h"
#include "util/program_state.h"
#include "util/tamo.h"

namespace {

using drawing_support::Chain;
using drawing_support::pen_and_fill;

constexpr double PI = std::numbers::pi;

// The alternation of filled and hollow symbols; it runs on over both groups of one drawing and
// starts afresh with every view, so that two print lists of the same input draw the same.
int g_symbol_switch = 0;
// Smallest drawn size of a nail, screw, dowel or bolt symbol in model cm while a view is drawn:
// true to size a 12 mm bolt is half a millimetre at 1:25, too small to read on paper.
double g_symbol_min_size = 0.0;

void line_width(double cm) {
    file_printf(plot_list_file(), " 6 %lf\n", cm);
}

int fastener_type_index(const ConnectionInput& in) {
    const int type = in.fastener_type;
    return type >= 0 && type < FASTENER_TYPE_COUNT ? type : -1;
}

// Whole rows of the fastener type, at least 1.
int row_count(const ConnectionInput& in) {
    const int type = fastener_type_index(in);
    if (type < 0) return 1;
    const double rows = in.rows[type];
    return rows >= 1 && rows <= LAYOUT_MAX_ROWS ? static_cast<int>(rows) : 1;
}

int rafter_column_count(const ConnectionInput& in) {
    const int type = fastener_type_index(in);
    if (type < 0) return 0;
    const double columns = in.rafter_columns[type];
    return columns >= 1 && columns <= LAYOUT_MAX_COLUMNS ? static_cast<int>(columns) : 0;
}

int checked_count(int count) {
    return std::clamp(count, 0, LAYOUT_POSITIONS);
}

// Switch after one symbol: flipped, or back to `before` at the end of an even column so that
// the next column starts with the other symbol (a checkerboard).
void advance_switch(const ConnectionInput& in, int before, int index) {
    g_symbol_switch = !g_symbol_switch;
    const int n = row_count(in);
    const int type = fastener_type_index(in);
    const int staggered = type >= 0 ? in.type_flag_a[type] : 0;
    if (n % 2 == 0 && staggered == 0 && index % n == n - 1) g_symbol_switch = before;
}

void cross(double x, double y, double half) {
    plot_line(x - half, y, x + half, y);
    plot_line(x, y - half, x, y + half);
}

// Nails, screws and staples: the penetration case with the side member's data.
int view_anchorage_case(const RunInput& ri) {
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    if (!is_nail_staple_or_screw_type(in.fastener_type)) return 0;
    double rho_main = 0, rho_side = 0;
    material_density(dc, in.main_family, in.main_grade, ri.member_width_mm, &rho_main, nullptr);
    int family = in.side_family, grade = in.side_grade;
    double t1 = ri.side_thickness_mm;
    if (in.connection_type == CONNECTION_SIDE_PLATES) {
        family = STEEL_PLATE;
        grade = in.plate_steel_grade;
        rho_side = rho_main = 380.0;
        t1 = ri.plate_thickness_mm;
    } else {
        material_density(dc, in.side_family, in.side_grade, t1, &rho_side, nullptr);
    }
    LateralJoint joint = input_anchorage_joint(dc, in, t1, ri.member_width_mm, rho_side, rho_main);
    joint.material1 = family;
    joint.grade1 = grade;
    AnchorageOutcome unused;
    return fastener_anchorage_factor(joint, unused);
}

} // namespace

std::string plot_file_name(std::string_view component_id, const char* suffix) {
    return std::string(component_id) + suffix;
}

void reset_fastener_symbol_switch() {
    g_symbol_switch = 0;
}

void rotate_point(double* x, double* y, double a) {
    const double c = std::cos(a), s = std::sin(a);
    const double x0 = *x, y0 = *y;
    *x = x0 * c + y0 * s;
    *y = -x0 * s + y0 * c;
}

void rotate_points(int n, double* xs, double* ys, double a) {
    for (int i = 0; i < n; ++i)
        rotate_point(&xs[i], &ys[i], a);
}

int intersect_lines(double* x, double* y, const double line1_x[2], const double line1_y[2],
                    const double line2_x[2], const double line2_y[2], double* t1, double* t2) {
    const double dx1 = line1_x[1] - line1_x[0], dy1 = line1_y[1] - line1_y[0];
    const double dx2 = line2_x[1] - line2_x[0], dy2 = line2_y[1] - line2_y[0];
    const double len1 = std::hypot(dx1, dy1), len2 = std::hypot(dx2, dy2);
    const double f = len1 > 0 ? dx1 / len1 : 1.0, g = len1 > 0 ? dy1 / len1 : 0.0;
    const double c = len2 > 0 ? dx2 / len2 : 1.0, s = len2 > 0 ? dy2 / len2 : 0.0;
    const double den = c * g - s * f;
    if (!(std::fabs(den) >= 1e-5)) return 0;
    const double a = (c * (line2_y[0] - line1_y[0]) - s * (line2_x[0] - line1_x[0])) / den;
    const double px = line1_x[0] + f * a, py = line1_y[0] + g * a;
    if (x) *x = px;
    if (y) *y = py;
    if (t1) *t1 = len1 > 0 ? a / len1 : 0.0;
    if (t2) *t2 = len2 > 0 ? (c * (px - line2_x[0]) + s * (py - line2_y[0])) / len2 : 0.0;
    return 1;
}

double settle_plot_scale(const std::function<double(double)>& fit) {
    double s = 1.0;
    for (int i = 0; i < 999; ++i) {
        const double next = fit(s);
        if (!(next > 0) || !std::isfinite(next)) {
            s = next;
            break;
        }
        const bool settled = std::fabs(next / s - 1.0) <= 0.0001;
        s = next;
        if (settled) break;
    }
    return plot_scale_from_list(s);
}

double view_plot_scale(double right_end, double collar_height, double width, double height) {
    const double w = plot_valid_size(width), h = plot_valid_size(height);
    return settle_plot_scale([&](double s) {
        return std::min(w / (right_end + 1.8 / s), h / (3 * collar_height + 4.8 / s));
    });
}

void draw_fastener_symbol(const ConnectionInput& in, int anchorage_case, int index, double x,
                          double y) {
    const int type = in.fastener_type;
    const double d_true = in.fastener_d / 10.0;
    const bool shank = is_nail_or_screw_type(type) || type == DOWEL || type == BOLT;
    const double d = shank ? std::max(d_true, g_symbol_min_size) : d_true;
    const bool both_sides = anchorage_case == 2 && in.two_sided == 1;
    const int before = g_symbol_switch;
    if (is_nail_or_screw_type(type)) {
        if (both_sides) {
            plot_fill_circle(x, y, d);
            return;
        }
        if (g_symbol_switch)
            plot_arc(x, y, d, 0, 360);
        else
            plot_fill_circle(x, y, d);
        advance_switch(in, before, index);
    } else if (type == STAPLE) {
        const double beta = in.staple_back_angle * PI / 180.0;
        const double half = in.fastener_dk / 20.0;
        const double dx = half * std::cos(beta), dy = half * std::sin(beta);
        if (both_sides || g_symbol_switch) {
            plot_line(x - dx, y - dy, x + dx, y + dy);
        } else {
            line_width(0.012);
            plot_line(x - dx, y - dy, x + dx, y + dy);
            line_width(0.02);
        }
        if (!both_sides) advance_switch(in, before, index);
    } else if (type == RING_A1 || type == DISC_C1 || type == DISC_B1 || type == DISC_C2 ||
               type == DISC_C11) {
        if (d <= 5.5) {
            plot_fill_sector(x, y, d, 0, 90);
        } else if (d <= 7) {
            plot_fill_sector(x, y, d, -90, -180);
        } else if (d <= 8.5) {
            plot_fill_sector(x, y, d, 0, 90);
            plot_fill_sector(x, y, d, -180, 90);
        } else if (d <= 10) {
            plot_fill_sector(x, y, d, -180, 90);
            plot_fill_sector(x, y, d, -90, -180);
        }
        plot_arc(x, y, d, 0, 360);
        cross(x, y, 1.15 * d / 2);
    } else if (type == DISC_C5) {
        const double c = in.fastener_length / 20.0;
        plot_line(x - c, y - c, x + c, y - c);
        plot_line(x + c, y - c, x + c, y + c);
        plot_line(x + c, y + c, x - c, y + c);
        plot_line(x - c, y + c, x - c, y - c);
        cross(x, y, 1.15 * c);
    } else if (type == DOWEL || type == BOLT) {
        cross(x, y, d / 2);
    }
}

void write_view_plot(const RunInput& ri, std::FILE* file) {
    reset_fastener_symbol_switch();
    const ConnectionInput& in = ri.in;
    const int type = in.connection_type;
    const bool side_members = type == CONNECTION_SIDE_TIMBERS || type == CONNECTION_SIDE_PLATES;
    const bool tongs = type == CONNECTION_TONGS || type == CONNECTION_ONE_SIDED_TONG;
    const bool plates = type == CONNECTION_SIDE_PLATES;
    const double alpha = in.connection_angle * PI / 180.0;
    const double h = in.collar_height, hr = in.rafter_height;
    // The tongs are drawn 4 h_r long; the input keeps its own length.
    const double ls = tongs ? 4.0 * hr : in.side_length;
    const double q = h / std::tan(alpha);
    const double p = hr / std::sin(alpha);
    const double sx = 1.5 * q + 0.5 * p, sy = 1.5 * h; // the point S
    const double o = plates ? (h - in.plate_height) / (2 * std::tan(alpha)) : 0.0;

    Chain vertical, horizontal;
    const double right_end = side_members ? q + 1.1 * ls : tongs ? q + 6 * h : 0.0;
    const double s =
        view_plot_scale(right_end, h, ri.print.view_plot_width, ri.print.view_plot_height);
    // Symbols at least 2 mm on paper.
    struct SymbolSize {
        explicit SymbolSize(double min) { g_symbol_min_size = min; }
        ~SymbolSize() { g_symbol_min_size = 0.0; }
    } symbol_size(s > 0 && std::isfinite(s) ? 0.2 / s : 0.0);
    const double x_min = 0, x_max = right_end + 1.8 / s;
    const double y_min = -1.8 / s, y_max = 3 * h + 3.0 / s;

    // The plot file is written with the print list; one that cannot be written fails the list.
    std::FILE* plot =
        file ? spf_open_plot_file(plot_file_name(ri.component_id, "01.SPF").c_str()) : nullptr;
    spf_begin(plot, x_min, y_max, x_max, y_min, s, 0, "Ansicht M 1:%2.0lf", 1 / s);
    if (plot) {
        spf_set_font(2);
        spf_set_linetype(0);
        spf_set_pen(1);
        spf_set_filling(5);
        spf_set_layer(0);
    }
    ZAZ_reserveSpaceCM(file, static_cast<float>((y_max - y_min) * s + 1.0));
    zaz_write_text_line(file, "\n ╬bAnsicht Maßstab 1:%2.0lf╬r"_cp437.c_str(), 1 / s);
    plot_begin_uniform(file, x_min, y_min, x_max, y_max, s, 0, nullptr);
    line_width(0.04);
    const int anchorage = view_anchorage_case(ri);

    // Rafter: a rectangle turned by alpha, cut at y = 0 and y = 3h, square at its top end.
    double rx[4] = {0, 2 * h, 2 * h, 0}, ry[4] = {0, 0, -hr, -hr};
    rotate_points(4, rx, ry, -alpha);
    {
        const double upper_x[2] = {rx[0], rx[1]}, upper_y[2] = {ry[0], ry[1]};
        const double lower_x[2] = {rx[3], rx[2]}, lower_y[2] = {ry[3], ry[2]};
        const double bottom_x[2] = {upper_x[0], upper_x[0] + 100}, bottom_y[2] = {0, 0};
        const double top_y[2] = {3 * h, 3 * h};
        intersect_lines(&rx[0], &ry[0], upper_x, upper_y, bottom_x, bottom_y, nullptr, nullptr);
        intersect_lines(&rx[3], &ry[3], lower_x, lower_y, bottom_x, bottom_y, nullptr, nullptr);
        intersect_lines(&rx[1], &ry[1], upper_x, upper_y, bottom_x, top_y, nullptr, nullptr);
        intersect_lines(&rx[2], &ry[2], lower_x, lower_y, bottom_x, top_y, nullptr, nullptr);
        const double rise = hr * std::cos(alpha);
        ry[1] += rise;
        rx[1] += rise / std::tan(alpha);
    }

    double cx[4], cy[4];
    if (tongs) {
        const double x[4] = {q, 6 * h + q, 6 * h + q, 2 * q}, y[4] = {h, h, 2 * h, 2 * h};
        std::copy(x, x + 4, cx), std::copy(y, y + 4, cy);
    } else {
        const double x[4] = {q + p, q + 1.1 * ls, q + 1.1 * ls, 2 * q + p};
        const double y[4] = {h, h, 2 * h, 2 * h};
        std::copy(x, x + 4, cx), std::copy(y, y + 4, cy);
    }
    const double yb = plates ? h + (h - in.plate_height) / 2 : h;
    const double yt = plates ? yb + in.plate_height : 2 * h;
    double mx[4] = {q + o, q + o + ls, q + o + ls, 2 * q - o}, my[4] = {yb, yb, yt, yt};

    const PositionsView collar = ri.collar_positions();
    const PositionsView rafter = ri.rafter_positions();
    const int collar_count = checked_count(ri.layout.collar_count);
    const int rafter_count = checked_count(ri.layout.rafter_count);

    // Dimensions.
    vertical.add(mx[1], yt);
    vertical.add(mx[1], yb);
    for (int i = 0; i < collar_count; ++i) {
        vertical.add(sx + collar[i].x, sy + collar[i].y);
        horizontal.add(sx + collar[i].x, sy + collar[i].y);
    }
    horizontal.add(cx[0], h);
    if (tongs) {
        for (int i = 0; i < rafter_count; ++i) {
            vertical.add(sx + rafter[i].x, sy + rafter[i].y);
            horizontal.add(sx + rafter[i].x, sy + rafter[i].y);
        }
    }
    dimchain_draw_axis(vertical.points, "mm", 3, right_end + 1.2 / s, 0.1, -1.0, 0);
    plot_dimension_nonzero(right_end + 1.8 / s, h, right_end + 1.8 / s, 2 * h, 0.1, 1.0, 0);
    const int columns = rafter_column_count(in), rows = row_count(in);
    for (int i = 0; i < columns; ++i)
        if (i * rows < rafter_count)
            horizontal.add(sx + rafter[i * rows].x, sy + rafter[i * rows].y);
    horizontal.add(mx[0], my[0]);
    if (side_members) horizontal.add(mx[1], my[1]);
    dimchain_draw_axis(horizontal.points, "mm", 2, -0.9 / s, 0.1, -1.0, 0);
    if (side_members) plot_dimension_nonzero(q + o, -1.5 / s, q + o + ls, -1.5 / s, 0.1, 1.0, 0);
    {
        Chain across;
        for (int i = 0; i < columns; ++i) {
            const int k = (i + 1) * rows - 1;
            if (k < rafter_count) across.add(sx + rafter[k].x, sy + rafter[k].y);
        }
        across.add(rx[1], ry[1]);
        across.add(rx[2], ry[2]);
        dimchain_draw(across.points, "mm", rx[2], 3 * h + 0.6 / s, PI / 2 + alpha, 0.1, -1.0, 0);
    }

    // Members.
    plot_set_pen_rgb(150, 112, 65);
    plot_set_hatch(43);
    plot_set_fill_rgb(248, 195, 62);
    plot_fill_polygon(4, rx, ry);
    plot_set_pen_rgb(0, 0, 0);
    plot_line(rx[0], ry[0], rx[1], ry[1]);
    plot_line(rx[3], ry[3], rx[2], ry[2]);

    if (tongs) plot_set_fill_rgb(245, 173, 103);
    plot_fill_polygon(4, cx, cy);
    plot_set_pen_rgb(0, 0, 0);
    plot_line(cx[0], cy[0], cx[1], cy[1]);
    plot_line(cx[3], cy[3], cx[2], cy[2]);

    if (side_members) {
        if (plates) {
            plot_set_fill_rgb(20, 180, 240);
            plot_set_hatch(0);
        } else {
            plot_set_fill_rgb(235, 163, 93);
            plot_set_hatch(32);
        }
        plot_fill_polygon(4, mx, my);
        plot_polyline(4, mx, my);
        plot_set_pen_rgb(0, 0, 0);
        plot_label_box((rx[2] + mx[3]) / 2, (my[3] + 3 * h) / 2.2, rx[2] + 2.0, (my[3] + 3 * h) / 2,
                       0.16, "%.1lf/%.1lf", in.member_width, hr);
    } else if (tongs) {
        // The hidden face of the rafter behind the tongs.
        plot_line(mx[3], my[3], mx[0], my[0]);
    }
    plot_section_line(right_end - 0.2 * h, 2.2 * h, right_end - 0.2 * h, 0.8 * h, -0.2, "A", "A");

    // Fasteners.
    line_width(0.02);
    plot_set_hatch(55);
    pen_and_fill(0, 0, 140);
    if (side_members)
        for (int i = 0; i < collar_count; ++i)
            draw_fastener_symbol(in, anchorage, i, sx + collar[i].x, sy + collar[i].y);
    for (int i = 0; i < rafter_count; ++i)
        draw_fastener_symbol(in, anchorage, i, sx + rafter[i].x, sy + rafter[i].y);
    pen_and_fill(0, 0, 0);
    file_printf(file, " -1\n");
    spf_close();
}
