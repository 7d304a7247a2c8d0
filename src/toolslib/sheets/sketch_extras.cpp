// The view itself (centre, angle, scales, line mode, dash pattern) is the widget layer's; these
// functions read and extend it.
#include "toolslib/sheets/sketch_extras.h"

#include "platform/window/window.h"
#include "platform/window/window_script.h"
#include "util/numbers.h"
#include "widgets/screen_text.h"
#include "widgets/sketch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

// The fill pattern handed to the window layer, which keeps the pointer.
int g_pattern[16] = {};
// The cursor offsets the picture menus remember between two calls.
int g_row_offset_x = 0, g_row_offset_y = 0, g_column_offset_x = 0, g_column_offset_y = 0;
bool g_row_offset_set = false, g_column_offset_set = false;

void pixel(double x, double y, int* px, int* py) {
    sketch_point_to_pixel(&x, &y);
    *px = sketch_round(x);
    *py = sketch_round(y);
}

void set_pattern(const int* rows) {
    std::copy(rows, rows + 16, g_pattern);
    pxSUFA(g_pattern);
}

void text_at(double x, double y, const char* text, int font, bool restore, int extra_dx) {
    int px, py;
    pixel(x, y, &px, &py);
    Pop_RFont(font);
    pxText(px, py, text, -1);
    if (extra_dx) pxText(px + extra_dx, py, text, -1);
    if (restore) Push_RFont();
}

// Standard RGB <-> HLS (components 0 .. 1, hue in sixths).
void rgb_to_hls(double r, double g, double b, double* h, double* l, double* s) {
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    *l = (mx + mn) / 2;
    *h = 0;
    *s = 0;
    if (*l <= 0 || mx == mn) return;
    double d = mx - mn;
    *s = *l <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    if (r == mx)
        *h = (g - b) / d;
    else if (g == mx)
        *h = 2 + (b - r) / d;
    else
        *h = 4 + (r - g) / d;
    if (*h < 0) *h += 6;
}
double hue_value(double m1, double m2, double h) {
    while (h < 0)
        h += 6;
    while (h >= 6)
        h -= 6;
    if (h < 1) return m1 + (m2 - m1) * h;
    if (h < 3) return m2;
    if (h < 4) return m1 + (m2 - m1) * (4 - h);
    return m1;
}
void hls_to_rgb(double h, double l, double s, double* r, double* g, double* b) {
    if (l <= 0) {
        *r = *g = *b = 0;
        return;
    }
    if (s == 0) {
        *r = *g = *b = l;
        return;
    }
    double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    double m1 = 2 * l - m2;
    *r = hue_value(m1, m2, h + 2);
    *g = hue_value(m1, m2, h);
    *b = hue_value(m1, m2, h - 2);
}
int component(double v) {
    return sketch_round(v * 255);
}

} // namespace

void sketch_pixel_to_point(double* x, double* y) {
    if (!x || !y) return;
    double cx, cy, a, sx, sy;
    sketch_get_view(&cx, &cy, &a, &sx, &sy);
    double u = *x / sx, v = *y / sy;
    *x = u * std::cos(a) - v * std::sin(a) + cx;
    *y = u * std::sin(a) + v * std::cos(a) + cy;
}

double sketch_x_scale() {
    double sx;
    sketch_get_view(nullptr, nullptr, nullptr, &sx, nullptr);
    return sx;
}
double sketch_y_scale() {
    double sy;
    sketch_get_view(nullptr, nullptr, nullptr, nullptr, &sy);
    return sy;
}

double sketch_pixel_distance(double x1, double y1, double x2, double y2) {
    sketch_point_to_pixel(&x1, &y1);
    sketch_point_to_pixel(&x2, &y2);
    return std::hypot(x2 - x1, y2 - y1);
}

void sketch_set_dash_style(int style) {
    sketch_set_dash_pattern(style);
    pxSLn(static_cast<unsigned>(style));
}
int sketch_dash_style() {
    return sketch_dash_pattern();
}

