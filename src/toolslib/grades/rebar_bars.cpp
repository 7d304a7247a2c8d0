#include "toolslib/grades/rebar_bars.h"

#include "toolslib/sheets/sketch_extras.h"

#include "platform/window/window.h"
#include "util/numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

constexpr double DIAMETERS[BAR_DIAMETER_COUNT] = {0.006, 0.008, 0.010, 0.012, 0.014,
                                                  0.016, 0.020, 0.025, 0.028, 0.032};
constexpr double QUARTER_PI = M_PI / 4;

double round6(double x) {
    return round_decimals(x, 6);
}

// A count from a real number; 0 when it is no finite number in the int range.
int to_count(double v) {
    if (!std::isfinite(v) || v > INT_MAX || v < INT_MIN) return 0;
    return static_cast<int>(v);
}

struct DialogState {
    double counts[BAR_DIALOG_ROWS] = {};
    bool placed = false;
    int cx = 0, cy = 0;
};
// The bar counts entered last and where the dialog stood: it opens again as it was left.
DialogState g_dialog;
// Test hook called when the dialog opens (OK and cancel buttons).
void (*g_open_hook)(int, int) = nullptr;

} // namespace

double bar_diameter(int index) {
    return index < 0 || index >= BAR_DIAMETER_COUNT ? 0 : DIAMETERS[index];
}

double bar_diameter_below(double x) {
    if (x > 0.032) return 0.032;
    for (int i = BAR_DIAMETER_COUNT - 2; i >= 0; --i)
        if (x > DIAMETERS[i]) return DIAMETERS[i];
    return -1;
}

double bar_centre_distance(double cover, double stirrup, unsigned layers, double d) {
    return cover + stirrup + (layers < 2 ? d / 2 : d);
}

int bar_count_for_area(double area, double d) {
    if (!(d > 0)) return 0;
    return to_count(std::ceil(area / QUARTER_PI / (d * d)));
}

int bar_count_per_group(double area, double d, double groups, double area0) {
    double g = std::fabs(groups);
    if (!(d > 0) || !(g > 0)) return 0;
    return to_count(std::ceil((area - area0) / QUARTER_PI / (d * d * g)));
}

double bar_area(double n, double d) {
    return round6(n * QUARTER_PI * d * d);
}

double bundle_area(double n, double m, double d) {
    double a =
        n * QUARTER_PI * (std::sqrt(std::fmax(m, 0.0)) * d) * (std::sqrt(std::fmax(m, 0.0)) * d);
    return a > 0 ? a : 0;
}

double bar_spacing_for_area(double a, double d) {
    if (std::fabs(a) < 1e-8) return 0;
    return round6(QUARTER_PI * d * d / a);
}

double bar_spacing_rounded(double a, double d) {
    if (std::fabs(a) < 1e-8) return 0;
    double s = 100 * QUARTER_PI * d * d / a;
    double e = std::floor(s);
    return s - e > 0.4999 ? (e + 0.5) * 0.01 : e * 0.01;
}

int bar_diameter_for_area(double area, double n, double groups) {
    for (int i = 0; i < BAR_DIAMETER_COUNT; ++i)
        if (round6(round6(n * QUARTER_PI * DIAMETERS[i] * DIAMETERS[i]) * groups - area) >= 0)
            return i;
    return -1;
}

int bar_count_and_diameter(double area, int k, int first, int last, double groups, int* count,
                           int* index) {
    if (count) *count = -1;
    if (index) *index = -1;
    first = std::max(first, 0);
    last = std::min(last, BAR_DIAMETER_COUNT - 1);
    if (first > last || !(groups > 0) || !std::isfinite(area) || !std::isfinite(groups)) return 1;
    // The largest diameter decides whether any count within the bound can do.
    double most =
        groups * round6(BAR_SEARCH_MAX_COUNT * QUARTER_PI * DIAMETERS[last] * DIAMETERS[last]);
    if (area > most) return 1;
    for (int n = std::max(k, 0); n <= BAR_SEARCH_MAX_COUNT; ++n)
        for (int i = first; i <= last; ++i)
            if (area <= groups * round6(n * QUARTER_PI * DIAMETERS[i] * DIAMETERS[i])) {
                if (count) *count = n;
                if (index) *index = i;
                return 0;
            }
    return 1;
}

int bar_count_for_length(double length, double s) {
    if (!(s > 0)) return 2;
    return std::max(2, to_count(std::floor(length / s + 1)));
}

int bar_gaps_in_width(double b, double cover, double gap, double d) {
    double free_width = b - d - 2 * cover;
    if (d + gap > free_width || !(d + gap > 0)) return 0;
    return to_count(std::floor(free_width / (d + gap)));
}

