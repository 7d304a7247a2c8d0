#include "printlist/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "printlist/graphic_state.h"
#include "printlist/line_writer.h"
#include "util/numbers.h"

namespace {

constexpr double TWO_PI = 2.0 * M_PI;
constexpr double RAD_TO_DEG = 180.0 / M_PI;
constexpr int TEXT_LENGTH = 255;

PlotState& ps() {
    return plot_state();
}

// " 14 angle 0": the angle of the texts that follow in the print list.
void write_text_angle(const PlotState& s) {
    LineWriter(s.list_file)
        .text(" 14 ").number((s.text_angle - s.rotation) * RAD_TO_DEG).text(" 0\n");
}

// " 18 n x1 y1 … xn yn" and the line end end: a filled polygon of the print list, its points
// scaled to the list.
void write_list_polygon(const PlotState& s, int n, const double* xs, const double* ys,
                        const char* end) {
    LineWriter line(s.list_file);
    line.text(" 18 ").integer(n);
    for (int i = 0; i < n; ++i)
        line.text(" ").number(xs[i] * s.x_scale).text(" ").number(ys[i] * s.y_scale);
    line.text(end);
}

// Writes " 14 angle 0" and an anchored text line (command 9 or 10) at the turned point.
void write_anchored(int command, double x, double y, const char* text, TextAnchor anchor,
                    bool with_angle) {
    PlotState& s = ps();
    plot_turn(&x, &y);
    if (with_angle) write_text_angle(s);
    double px = x * s.x_scale, py = y * s.y_scale;
    LineWriter(s.list_file)
        .text(" ").integer(command).text(" ").number(px).text(" ").number(py)
        .text(" ").number(px).text(" ").number(py).text(" ").integer(anchor.list_code)
        .text(" \xAE").text(text).text("\xAF\n");
    spf_write_text(x, y, text, anchor.plot_anchor, (s.rotation + s.text_angle) * RAD_TO_DEG);
}

// s and e (radians) of an arc or sector, normalised as the grid walk needs them.
void normalise_arc(double start, double opening, double* s, double* e) {
    *s = start * M_PI / 180;
    *e = *s + opening * M_PI / 180;
    if (*s < 0) {
        double before;
        do {
            before = *s;
            *s += TWO_PI;
        } while (before < -TWO_PI);
    }
    while (*s > *e)
        *e += TWO_PI;
}

} // namespace

// ---- plot-file entities ----

void spf_write_line(double x1, double y1, double x2, double y2) {
    PlotState& s = ps();
    if (!s.plot_file) return;
    int p = s.plot_point, e = s.plot_element;
    LineWriter(s.plot_file)
        .text("-line @").integer(e).text(" ( @").integer(p).text(" ")
        .number(x1).text(" ").number(plot_mirror_y(y1))
        .text(" ) #").integer(p + 1).text(" ").integer(s.plot_pen).text(" ")
        .integer(s.plot_line_type).text(" 1 0.0\n");
    LineWriter(s.plot_file)
        .text("-point @").integer(p + 1).text(" ")
        .number(x2).text(" ").number(plot_mirror_y(y2)).text("\n");
    s.plot_element += 1;
    s.plot_point += 2;
}

void spf_write_text(double x, double y, const char* text, int anchor, double angle_degrees) {
    PlotState& s = ps();
    if (!s.plot_file) return;
    LineWriter(s.plot_file)
        .text("-text / 1 ").integer(static_cast<int>(std::strlen(text)) + 1).text(" ")
        .integer(s.plot_font).text(" 2 1 ").integer(anchor).text(" ").number(x).text(" ")
        .number(plot_mirror_y(y)).text(" ").number(angle_degrees).text(" 1.2 0. 0.\n")
        .text("    \xAE").text(text).text("\xAF\n");
}

void spf_write_area(int n, const double* xs, const double* ys) {
    PlotState& s = ps();
    if (!s.plot_file || s.plot_filling < 0 || n < 1) return;
    LineWriter(s.plot_file).text("-area / 0 ").integer(s.plot_filling).text("\n ").integer(n);
    int first = s.plot_point;
    for (int i = 0; i < n; ++i) {
        int next = i < n - 1 ? s.plot_point + 1 : first;
        LineWriter(s.plot_file)
            .text(" 0 ( @").integer(s.plot_element).text(" ( @").integer(s.plot_point)
            .text(" ").number(xs[i]).text(" ").number(plot_mirror_y(ys[i])).text(" ) #")
            .integer(next).text(" ").integer(s.plot_pen).text(" 0 1 0.0 )\n");
        s.plot_point += 1;
        s.plot_element += 1;
    }
}

void spf_write_circle(double cx, double cy, double r) {
    PlotState& s = ps();
    if (!s.plot_file || s.plot_filling < 0) return;
    double m = plot_mirror_y(cy);
    int p = s.plot_point, e = s.plot_element;
    LineWriter(s.plot_file)
        .text("-opengroup\n-area / 0 ").integer(s.plot_filling).text("\n 2")
        .text(" 0 ( @").integer(e).text(" ( @").integer(p).text(" ").number(cx).text(" ")
        .number(m + r).text(" ) #").integer(p + 1).text(" ").integer(s.plot_pen).text(" 0 0 ")
        .number(r).text(" )\n")
        .text(" 0 ( @").integer(e + 1).text(" ( @").integer(p + 1).text(" ").number(cx)
        .text(" ").number(m - r).text(" ) #").integer(p).text(" ").integer(s.plot_pen)
        .text(" 0 0 ").number(r).text(" )\n-closegroup\n");
    s.plot_point += 2;
    s.plot_element += 2;
}

