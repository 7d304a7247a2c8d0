#include "toolslib/sheets/sheet_figures.h"

#include "toolslib/sheets/builder_state.h"
#include "toolslib/sheets/sheetview.h"

#include "platform/window/window.h"
#include "widgets/scroll_view.h"
#include "widgets/text_runs.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <numbers>
#include <vector>

namespace {

constexpr double STEP_5_DEG = 0.08726646259971647;

struct FilledPolygon {
    int area = -1;
    int colour = 0;
    std::vector<int> xs, ys;
};
// The filled polygons the sheet items draw; a list keeps the addresses the items hold while
// others are added or removed.
std::list<FilledPolygon> g_polygons;

void draw_filled_polygon(int x1, int y1, int x2, int y2, void* user) {
    const auto* p = static_cast<const FilledPolygon*>(user);
    polygon_points_draw(static_cast<int>(p->xs.size()), p->xs.data(), p->ys.data(), x1, y1, x2, y2,
                        p->colour);
}

void screen_point(double x, double y, int* sx, int* sy) {
    sheetview_to_screen(&x, &y);
    *sx = widgets_round(x);
    *sy = widgets_round(y);
}

void polyline(const std::vector<double>& xs, const std::vector<double>& ys, bool closed) {
    std::size_t n = xs.size();
    for (std::size_t i = 1; i < n; ++i)
        sheetview_line(xs[i - 1], ys[i - 1], xs[i], ys[i]);
    if (closed && n > 1) sheetview_line(xs[n - 1], ys[n - 1], xs[0], ys[0]);
}

// Turns (x, y) about the origin by -angle.
void turn(double* x, double* y, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    double u = *x, v = *y;
    *x = u * c + v * s;
    *y = v * c - u * s;
}

} // namespace

void sheetview_circle(double cx, double cy, double r) {
    std::vector<double> xs, ys;
    for (int i = 0; i < 72; ++i) {
        xs.push_back(cx + r * std::cos(i * STEP_5_DEG));
        ys.push_back(cy + r * std::sin(i * STEP_5_DEG));
    }
    polyline(xs, ys, true);
}

void sheetview_arc(double cx, double cy, double r, double start, double end) {
    if (!(end > start)) return;
    // At most a full turn: 72 steps of 5 degrees close the circle, more would only draw it again.
    double span = std::min(end - start, 2 * std::numbers::pi);
    int steps = static_cast<int>(std::floor(span / STEP_5_DEG + 1e-9));
    int points = std::min(steps + 1, 72);
    std::vector<double> xs, ys;
    for (int i = 0; i < points; ++i) {
        double t = start + i * STEP_5_DEG;
        xs.push_back(cx + r * std::cos(t));
        ys.push_back(cy + r * std::sin(t));
    }
    polyline(xs, ys, points == 72);
}

void sheetview_polygon(int n, const double* xs, const double* ys) {
    if (n < 1 || !xs || !ys) return;
    for (int i = 1; i <= n; ++i)
        sheetview_line(xs[i - 1], ys[i - 1], xs[i % n], ys[i % n]);
}

void sheetview_disc(double cx, double cy, double r) {
    double step = r < 10    ? std::numbers::pi / 32
                  : r < 100 ? std::numbers::pi / 64
                            : std::numbers::pi / 128;
    for (int i = 0;; ++i) {
        double t = i * step;
        if (!(t < std::numbers::pi / 2)) break;
        int x1, y1, x2, y2;
        screen_point(cx + r * std::sin(t), cy + r * std::cos(t), &x1, &y1);
        screen_point(cx - r * std::sin(t), cy - r * std::cos(t), &x2, &y2);
        sv_add_filled_rect(widgets_area(), x1, y1, x2, y2, widgets_fill_color());
    }
}

void sheetview_fill_polygon(int n, const double* xs, const double* ys) {
    if (n < 1 || !xs || !ys) return;
    FilledPolygon p;
    p.area = widgets_area();
    p.colour = widgets_fill_color();
    int mx = 0, my = 0;
    for (int i = 0; i < n; ++i) {
        int x, y;
        screen_point(xs[i], ys[i], &x, &y);
        p.xs.push_back(x);
        p.ys.push_back(y);
        mx = std::min(mx, x);
        my = std::min(my, y);
    }
    // The view's stored polygon follows the last one, as the single-polygon callers expect.
    sheetview_set_polygon(n, p.xs.data(), p.ys.data());
    if (p.area < 0 || !sv_area(p.area)) return;
    g_polygons.push_back(std::move(p));
    sv_add_custom(g_polygons.back().area, 0, 0, mx, my, &g_polygons.back(), draw_filled_polygon);
}

void sheetview_release_polygons(int area) {
    // Only point sets that no item of their area draws any more are freed.
    g_polygons.remove_if([area](const FilledPolygon& p) {
        if (area >= 0 && p.area != area) return false;
        const ScrollViewArea* a = sv_area(p.area);
        for (const ScrollViewItem* it = a ? a->first : nullptr; it; it = it->next)
            if (it->type == SV_CUSTOM && it->user == &p) return false;
        return true;
    });
}

void sheetview_dimension(int kind, double x1, double y1, double x2, double y2, double length) {
    double s = sheetview_scale();
    if (s == 0) return;
    double r = 5 / s, R = length / s;
    double px = x1, py = y1, qx = x2, qy = y2;
    if (kind == 0 || kind == 1 || kind == 3) {
        // Kind 0 gives the y values, kind 1 the x values, kind 3 both in screen pixels of the
        // area; the other values are sheet-view coordinates. The mixed points are mapped to the
        // screen and back with the view's inverse, so all four end up in view coordinates.
        auto mixed = [&](double x, double y, double* ox, double* oy) {
            double sx = x, sy = y;
            sheetview_to_screen(&sx, &sy);
            if (kind == 1 || kind == 3) sx = x;
            if (kind == 0 || kind == 3) sy = y;
            sheetview_from_screen(&sx, &sy);
            *ox = sx;
            *oy = sy;
        };
        mixed(x1, y1, &px, &py);
        mixed(x2, y2, &qx, &qy);
    }
    double e = std::atan2(qy - py, qx - px);
    turn(&px, &py, e);
    turn(&qx, &qy, e);
    double h = qx >= px ? r : -r;
    double pts[6][2] = {{px - h, py}, {qx + h, qy}, {px, py - r},
                        {px, py + R}, {qx, qy - r}, {qx, qy + R}};
    int sx[6], sy[6];
    for (int i = 0; i < 6; ++i) {
        double x = pts[i][0], y = pts[i][1];
        turn(&x, &y, -e);
        screen_point(x, y, &sx[i], &sy[i]);
    }
    int colour = text_get_color();
    for (int i = 0; i < 6; i += 2)
        sv_add_line(widgets_area(), sx[i], sy[i], sx[i + 1], sy[i + 1], colour);
}