void set_fill_pattern_dots() {
    int rows[16];
    for (int i = 0; i < 16; ++i)
        rows[i] = i % 2 == 0 ? 0x5555 : 0;
    set_pattern(rows);
}
void set_fill_pattern_waves() {
    static const int wave[4] = {0x0810, 0x0660, 0x9189, 0x6006};
    int rows[16];
    for (int i = 0; i < 16; ++i)
        rows[i] = wave[i % 4];
    set_pattern(rows);
}
void set_fill_pattern_stripes() {
    int rows[16];
    std::fill(rows, rows + 16, 0x1111);
    set_pattern(rows);
}
const int* sketch_fill_pattern() {
    return g_pattern;
}

void sketch_draw_joint(double x, double y) {
    int r = sketch_round(sketch_line_mode() / 2.0);
    if (r > 1) {
        double xs[72], ys[72];
        int px, py;
        pixel(x, y, &px, &py);
        int ix[72], iy[72];
        for (int k = 0; k < 72; ++k) {
            double a = k * 5.0 * M_PI / 180.0;
            xs[k] = px + r * std::cos(a);
            ys[k] = py + r * std::sin(a);
            ix[k] = sketch_round(xs[k]);
            iy[k] = sketch_round(ys[k]);
        }
        pxFill(72, ix, iy);
    } else {
        sketch_point_to_pixel(&x, &y);
        pxDot(static_cast<int>(x), static_cast<int>(y));
    }
}

void sketch_band_corners(double x1, double y1, double x2, double y2, double width, double* xs,
                         double* ys) {
    double sn = 1, cs = 6.123233995736766e-17;
    if (std::fabs(x2 - x1) >= 1e-5) {
        double phi = std::atan((y2 - y1) / (x2 - x1));
        sn = std::sin(phi);
        cs = std::cos(phi);
    }
    double s = width / 2 * sn, c = width / 2 * cs;
    xs[0] = x1 - s;
    ys[0] = y1 + c;
    xs[1] = x2 - s;
    ys[1] = y2 + c;
    xs[2] = x2 + s;
    ys[2] = y2 - c;
    xs[3] = x1 + s;
    ys[3] = y1 - c;
}

void sketch_fill_band(double x1, double y1, double x2, double y2, double width,
                      const int* pattern) {
    double xs[4], ys[4];
    sketch_band_corners(x1, y1, x2, y2, width, xs, ys);
    if (pattern) pxSUFA(pattern);
    sketch_fill_polygon(4, xs, ys);
    if (pattern) pxSFA(0);
}

void sketch_draw_rect(double x1, double y1, double x2, double y2) {
    sketch_draw_line(x1, y1, x2, y1);
    sketch_draw_line(x2, y1, x2, y2);
    sketch_draw_line(x2, y2, x1, y2);
    sketch_draw_line(x1, y2, x1, y1);
}
void sketch_draw_rect_centred(double cx, double cy, double w, double h) {
    sketch_draw_rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}
void sketch_fill_rect(double x1, double y1, double x2, double y2) {
    int a, b, c, d;
    pixel(x1, y1, &a, &b);
    pixel(x2, y2, &c, &d);
    pxRect(std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d));
}
void sketch_fill_rect_centred(double cx, double cy, double w, double h) {
    sketch_fill_rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}
void sketch_clear_rect(double x1, double y1, double x2, double y2) {
    int colour = pxFgc(GetQELColor(-1));
    sketch_fill_rect(x1, y1, x2, y2);
    pxFgc(colour);
}

