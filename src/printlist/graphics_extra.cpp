#include "printlist/graphics_extra.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "printlist/dimensions.h"
#include "printlist/graphic_state.h"
#include "printlist/graphics.h"
#include "printlist/headings.h"
#include "printlist/printlist_format.h"
#include "toolslib/geometry/lines.h"
#include "toolslib/numeric.h"
#include "util/codepage.h"
#include "util/file_access.h"
#include "util/messages.h"
#include "util/numbers.h"
#include "util/tamo.h"
#include "util/workdir.h"

namespace {

constexpr double RAD_TO_DEG = 180.0 / M_PI;
constexpr int TEXT_LENGTH = 255;

PlotState& ps() {
    return plot_state();
}

void plot_text_entity(double x, double y, const char* text, int anchor, const char* angle) {
    PlotState& s = ps();
    if (!s.plot_file) return;
    std::fprintf(s.plot_file, "-text / 1 %d %d 2 1 %d %lf %lf %s 1.2 0. 0.\n",
                 static_cast<int>(std::strlen(text)) + 1, s.plot_font, anchor, x, plot_mirror_y(y),
                 angle);
    std::fprintf(s.plot_file, "    \xAE%s\xAF\n", text);
}

void fixed_text(double x, double y, const char* text, int code, int anchor) {
    PlotState& s = ps();
    if (!text) text = "";
    double px = x * s.x_scale, py = y * s.y_scale;
    file_printf(s.list_file, " 9 %lf %lf %lf %lf %d \xAE%s\xAF\n", px, py, px, py, code, text);
    plot_text_entity(x, y, text, anchor, code == 466 ? "90." : "0.");
}

// The corners of a box in the block's axis order.
void axis_order(double* x1, double* y1, double* x2, double* y2) {
    const PlotState& s = ps();
    if ((s.x_direction == 1) != (*x1 <= *x2)) std::swap(*x1, *x2);
    if ((s.mirror_code == 0) != (*y1 <= *y2)) std::swap(*y1, *y2);
}

// " 24" of a box (world corners): extent, turn, order.
void write_box_command(double x1, double y1, double x2, double y2, double* t) {
    PlotState& s = ps();
    plot_extend(x1, y1);
    plot_extend(x2, y2);
    plot_turn(&x1, &y1);
    plot_turn(&x2, &y2);
    axis_order(&x1, &y1, &x2, &y2);
    file_printf(s.list_file, " 24  %lf %lf %lf %lf\n", x1 * s.x_scale, y1 * s.y_scale,
                x2 * s.x_scale, y2 * s.y_scale);
    t[0] = x1, t[1] = y1, t[2] = x2, t[3] = y2;
}

// Four plot-file edges of a turned box, the last referring back to the first point.
void write_box_edges(const double* t) {
    PlotState& s = ps();
    double x1 = t[0], y1 = plot_mirror_y(t[1]), x2 = t[2], y2 = plot_mirror_y(t[3]);
    const double cx[3] = {x1, x1, x2}, cy[3] = {y1, y2, y2};
    int first = s.plot_point;
    for (int i = 0; i < 3; ++i) {
        std::fprintf(s.plot_file, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 0.0 )\n", s.plot_element,
                     s.plot_point, cx[i], cy[i], s.plot_point + 1, s.plot_pen);
        s.plot_point += 1;
        s.plot_element += 1;
    }
    std::fprintf(s.plot_file, " 0 ( @%d ( @%d %.4f %.4f ) #%d %d 0 0 0.0 )\n", s.plot_element,
                 s.plot_point, x2, y1, first, s.plot_pen);
    s.plot_point += 1;
    s.plot_element += 1;
}

// Two half-circle edges of a plot-file area (turned centre).
void write_circle_edges(double cx, double cy, double r) {
    PlotState& s = ps();
    double m = plot_mirror_y(cy);
    int p = s.plot_point, e = s.plot_element;
    std::fprintf(s.plot_file, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 %lf )\n", e, p, cx, m + r, p + 1,
                 s.plot_pen, r);
    std::fprintf(s.plot_file, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 %lf )\n", e + 1, p + 1, cx,
                 m - r, p, s.plot_pen, r);
    s.plot_point += 2;
    s.plot_element += 2;
}

