#include "pages/page_services.h"

#include "design/check_texts.h"
#include "design/input_check.h"
#include "design/layout_errors.h"
#include "widgets/scroll_view.h"

#include "platform/window/window.h"
#include "util/messages.h"
#include "util/program_state.h"
#include "widgets/text_runs.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int ERROR_TEXT_FLAGS = 0x11000; // standard font, bold

const char* or_unknown(const char* text) { return text && *text ? text : "unbekannter Fehler"; }

void error_box(const char* text) { message_box("Fehler", {text}); }

} // namespace

std::vector<std::string> wrapped_lines(const std::string& text, int font, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && text_pixel_width_in_font(longer.c_str(), font) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void show_input_error(int area, int x, int y, int code) {
    if (code == 0) return;
    // The words of the print list and the hand-over file for the same refusal.
    const std::string text = layout_refusal_text(code, g_state.input.connection_type);
    if (area < 0) {
        error_box(text.c_str());
        return;
    }
    // Centred on (x, y) in lines of a readable measure, which the page's half width bounds,
    // on a plate of the page's colour: nothing the page draws (the members of the preview)
    // crosses the words.
    const int half = std::clamp(x - 20, 100, 240);
    const std::vector<std::string> lines = wrapped_lines(text, ERROR_TEXT_FLAGS, 2 * half);
    if (lines.empty()) return;
    constexpr int PITCH = 18;
    const int n = static_cast<int>(lines.size());
    const int first = y - (n - 1) * PITCH / 2;
    // The measure gives 3 pixels to spare; the bold face takes one of them.
    auto width = [](const std::string& line) {
        return text_pixel_width_in_font(line.c_str(), ERROR_TEXT_FLAGS) - 2;
    };
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, width(line));
    sv_add_filled_rect(area, x - widest / 2 - 10, first - 17, x + widest / 2 + 10,
                       first + (n - 1) * PITCH + 8, sv_get_background(area));
    for (int k = 0; k < n; ++k) {
        sv_add_text(area, x - width(lines[k]) / 2, first + k * PITCH, lines[k].c_str(),
                    ERROR_TEXT_FLAGS, BLACK_CI, 0);
    }
}

void show_page_error(int area, int left, int, int right, int bottom, int code) {
    if (code == 0) return;
    const char* text = or_unknown(check_message_text(code));
    if (area < 0) {
        error_box(text);
        return;
    }
    sv_add_bitmap(area, "Errors.bmp", left, bottom - 192, right - 36, bottom - 67,
                  sv_get_background(area));
    const int x = left + 110, y = bottom - 157;
    const int measure = right - 36 - 10 - x;
    if (text_pixel_width_in_font(text, ERROR_TEXT_FLAGS) <= measure) {
        sv_add_text(area, x, y, text, ERROR_TEXT_FLAGS, BLACK_CI, 0);
        return;
    }
    // A reason longer than the band (a product file's, which says what to enter) goes on in
    // the lines below, inside the picture.
    const std::vector<std::string> lines = wrapped_lines(text, ERROR_TEXT_FLAGS, measure);
    for (std::size_t k = 0; k < lines.size(); ++k)
        sv_add_text(area, x, y + 17 * static_cast<int>(k), lines[k].c_str(), ERROR_TEXT_FLAGS,
                    BLACK_CI, 0);
}