void sketch_arrow_head(double x1, double y1, double x2, double y2, double head_length,
                       double head_width, double* xs, double* ys) {
    double hl = std::min(head_length, std::hypot(x2 - x1, y2 - y1));
    double hw = std::min(head_width, hl);
    double phi = line_angle(x1, y1, x2, y2);
    double px[4] = {x1, x2, x2, x2}, py[4] = {y1, y2, y2, y2};
    transform_points(px, py, 4, 0, 0, phi, 1);
    px[2] = px[1] - hl;
    py[2] = py[1] - hw / 2;
    px[3] = px[1] - hl;
    py[3] = py[1] + hw / 2;
    transform_points(px, py, 4, 0, 0, -phi, 1);
    xs[0] = px[2];
    ys[0] = py[2];
    xs[1] = px[3];
    ys[1] = py[3];
}

void sketch_draw_arrow(double x1, double y1, double x2, double y2, double head_length,
                       double head_width, int filled) {
    double hx[2], hy[2];
    sketch_arrow_head(x1, y1, x2, y2, head_length, head_width, hx, hy);
    sketch_draw_line(x1, y1, x2, y2);
    if (filled != 1) {
        sketch_draw_line(hx[0], hy[0], x2, y2);
        sketch_draw_line(hx[1], hy[1], x2, y2);
        return;
    }
    double xs[3] = {x2, hx[0], hx[1]}, ys[3] = {y2, hy[0], hy[1]};
    sketch_fill_polygon(3, xs, ys);
}

void sketch_draw_axes(double ox, double oy, const char* x_label, const char* y_label,
                      double x_length, double y_length, double angle, double scale) {
    double k = 1 / scale;
    double xs[2] = {0, x_length * k}, ys[2] = {0, y_length * k};
    untransform_points(xs, ys, 2, ox, oy, angle, k);
    double Ox = xs[0], Oy = ys[0], Ex = xs[1], Ey = ys[1];
    sketch_draw_arrow(Ox, Oy, Ex, Oy, 10 * k, 8 * k, 1);
    sketch_draw_arrow(Ox, Oy, Ox, Ey, 10 * k, 8 * k, 1);
    if (y_label) sketch_draw_text(Ox + 6 * k, Ey, y_label, 4096, 0);
    if (x_label) sketch_draw_text(Ex, Oy - 6 * k, x_label, 4096, 0);
}

void sketch_draw_axes_ex(double ox, double oy, const char* x_label, const char* y_label, int, int,
                         double x_length, double y_length, double angle, double scale) {
    sketch_draw_axes(ox, oy, x_label, y_label, x_length, y_length, angle, scale);
}

void sketch_draw_dimension(int mode, double x1, double y1, double x2, double y2,
                           const char* value_text, const char* half_text, double extension) {
    const char* value = value_text ? value_text : "";
    const char* half = half_text ? half_text : "";
    pxExpF(0.7);
    pxSpac(0.1);
    pxOrnt(0);
    pxChH(12);
    double w = pxQGTX(value, 0);
    pxChH(8.4);
    w += pxQGTX(half, 0);
    if (mode == 0) {
        double dummy = 0;
        sketch_pixel_to_point(&dummy, &y1);
        dummy = 0;
        sketch_pixel_to_point(&dummy, &y2);
    } else if (mode == 1) {
        double dummy = 0;
        sketch_pixel_to_point(&x1, &dummy);
        dummy = 0;
        sketch_pixel_to_point(&x2, &dummy);
    }
    double sx = std::fabs(sketch_x_scale()), sy = std::fabs(sketch_y_scale());
    double phi = line_angle(x1, y1, x2, y2);
    double px[2] = {x1, x2}, py[2] = {y1, y2};
    transform_points(px, py, 2, 0, 0, phi, 1);
    double a = px[0], b = py[0], c = px[1], d = py[1];
    double t = 5 / sx, e = extension / sy, s = c < a ? -1 : 1;
    std::array<double, 10> X = {a,         a,         c,           c,
                                a - s * t, c + s * t, (a + c) / 2, (a + c) / 2 - s * (w / 2) / sx};
    std::array<double, 10> Y = {b - t, b + e, d - t,       d + e,
                                b,     d,     b + 10 / sy, b + 10 / sy + s * e / 2};
    transform_points(X.data(), Y.data(), 8, 0, 0, -phi, 1);
    int ix[8], iy[8];
    for (int i = 0; i < 8; ++i)
        pixel(X[static_cast<std::size_t>(i)], Y[static_cast<std::size_t>(i)], &ix[i], &iy[i]);
    pxLine(ix[0], iy[0], ix[1], iy[1]);
    pxLine(ix[2], iy[2], ix[3], iy[3]);
    pxLine(ix[4], iy[4], ix[5], iy[5]);
    // The texts run along the dimension line as it appears on the screen: pxOrnt turns
    // counter-clockwise on the screen, where a y-up view (scales of opposite sign) keeps the
    // world's direction and a y-down view mirrors it. Upside-down directions are turned by pi.
    double shown = sketch_x_scale() * sketch_y_scale() < 0 ? phi : -phi;
    while (shown > M_PI / 2 + 1e-9)
        shown -= M_PI;
    while (shown <= -M_PI / 2 + 1e-9)
        shown += M_PI;
    pxOrnt(shown);
    if (*value) {
        pxChH(12);
        pxGBTt(ix[6], iy[6], value, 210);
    }
    if (*half) {
        pxChH(8.4);
        pxGBTt(ix[7], iy[7], half, 210);
    }
    pxOrnt(0);
}

