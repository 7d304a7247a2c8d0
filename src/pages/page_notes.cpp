#include "pages/page_notes.h"

#include "pages/page_services.h"

#include "platform/window/window.h"
#include "widgets/scroll_view.h"
#include "widgets/text_runs.h"

#include <algorithm>
#include <array>

namespace {

constexpr int NOTE_FONT = 0x11000; // standard font, bold
constexpr int PITCH = 17;

struct Notes {
    // What each page shows (index 1 to 7; 0 takes a page outside them), and page 7's list.
    std::array<std::vector<std::string>, 8> pages;
    std::vector<std::string> overridden;
};
Notes g_notes;

std::vector<std::string> lines_of(int width, const std::vector<std::string>& notes) {
    std::vector<std::string> lines;
    for (const std::string& note : notes)
        for (std::string& line : wrapped_lines(note, NOTE_FONT, width))
            lines.push_back(std::move(line));
    return lines;
}

} // namespace

void page_notes_set(const PageNotes& notes) {
    g_notes = Notes{};
    auto add = [](std::vector<std::string>& lines, const std::string& line) {
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    };
    for (const OverriddenChoice& c : notes.overridden) {
        add(g_notes.overridden, c.line);
        if (c.page >= 1 && c.page <= 7) add(g_notes.pages[c.page], c.line);
    }
    if (notes.action_page >= 1 && notes.action_page <= 7)
        for (const std::string& line : notes.action)
            add(g_notes.pages[notes.action_page], line);
}

const std::vector<std::string>& page_notes(int page) {
    return g_notes.pages[page >= 1 && page <= 7 ? page : 0];
}

const std::vector<std::string>& page_notes_overridden() {
    return g_notes.overridden;
}

void page_notes_forget() {
    g_notes = Notes{};
}

int page_notes_height(int width, const std::vector<std::string>& notes) {
    return PITCH * static_cast<int>(lines_of(width, notes).size());
}

int show_page_notes(int area, int x, int y, int width, const std::vector<std::string>& notes,
                    bool plate) {
    const std::vector<std::string> lines = lines_of(width, notes);
    if (lines.empty()) return y;
    const int n = static_cast<int>(lines.size());
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, text_pixel_width_in_font(line.c_str(), NOTE_FONT));
    if (plate)
        sv_add_filled_rect(area, x - 6, y - 14, x + widest + 6, y + (n - 1) * PITCH + 6,
                           sv_get_background(area));
    for (int k = 0; k < n; ++k)
        sv_add_text(area, x, y + k * PITCH, lines[k].c_str(), NOTE_FONT, BLACK_CI, 0);
    return y + n * PITCH;
}