double bar_spacing_on_circle(int n, double r) {
    if (n < 1) return 1e100;
    return 2 * r * std::sin(M_PI / n);
}

double bar_spacing_on_length(int n, double length) {
    if (n < 2) return 1e100;
    return length / (n - 1);
}

int bar_count_on_circle(double s, double r) {
    if (!(s > 0) || !(r > 0)) return 0;
    if (s > 2 * r) return 1;
    return to_count(M_PI / std::asin(s / (2 * r)));
}

double* bar_dialog_counts() {
    return g_dialog.counts;
}

void bar_dialog_set_open_hook(void (*hook)(int ok, int cancel)) {
    g_open_hook = hook;
}

void bar_dialog_reset() {
    g_dialog = DialogState{};
    g_open_hook = nullptr;
}

double bar_area_dialog() {
    // The diameter sign of the screen font and the sum sign Σ of code page 437.
    static constexpr const char* SUM_LABEL = "\xE4 =";
    static const char* const LABELS[BAR_DIALOG_ROWS] = {
        "\x8C  6 =", "\x8C  8 =", "\x8C 10 =", "\x8C 12 =", "\x8C 14 =",
        "\x8C 16 =", "\x8C 20 =", "\x8C 25 =", "\x8C 28 ="}; // 0x8C: the diameter sign
    if (!g_dialog.placed) {
        g_dialog.cx = NPIXEL_X / 2;
        g_dialog.cy = NPIXEL_Y / 2;
        g_dialog.placed = true;
    }
    int left = g_dialog.cx - 109, right = g_dialog.cx + 108;
    int top = g_dialog.cy - 165, bottom = g_dialog.cy + 164;
    Check_Prop_Sheet_Frames(&left, &top, &right, &bottom);
    g_dialog.cx = left + 109;
    g_dialog.cy = top + 165;
    Define_Prop_Sheet(left, top, right, bottom, 1, 1,
                      "Bew.fl\xE4"
                      "che Stabstahl",
                      29, 1);
    for (int i = 0; i < BAR_DIALOG_ROWS; ++i)
        Draw_Funny_Text_to_PS(left + 68, top + 54 + 25 * i, LABELS[i], 0, 2);
    Draw_Funny_Line_to_PS(4, left + 80, top + 264, left + 203, top + 264);
    Draw_Funny_Text_to_PS(left + 91, top + 283, SUM_LABEL, 0, 2);
    for (int i = 0; i < BAR_DIALOG_ROWS; ++i) {
        int field =
            Add_Float_to_PS(left + 13, top + 42 + 25 * i, 2, "%2.0f", 1, 10, &g_dialog.counts[i]);
        Add_SingleStep_to_Float(field, 0, 1, 99);
    }
    int cancel = Add_Single_Button_to_PS(left + 12, top + 301, 1, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "abbrechen");
    int ok = Add_Single_Button_to_PS(left + 179, top + 302, 1, 2, 0, SYMBOLIC_OK_RASTER, 0);
    Set_Comment_to_Button_PS(ok, "\x81"
                                 "bernehmen");
    Move_Mouse_Cursor_to_Button_of_PS(cancel);
    Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
    int buffering = pxBuff(0);
    Activate_Prop_Sheet();
    pxBuff(buffering);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    if (g_open_hook) g_open_hook(ok, cancel);

    double result = -1;
    for (;;) {
        double sum = 0;
        char text[32];
        for (int i = 0; i < BAR_DIALOG_ROWS; ++i) {
            // Whole bars, 0 to 99, whatever the field was given.
            double n = std::clamp(std::trunc(g_dialog.counts[i]), 0.0, 99.0);
            if (!(n == n)) n = 0;
            g_dialog.counts[i] = n;
            double a = bar_area(n, DIAMETERS[i]);
            std::snprintf(text, sizeof text, "%6.2f cm\xFD", a * 10000);
            fill_text_background(left + 123 + dx, top + 54 + 25 * i + dy, 11);
            draw_text_with_font(left + 123 + dx, top + 54 + 25 * i + dy, text, 4096, BLACK_CI);
            sum += a;
        }
        std::snprintf(text, sizeof text, "%6.2f cm\xFD", sum * 10000);
        fill_text_background(left + 123 + dx, top + 283 + dy, 11);
        draw_text_with_font(left + 123 + dx, top + 283 + dy, text, 4096, BLACK_CI);
        int code = Edit_Prop_Sheet();
        Prop_Sheet_Displacement(&dx, &dy);
        if (code == 2) {
            result = sum;
            break;
        }
        // "abbrechen", a closed window or an input that ran out end the dialog without a result.
        if (code == 1 || code <= 0) break;
    }
    g_dialog.cx += dx;
    g_dialog.cy += dy;
    Undefine_Prop_Sheet();
    return result;
}