int length_dimension_texts(double x1, double y1, double x2, double y2, std::string* value,
                           std::string* half) {
    double L = round_decimals(std::hypot(x2 - x1, y2 - y1), 3);
    if (L < 0.01) return 0;
    double c = 100 * L;
    int r = static_cast<int>(c + 0.0001);
    double f = round_decimals(c - r, 2);
    char text[64];
    bool has_half = f >= 0.25 && f < 0.74999;
    if (L < 1) {
        if (has_half)
            std::snprintf(text, sizeof text, "%d", r);
        else
            std::snprintf(text, sizeof text, "%.0f", c);
    } else {
        double up = round_decimals(c - 0.75 - r, 2);
        std::snprintf(text, sizeof text, "%.2f", up >= 0 ? (r + 1) * 0.01 : r * 0.01);
    }
    *value = text;
    *half = has_half ? "5" : "";
    return 1;
}

void sketch_draw_length_dimension(int mode, double x1, double y1, double x2, double y2,
                                  double extension) {
    std::string value, half;
    if (!length_dimension_texts(x1, y1, x2, y2, &value, &half)) return;
    sketch_draw_dimension(mode, x1, y1, x2, y2, value.c_str(), half.c_str(), extension);
}

void sketch_draw_text(double x, double y, const char* text, int font, int bold) {
    text_at(x, y, text, font, true, bold ? 1 : 0);
}
void sketch_draw_text_keep_font(double x, double y, const char* text, int font) {
    text_at(x, y, text, font, false, 0);
}
void sketch_draw_bold_text(double x, double y, const char* text, int font) {
    text_at(x, y, text, font, true, 1);
}
void sketch_draw_text_right(double x, double y, const char* text, int font) {
    int px, py;
    pixel(x, y, &px, &py);
    int start = px - padded_text_width(text, font) + 5;
    Pop_RFont(font & ~0x10000);
    pxText(start, py, text, -1);
    Push_RFont();
}

int sketch_text_alignment_code(int horizontal, int vertical) {
    int h = horizontal == 0 ? 0x08 : horizontal == 4 ? 0x10 : 0x20;
    int v = vertical == 1 ? 0x04 : vertical == 4 ? 0x02 : 0x01;
    return 0xC0 + h + v;
}