void spf_open_group() {
    if (ps().plot_file) std::fputs("-opengroup\n", ps().plot_file);
}

void spf_close_group() {
    if (ps().plot_file) std::fputs("-closegroup\n", ps().plot_file);
}

// ---- print-list primitives ----

void plot_line(double x1, double y1, double x2, double y2) {
    PlotState& s = ps();
    plot_extend(x1, y1);
    plot_extend(x2, y2);
    plot_turn(&x1, &y1);
    plot_turn(&x2, &y2);
    if (s.list_file)
        LineWriter(s.list_file)
            .text(" 1  ").number(x1 * s.x_scale).text(" ").number(y1 * s.y_scale)
            .text(" ").number(x2 * s.x_scale).text(" ").number(y2 * s.y_scale).text("\n");
    spf_write_line(x1, y1, x2, y2);
}

void plot_text(double x, double y, const char* text) {
    PlotState& s = ps();
    if (!text) text = "";
    plot_turn(&x, &y);
    write_text_angle(s);
    LineWriter(s.list_file)
        .text(" 3 ").number(x * s.x_scale).text(" ").number(y * s.y_scale).text(" \xAE")
        .text(text).text("\xAF\n");
    spf_write_text(x, y, text, 7, (s.rotation + s.text_angle) * RAD_TO_DEG);
}

void plot_text_centred(double x, double y, const char* text) {
    write_anchored(GC_TEXT_ANCHORED, x, y, text ? text : "", plot_text_anchor(4, 4), true);
}

void plot_text_anchored(double x, double y, int first, int second, const char* format, ...) {
    char text[TEXT_LENGTH + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    write_anchored(GC_TEXT_ANCHORED, x, y, text, plot_text_anchor(first, second), true);
}

void plot_fill_polygon(int n, double* xs, double* ys) {
    PlotState& s = ps();
    if (n < 1) return;
    for (int i = 0; i < n; ++i)
        plot_extend(xs[i], ys[i]);
    if (s.rotation != 0) transform_points(xs, ys, n, 0, 0, s.rotation, 1);
    write_list_polygon(s, n, xs, ys, " \n");
    spf_write_area(n, xs, ys);
    if (s.rotation != 0) transform_points(xs, ys, n, 0, 0, -s.rotation, 1);
}

void plot_fill_triangle(double* xs, double* ys) {
    plot_fill_polygon(3, xs, ys);
}

void plot_fill_quad(double* xs, double* ys) {
    plot_fill_polygon(4, xs, ys);
}

void plot_fill_if_enabled(int n, double* xs, double* ys) {
    if (ps().fill_switch) plot_fill_polygon(n, xs, ys);
}

void plot_polyline(int n, const double* xs, const double* ys) {
    bool closed = n >= 0;
    n = std::abs(n);
    if (n < 2) return;
    for (int i = 0; i + 1 < n; ++i)
        plot_line(xs[i], ys[i], xs[i + 1], ys[i + 1]);
    if (closed) plot_line(xs[0], ys[0], xs[n - 1], ys[n - 1]);
}

void plot_arc(double cx, double cy, double d, double start, double opening) {
    double r = d / 2;
    double step = opening <= 180 ? M_PI / 32 : M_PI / 16;
    spf_open_group();
    double s, e;
    normalise_arc(start, opening, &s, &e);
    double px = cx + r * std::cos(s), py = cy + r * std::sin(s);
    if (std::isfinite(s) && std::isfinite(e)) {
        for (int k = 0;; ++k) {
            double a = k * step;
            if (s < a && a <= e) {
                double nx = cx + r * std::cos(a), ny = cy + r * std::sin(a);
                plot_line(px, py, nx, ny);
                px = nx, py = ny;
            }
            if (round_decimals(a - e, 5) >= 0) break;
            if ((k + 1) * step >= 4 * M_PI) break;
        }
    }
    plot_line(px, py, cx + r * std::cos(e), cy + r * std::sin(e));
    spf_close_group();
}

void plot_fill_sector(double cx, double cy, double d, double start, double opening) {
    PlotState& s = ps();
    double r = d / 2;
    double a0, a1;
    normalise_arc(start, opening, &a0, &a1);
    plot_extend(cx - d, cy - d);
    plot_extend(cx + d, cy + d);
    double xs[67], ys[67];
    int n = 0;
    xs[n] = cx, ys[n++] = cy;
    xs[n] = cx + r * std::cos(a0), ys[n++] = cy + r * std::sin(a0);
    for (int k = 1; k <= 64; ++k) {
        double a = k * M_PI / 16;
        if (a0 < a && a <= a1) xs[n] = cx + r * std::cos(a), ys[n++] = cy + r * std::sin(a);
    }
    xs[n] = cx + r * std::cos(a1), ys[n++] = cy + r * std::sin(a1);
    spf_open_group();
    // The sector follows the block's rotation like every other element.
    if (s.rotation != 0) transform_points(xs, ys, n, 0, 0, s.rotation, 1);
    write_list_polygon(s, n, xs, ys, "\n");
    spf_close_group();
}

void plot_fill_circle(double cx, double cy, double d) {
    PlotState& s = ps();
    double r = d / 2;
    plot_extend(cx - d, cy - d);
    plot_extend(cx + d, cy + d);
    plot_turn(&cx, &cy);
    {
        LineWriter line(s.list_file);
        line.text(" 18 32");
        for (int k = 0; k < 32; ++k) {
            double a = k * M_PI / 16;
            line.text(" ").number((cx + r * std::cos(a)) * s.x_scale).text(" ")
                .number((cy + r * std::sin(a)) * s.y_scale);
        }
        line.text("\n");
    }
    spf_write_circle(cx, cy, r);
}