// Plot-file edges of a turned polygon (closing back to its first point).
void write_polygon_edges(int n, const double* xs, const double* ys) {
    PlotState& s = ps();
    int first = s.plot_point;
    for (int i = 0; i < n; ++i) {
        int next = i < n - 1 ? s.plot_point + 1 : first;
        std::fprintf(s.plot_file, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 0.0 )\n", s.plot_element,
                     s.plot_point, xs[i], plot_mirror_y(ys[i]), next, s.plot_pen);
        s.plot_point += 1;
        s.plot_element += 1;
    }
}

void write_polygon_command(int n, const double* xs, const double* ys, const char* end) {
    PlotState& s = ps();
    file_printf(s.list_file, " 18 %d", n);
    for (int i = 0; i < n; ++i)
        file_printf(s.list_file, " %lf %lf", xs[i] * s.x_scale, ys[i] * s.y_scale);
    file_printf(s.list_file, "%s", end);
}

void write_hatch_zero() {
    file_printf(ps().list_file, " 20  %d\n", 0);
}

void write_solid() {
    file_printf(ps().list_file, " 38 %d %s %d\n", 0, " ", 0);
}

void text_box(const char* text, double x, double y, double size, double scale) {
    if (!text) text = "";
    plot_group_begin();
    plot_set_hatch(0);
    double f = 0.8 * size / scale;
    std::size_t n = std::strlen(text);
    double g = f * n * (n >= 2 ? 0.8 : 1.0);
    plot_fill_rectangle(x - g, y - f, x + g, y + f);
    plot_rectangle(x - g, y - f, x + g, y + f);
    plot_text_centred(x, y, text);
    plot_group_end();
}

// The points of a half circle of radius r about (cx, cy) from angle a0 through pi, on the
// pi/16 grid (17 points).
void half_circle(double cx, double cy, double r, double a0, std::vector<double>& xs,
                 std::vector<double>& ys) {
    for (int k = 0; k <= 16; ++k) {
        double a = a0 + k * M_PI / 16;
        xs.push_back(cx + r * std::cos(a));
        ys.push_back(cy + r * std::sin(a));
    }
}

void oblong_points(double cx, double cy, double w, double h, std::vector<double>& xs,
                   std::vector<double>& ys) {
    if (w >= h) {
        double r = h / 2, a = w / 2 - r;
        half_circle(cx + a, cy, r, -M_PI / 2, xs, ys);
        half_circle(cx - a, cy, r, M_PI / 2, xs, ys);
    } else {
        double r = w / 2, a = h / 2 - r;
        half_circle(cx, cy + a, r, 0, xs, ys);
        half_circle(cx, cy - a, r, M_PI, xs, ys);
    }
}

int lightness_changed(int c, double factor_percent) {
    int rgb[3], out[3];
    plot_unpack_rgb(c, &rgb[0], &rgb[1], &rgb[2]);
    plot_change_lightness(rgb, factor_percent, out);
    return plot_pack_rgb(out[0], out[1], out[2]);
}

} // namespace

// ---- texts ----

void plot_text_plain(double x, double y, const char* text) {
    PlotState& s = ps();
    if (!text) text = "";
    file_printf(s.list_file, " 2 %lf %lf \xAE%s\xAF\n", x * s.x_scale, y * s.y_scale, text);
    plot_text_entity(x, y, text, 7, "0.");
}

void plot_text_fixed(double x, double y, const char* text) {
    fixed_text(x, y, text, 210, 5);
}
void plot_text_fixed_middle_right(double x, double y, const char* text) {
    fixed_text(x, y, text, 212, 6);
}
void plot_text_fixed_vertical(double x, double y, const char* text) {
    fixed_text(x, y, text, 466, 5);
}
void plot_text_fixed_bottom_centre(double x, double y, const char* text) {
    fixed_text(x, y, text, 226, 8);
}
void plot_text_fixed_top_centre(double x, double y, const char* text) {
    fixed_text(x, y, text, 202, 2);
}