void sketch_draw_text_aligned(double x, double y, const char* text, int font, int horizontal,
                              int vertical) {
    int px, py;
    pixel(x, y, &px, &py);
    Pop_RFont(font);
    pxBTxt(px - 5, py - 5, px + 5, py + 5, text, -1,
           sketch_text_alignment_code(horizontal, vertical));
    Push_RFont();
}

int padded_text_width(const char* text, int font) {
    int extra = (font & 0x10000) ? 5 : 3;
    Pop_RFont(font & ~0x10000);
    int w = text_pixel_width(text);
    Push_RFont();
    return w + extra;
}

void fill_text_box(int x, int y, int n, int colour) {
    pxFgc(colour);
    pxRect(x - 1, y - 10, x + static_cast<int>(8.0 * n), y + 3);
}

void fill_text_background(int x, int y, int n) {
    int colour = pxQFgc();
    fill_text_box(x, y, n, GetQELColor(-1));
    pxFgc(colour);
}

void draw_text_with_font(int x, int y, const char* text, int font, int colour) {
    int old = pxFgc(colour);
    Pop_RFont(font);
    pxText(x, y, text, -1);
    Push_RFont();
    pxFgc(old);
}

void draw_status_text(int x, int y, const char* text, int font, int state) {
    int code = state == -1 ? -6 : state == 0 ? -1 : -9;
    draw_text_with_font(x, y, text, font, GetQELColor(code));
}

void shade_rgb(int* r, int* g, int* b, int percent) {
    if (!r || !g || !b) return;
    double h, l, s;
    rgb_to_hls(*r / 255.0, *g / 255.0, *b / 255.0, &h, &l, &s);
    l *= 1 + percent / 100.0;
    double R, G, B;
    hls_to_rgb(h, l, s, &R, &G, &B);
    *r = component(R);
    *g = component(G);
    *b = component(B);
}