void plot_text_fixed_anchored(double x, double y, int first, int second, const char* format, ...) {
    PlotState& s = ps();
    char text[TEXT_LENGTH + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    TextAnchor anchor = plot_text_anchor(first, second);
    double px = x * s.x_scale, py = y * s.y_scale;
    file_printf(s.list_file, " 9 %lf %lf %lf %lf %d \xAE%s\xAF\n", px, py, px, py, anchor.list_code,
                text);
    if (s.plot_file) {
        char angle[64];
        std::snprintf(angle, sizeof angle, "%lf", (s.rotation + s.text_angle) * RAD_TO_DEG);
        plot_text_entity(x, y, text, anchor.plot_anchor, angle);
    }
}

// ---- lines and rectangles ----

void plot_line_relative(double dx1, double dy1, double dx2, double dy2, double bx, double by) {
    PlotState& s = ps();
    plot_extend(bx + dx1, by + dy1);
    plot_extend(bx + dx2, by + dy2);
    plot_turn(&dx1, &dy1);
    plot_turn(&dx2, &dy2);
    plot_turn(&bx, &by);
    file_printf(s.list_file, " 1  %lf %lf %lf %lf\n", (bx + dx1) * s.x_scale,
                (by + dy1) * s.y_scale, (bx + dx2) * s.x_scale, (by + dy2) * s.y_scale);
}

void plot_arc_relative(double cx, double cy, double d, double start, double opening) {
    double r = d / 2;
    double step = opening <= 180 ? M_PI / 32 : M_PI / 16;
    spf_open_group();
    double s = start * M_PI / 180, e = s + opening * M_PI / 180;
    if (s < 0) {
        double before;
        do {
            before = s;
            s += 2 * M_PI;
        } while (before < -2 * M_PI);
    }
    while (s > e)
        e += 2 * M_PI;
    double px = r * std::cos(s), py = r * std::sin(s);
    if (std::isfinite(s) && std::isfinite(e)) {
        for (int k = 0;; ++k) {
            double a = k * step;
            if (s < a && a <= e) {
                double nx = r * std::cos(a), ny = r * std::sin(a);
                plot_line_relative(px, py, nx, ny, cx, cy);
                px = nx, py = ny;
            }
            if (round_decimals(a - e, 5) >= 0 || (k + 1) * step >= 4 * M_PI) break;
        }
    }
    plot_line_relative(px, py, r * std::cos(e), r * std::sin(e), cx, cy);
    spf_close_group();
}

void plot_rectangle(double x1, double y1, double x2, double y2) {
    plot_line(x1, y1, x1, y2);
    plot_line(x1, y2, x2, y2);
    plot_line(x2, y2, x2, y1);
    plot_line(x2, y1, x1, y1);
}

void plot_rectangle_centred(double cx, double cy, double w, double h) {
    plot_rectangle(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}

void plot_fill_rectangle(double x1, double y1, double x2, double y2) {
    PlotState& s = ps();
    double t[4];
    write_box_command(x1, y1, x2, y2, t);
    if (!s.plot_file || s.plot_filling < 0) return;
    std::fprintf(s.plot_file, "-area / 0 %d\n %d", s.plot_filling, 4);
    write_box_edges(t);
}

void plot_fill_rectangle_centred(double cx, double cy, double w, double h) {
    plot_fill_rectangle(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}

void plot_fill_rectangle_with_hole(double x1, double y1, double x2, double y2, double ix1,
                                   double iy1, double ix2, double iy2) {
    PlotState& s = ps();
    double outer[4], inner[4];
    write_box_command(x1, y1, x2, y2, outer);
    write_hatch_zero();
    double ox0 = std::min(x1, x2), ox1 = std::max(x1, x2), oy0 = std::min(y1, y2),
           oy1 = std::max(y1, y2);
    double ix0 = std::min(ix1, ix2), ixe = std::max(ix1, ix2), iy0 = std::min(iy1, iy2),
           iye = std::max(iy1, iy2);
    int hole = ix0 > ox0 && ixe < ox1 && iy0 > oy0 && iye < oy1 ? 1 : 0;
    if (hole) write_box_command(ix0, iy0, ixe, iye, inner);
    if (!s.plot_file || s.plot_filling < 0) return;
    std::fprintf(s.plot_file, "-area / %d %d\n %d", hole, s.plot_filling, 4);
    write_box_edges(outer);
    if (hole) {
        std::fprintf(s.plot_file, " %d", 4);
        write_box_edges(inner);
    }
}

void plot_set_dash_style(int style) {
    std::FILE* f = ps().list_file;
    switch (style) {
    case 1:
        file_printf(f, " 38 %d %s %d\n", 2, "0.1 0.1", 0);
        break;
    case 2:
        file_printf(f, " 38 %d %s %d\n", 2, "0.03 0.05", 0);
        break;
    case 3:
        file_printf(f, " 38 %d %s %d\n", 4, "0.28 0.05 0.04 0.05", 0);
        break;
    case 4:
        file_printf(f, " 38 %d %s %d\n", 2, "0.01 0.28", 0);
        break;
    default:
        write_solid();
        break;
    }
}

// ---- boxes, circles and arrows ----

void plot_text_box(const char* text, double x, double y, double size, double scale) {
    text_box(text, x, y, size, scale);
}

void plot_text_box_pen2(const char* text, double x, double y, double size, double scale) {
    file_printf(ps().list_file, " 4 %d\n", 2);
    text_box(text, x, y, size, scale);
}

void plot_text_box_height(const char* text, double x, double y, double size) {
    file_printf(ps().list_file, " 13 %lf\n", size);
    text_box(text, x, y, size, ps().y_scale);
}

void plot_number_box(int number, double x, double y, double size) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", number);
    plot_text_box_height(text, x, y, size);
}

void plot_circled_text(double x, double y, double size, double scale, const char* text) {
    if (!text) text = "";
    plot_group_begin();
    write_solid();
    plot_set_hatch(0);
    file_printf(ps().list_file, " 4 %d\n", 2);
    std::size_t n = std::strlen(text);
    double d = n * (size / scale) * 1.52;
    if (n == 1) d *= 1.5;
    plot_fill_circle(x, y, d);
    plot_arc(x, y, d, 0, 360);
    plot_text_centred(x, y, text);
    plot_group_end();
}

void plot_circled_number(double x, double y, double size, double scale, int number) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", number);
    plot_circled_text(x, y, size, scale, text);
}

void plot_arrow_open(double x1, double y1, double x2, double y2, double r, double w) {
    double length = std::hypot(x2 - x1, y2 - y1);
    double xs[4] = {0, -r, -r, -length}, ys[4] = {0, -w / 2, w / 2, 0};
    untransform_points(xs, ys, 4, x1, y1, line_angle(x2, y2, x1, y1), 1);
    plot_group_begin();
    plot_line(x1, y1, x2, y2);
    plot_line(x1, y1, xs[1], ys[1]);
    plot_line(x1, y1, xs[2], ys[2]);
    plot_group_end();
}

void plot_oblong(double cx, double cy, double w, double h) {
    std::vector<double> xs, ys;
    oblong_points(cx, cy, w, h, xs, ys);
    plot_group_begin();
    plot_polyline(static_cast<int>(xs.size()), xs.data(), ys.data());
    plot_group_end();
}

void plot_fill_oblong(double cx, double cy, double w, double h) {
    std::vector<double> xs, ys;
    oblong_points(cx, cy, w, h, xs, ys);
    plot_group_begin();
    plot_fill_polygon(static_cast<int>(xs.size()), xs.data(), ys.data());
    plot_group_end();
}

void plot_fill_circle_round(double cx, double cy, double d) {
    PlotState& s = ps();
    double r = d / 2;
    plot_extend(cx - d, cy - d);
    plot_extend(cx + d, cy + d);
    plot_turn(&cx, &cy);
    file_printf(s.list_file, " 18 %d", 32);
    for (int k = 0; k < 32; ++k) {
        double a = k * M_PI / 16;
        file_printf(s.list_file, " %lf %lf", cx * s.x_scale + r * std::cos(a) * s.x_scale,
                    cy * s.y_scale + r * std::sin(a) * s.x_scale);
    }
    file_printf(s.list_file, "\n");
    spf_write_circle(cx, cy, r);
}

void plot_fill_ring(double cx, double cy, double d1, double d2) {
    PlotState& s = ps();
    double ro = std::max(d1, d2) / 2, ri = std::min(d1, d2) / 2;
    plot_extend(cx - ro, cy - ro);
    plot_extend(cx + ro, cy + ro);
    plot_turn(&cx, &cy);
    std::vector<double> xs, ys;
    for (double r : {ro, ri})
        for (int k = 0; k <= 32; ++k) {
            double a = k * M_PI / 16;
            xs.push_back(cx + r * std::cos(a));
            ys.push_back(cy + r * std::sin(a));
        }
    write_polygon_command(66, xs.data(), ys.data(), "\n");
    if (!s.plot_file || s.plot_filling < 0) return;
    std::fprintf(s.plot_file, "-opengroup\n");
    std::fprintf(s.plot_file, "-area / 1 %d\n", s.plot_filling);
    std::fprintf(s.plot_file, " %d", 2);
    write_circle_edges(cx, cy, ro);
    std::fprintf(s.plot_file, " %d", 2);
    write_circle_edges(cx, cy, ri);
    std::fprintf(s.plot_file, "-closegroup\n");
}

void plot_fill_polygon_with_holes(int n, double* xs, double* ys, int k, const int* counts,
                                  double* const* hole_xs, double* const* hole_ys, int m,
                                  const double* centre_xs, const double* centre_ys,
                                  const double* areas) {
    PlotState& s = ps();
    if (n < 1) return;
    if (k < 0 || !counts || !hole_xs || !hole_ys) k = 0;
    if (m < 0 || !centre_xs || !centre_ys || !areas) m = 0;
    const double rotation = s.rotation;
    for (int i = 0; i < n; ++i)
        plot_extend(xs[i], ys[i]);
    auto turn = [rotation](int count, double* px, double* py, double angle) {
        if (rotation != 0 && count > 0) transform_points(px, py, count, 0, 0, angle, 1);
    };
    turn(n, xs, ys, rotation);
    for (int h = 0; h < k; ++h)
        turn(counts[h], hole_xs[h], hole_ys[h], rotation);
    write_polygon_command(n, xs, ys, " \n");
    if (k + m > 0) write_hatch_zero();
    for (int h = 0; h < k; ++h)
        if (counts[h] > 0) write_polygon_command(counts[h], hole_xs[h], hole_ys[h], " \n");
    std::vector<double> cxs(m), cys(m), radii(m);
    for (int h = 0; h < m; ++h) {
        cxs[h] = centre_xs[h], cys[h] = centre_ys[h];
        plot_turn(&cxs[h], &cys[h]);
        radii[h] = areas[h] > 0 ? std::sqrt(areas[h] / M_PI) : 0;
        double px[32], py[32];
        for (int j = 0; j < 32; ++j) {
            px[j] = cxs[h] + radii[h] * std::cos(j * M_PI / 16);
            py[j] = cys[h] + radii[h] * std::sin(j * M_PI / 16);
        }
        write_polygon_command(32, px, py, " \n");
    }
    if (s.plot_file && s.plot_filling >= 0) {
        std::fprintf(s.plot_file, "-area / %d %d\n %d", k + m, s.plot_filling, n);
        write_polygon_edges(n, xs, ys);
        for (int h = 0; h < k; ++h) {
            std::fprintf(s.plot_file, " %d", counts[h]);
            write_polygon_edges(counts[h], hole_xs[h], hole_ys[h]);
        }
        for (int h = 0; h < m; ++h) {
            std::fprintf(s.plot_file, " 2");
            write_circle_edges(cxs[h], cys[h], radii[h]);
        }
    }
    turn(n, xs, ys, -rotation);
    for (int h = 0; h < k; ++h)
        turn(counts[h], hole_xs[h], hole_ys[h], -rotation);
}

void plot_bar(double x1, double y1, double x2, double y2, double width, int outlined) {
    double a = line_direction_angle(x1, y1, x2, y2);
    double length = std::hypot(x2 - x1, y2 - y1);
    double xs[4] = {0, length, length, 0}, ys[4] = {-width / 2, -width / 2, width / 2, width / 2};
    untransform_points(xs, ys, 4, x1, y1, a, 1);
    plot_group_begin();
    if (ps().fill_switch) plot_fill_quad(xs, ys);
    if (outlined) plot_polyline(4, xs, ys);
    plot_group_end();
}

// ---- colours and output ----

int plot_pack_rgb(int r, int g, int b) {
    r = std::clamp(r, 0, 255), g = std::clamp(g, 0, 255), b = std::clamp(b, 0, 255);
    return r + 256 * g + 65536 * b;
}

void plot_unpack_rgb(int c, int* r, int* g, int* b) {
    if (r) *r = c & 0xFF;
    if (g) *g = (c >> 8) & 0xFF;
    if (b) *b = (c >> 16) & 0xFF;
}

int plot_lighter_colour(int c, double p) {
    return lightness_changed(c, p);
}

int plot_darker_colour(int c, double p) {
    return lightness_changed(c, -p);
}

void plot_redirect(std::FILE* file) {
    ps().kept_list_file = ps().list_file;
    ps().list_file = file;
}

void plot_restore_output() {
    ps().list_file = ps().kept_list_file;
}

void plot_world_to_paper(double x, double y, double* px, double* py) {
    plot_turn(&x, &y);
    if (px) *px = x * ps().x_scale;
    if (py) *py = y * ps().y_scale;
}

int plot_choose_scale(double frame_width, double frame_height, double drawing_width,
                      double drawing_height, int n, const double* scales) {
    double fit = std::min(frame_height / drawing_height, frame_width / drawing_width);
    for (int i = 0; scales && i < n; ++i)
        if (fit > 1 / scales[i]) return i;
    msg_set_output_mode(0);
    msg_print("%s", "Benötigter Maßstab für Darstellung in der Druckliste zu klein!\n"
                    "  -> Geometriedaten überprüfen und korrigieren."_cp437.c_str());
    return -1;
}

void plot_fill_pattern_legend(std::FILE* file) {
    zaz_write_text_line(
        file, "%s%s", MK_BOLD,
        "Auswahl an Füllmustern zur Schichtdarstelllung im Ausdruck:"_cp437.c_str());
    plot_begin_uniform(file, 0, 26, 15, 0, 1, 0, nullptr);
    double x = 0, y = 0.2;
    for (int p = 0; p <= 64; ++p) {
        plot_set_hatch(p);
        plot_fill_rectangle(x + 0.1, y, x + 2.4, y + 2);
        plot_rectangle(x + 0.1, y, x + 2.4, y + 2);
        plot_set_hatch(0);
        double cx = x + 1.25, cy = y + 1;
        plot_fill_rectangle(cx - 0.35, cy - 0.25, cx + 0.35, cy + 0.25);
        char number[16];
        std::snprintf(number, sizeof number, "%d", p);
        plot_text_fixed(cx, cy, number);
        x += 2.5;
        if (x >= 12.5 + 2.5) {
            x = 0;
            y += 2.3;
        }
    }
    file_printf(file, " -1\n");
}

namespace {
// Shows a written plot list; the screen connects it at start-up (wiring, not reset).
PlotListViewer g_viewer = nullptr;
}

void plot_set_list_viewer(PlotListViewer viewer) {
    g_viewer = viewer;
}

int plot_show_fill_pattern_legend() {
    char path[4096];
    if (!work_folder_path(path, ".TMP", sizeof path)) return -1;
    // Replaced as a whole, never written through a link planted under the name.
    auto write = [](std::FILE* file, void*) {
        plot_fill_pattern_legend(file);
        return 0;
    };
    if (output_replace(path, write, nullptr) != 0) return -1;
    if (g_viewer) g_viewer(work_folder_prefix(), path);
    return 0;
}

// ---- dimensions ----

void plot_dimension_series(int n, const double* xs, const double* ys, double x1, double y1,
                           double x2, double y2, double h) {
    if (n < 2 || !xs || !ys) return;
    std::vector<double> px(xs, xs + n), py(ys, ys + n);
    project_points_on_line(n, px.data(), py.data(), x1, y1, x2, y2);
    std::vector<int> index(n);
    const bool vertical = std::fabs(x2 - x1) < GEOMETRY_TOLERANCE;
    const bool ascending = vertical ? y2 > y1 : x2 > x1;
    sort_index_by_value(n, vertical ? py.data() : px.data(), index.data(), ascending ? 1 : 0);
    for (int i = 0; i + 1 < n; ++i)
        plot_dimension_m(px[index[i]], py[index[i]], px[index[i + 1]], py[index[i + 1]], h);
}