int shade_color(int colour, int percent) {
    int r = 0, g = 0, b = 0;
    pxQCR(colour, &r, &g, &b);
    shade_rgb(&r, &g, &b, percent);
    return Nearest_RGB_Color(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

PictureMenuLayout picture_menu_row_layout(const PictureMenu& m) {
    PictureMenuLayout l;
    Pop_RFont(0);
    int T = pxQTxX(m.title.c_str(), -1);
    Push_RFont();
    int W = m.n * m.bw + 5 * m.n + 11;
    if (W < T) {
        l.title_x = 8;
        l.button_x = (T - m.n * (m.bw + 5) + 21) / 2 - 1;
        l.width = T + 16;
    } else {
        l.title_x = (W - T) / 2;
        l.button_x = 7;
        l.width = W;
    }
    l.button_y = RFONT_HEIGHT + 12;
    l.height = RFONT_HEIGHT + m.bh + 20;
    return l;
}

PictureMenuLayout picture_menu_column_layout(const PictureMenu& m) {
    PictureMenuLayout l;
    Pop_RFont(0);
    int T = pxQTxX(m.title.c_str(), -1);
    int width = m.bw + 16 >= T ? m.bw + 16 : T + 16;
    for (const std::string& text : m.texts)
        width = std::max(width, m.bw + pxQTxX(text.c_str(), -1) + 21);
    Push_RFont();
    l.width = width;
    l.title_x = 8;
    l.button_x = width - m.bw - 8;
    l.button_y = RFONT_HEIGHT + 12;
    l.height = RFONT_HEIGHT + m.n * (m.bh + 5) + 15;
    return l;
}

namespace {

int run_picture_menu(const PictureMenu& m, bool row) {
    if (m.n < 1) return -1;
    PictureMenuLayout l = row ? picture_menu_row_layout(m) : picture_menu_column_layout(m);
    int x1 = m.sheet_x, y1 = m.sheet_y, x2 = x1 + l.width, y2 = y1 + l.height;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    draw_zoom_animation(m.origin_x, m.origin_y, m.origin_x + l.width / 2, m.origin_y + l.height / 2,
                        x1, y1, x2, y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "", m.n, 0);
    int colour = pxFgc(BLACK_CI);
    Pop_RFont(0);
    int ty = RFONT_HEIGHT + 6;
    pxText(x1 + l.title_x, y1 + ty, m.title.c_str(), -1);
    pxText(x1 + l.title_x + 1, y1 + ty, m.title.c_str(), -1);
    std::vector<int> buttons;
    for (int j = 0; j < m.n; ++j) {
        int bx = row ? l.button_x + j * (m.bw + 5) : l.button_x;
        int by = row ? l.button_y : l.button_y + j * (m.bh + 5);
        if (!row && static_cast<std::size_t>(j) < m.texts.size())
            pxText(x1 + 8, y1 + by + 1 + (m.bh + RFONT_HEIGHT) / 2,
                   m.texts[static_cast<std::size_t>(j)].c_str(), -1);
        int b = Add_Sized_Button_to_PS(x1 + bx, y1 + by, j + 1, m.bw, m.bh, "");
        Change_Action_State_PS(b, 0);
        Reset_Button_Frame(b);
        if (static_cast<std::size_t>(j) < m.texts.size())
            Set_Comment_to_Button_PS(b, m.texts[static_cast<std::size_t>(j)].c_str());
        buttons.push_back(b);
    }
    Push_RFont();
    // The strip holds the n pictures side by side, bw pixels each; each is drawn onto its button
    // (the buttons of a column menu stand one below the other).
    for (int j = 0; j < m.n; ++j) {
        int bx = x1 + (row ? l.button_x + j * (m.bw + 5) : l.button_x);
        int by = y1 + (row ? l.button_y : l.button_y + j * (m.bh + 5));
        pxDrawPartialTransparentDIB(m.bitmap.c_str(), j * m.bw, 0, (j + 1) * m.bw - 1, m.bh - 1,
                                    bx, by, bx + m.bw - 1, by + m.bh - 1, 0, -1, 192, 192, 192);
    }
    for (int b : buttons)
        Snap_Colored_Layout_of_Single_Button(b);
    pxFgc(colour);
    int escape = Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, 99);
    Set_ClickOutsideEvent_to_PS(escape);
    bool& set = row ? g_row_offset_set : g_column_offset_set;
    int& ox = row ? g_row_offset_x : g_column_offset_x;
    int& oy = row ? g_row_offset_y : g_column_offset_y;
    if (!set) {
        ox = row ? l.button_x + m.bw / 2 : m.bw / 2 + 8;
        oy = row ? l.button_y + m.bh / 2 : RFONT_HEIGHT + 12 + m.bh / 2;
        set = true;
    }
    msStCu(x1 + ox, y1 + oy);
    Activate_Prop_Sheet();
    int code = Edit_Prop_Sheet();
    if (!win_script_exhausted()) { // the release of the choosing click
        QELMessage pending;
        InitQELMessage(&pending);
        GetQELMessage(QELMSG_LEFT_UP, &pending);
    }
    ox = M_XPOS - x1;
    oy = M_YPOS - y1;
    Set_ClickOutsideEvent_to_PS(0);
    Undefine_Prop_Sheet();
    if (code == m.n + 1) return -1;
    if (code >= 1 && code <= m.n) return code;
    return 99; // a click outside (or nothing chosen)
}

} // namespace

int picture_menu_row(PictureMenu menu) {
    return run_picture_menu(menu, true);
}
int picture_menu_column(PictureMenu menu) {
    return run_picture_menu(menu, false);
}
void picture_menus_reset() {
    g_row_offset_set = g_column_offset_set = false;
}

int add_preview_button(int x, int y, int code) {
    static const PsRaster preview{35, 20, ""};
    int b = Add_Single_Button_to_PS(x, y, 1, code, 0, &preview, 0);
    Reset_Button_Frame(b);
    Set_Comment_to_Button_PS(b, "optische Kontrolle");
    return b;
}
