// Message boxes, the pop-up menu and the special-character choice.
#include "platform/window/window_internal.h"

#include "util/codepage.h"
#include "util/messages.h"
#include "util/paths.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace win {
namespace {

struct MessageBox {
    std::string title;
    std::vector<std::string> lines;
    int symbol = -1;
};

MessageBox& box() {
    // Never destroyed: the exit handler may still use it.
    static auto* b = new MessageBox;
    return *b;
}

std::vector<WinMessageRecord>& message_log() {
    static auto* log = new std::vector<WinMessageRecord>;
    return *log;
}

// A box the caller gave no title gets one from its kind: the user always reads what the box is.
void give_title(bool question) {
    MessageBox& b = box();
    if (!b.title.empty()) return;
    if (question)
        b.title = "Frage";
    else if (b.symbol == 3)
        b.title = "Fehler";
    else if (b.symbol == 2)
        b.title = "Warnung";
    else
        b.title = "Hinweis";
}

void log_box(bool question) {
    give_title(question);
    if (message_log().size() >= 200) message_log().erase(message_log().begin());
    message_log().push_back(WinMessageRecord{box().title, box().lines, box().symbol, question});
}

// The box's symbol: a disc with a sign (0 question, 1 information, 2 warning, 3 error).
void draw_symbol(int symbol, int x, int y) {
    if (symbol < 0) return;
    static constexpr std::uint32_t colours[] = {0x1F5FBF, 0x1F5FBF, 0xE0A000, 0xC02020};
    static constexpr const char* signs[] = {"?", "i", "!", "x"};
    int k = symbol <= 3 ? symbol : 2;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx)
            if (dx * dx + dy * dy <= 144) put_pixel(x + dx, y + dy, colours[k]);
    Pop_RFont(4096 | 0x10000);
    int w = pxQTxX(signs[k], -1);
    draw_text_rgb(x - w / 2, y + 5, signs[k], -1, 0xFFFFFF);
    draw_text_rgb(x - w / 2 + 1, y + 5, signs[k], -1, 0xFFFFFF);
    Push_RFont();
}

bool script_ran_out() {
    const State& s = st();
    return s.headless && s.script.empty() && s.keys.empty();
}

// Shows the box with one or two buttons; returns 1 for the first (OK / Ja), 0 for the second.
int run_box(bool question, int deflt) {
    ensure_init();
    // A key typed before the box appeared (an Enter meant for a field) must not answer it.
    win_discard_typed_keys();
    MessageBox& b = box();
    Pop_RFont(4096);
    int indent = b.symbol >= 0 ? 40 : 0;
    int width = 240;
    for (const std::string& l : b.lines)
        width = std::max(width, pxQTxX(l.c_str(), -1) + 40 + indent);
    width = std::min(width, NPIXEL_X - 20);
    int height = 70 + std::max(static_cast<int>(b.lines.size()) * RFONT_HEIGHT, indent);
    int x1 = (NPIXEL_X - width) / 2, y1 = (NPIXEL_Y - height) / 2;
    int x2 = x1 + width - 1, y2 = y1 + height - 1;
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    int saved = Save_Screen_Rectangle(x1, y1, x2, y2);
    fill_rect_rgb(x1, y1, x2, y2, rgb_of(GetQELColor(-1)));
    Draw_Funny_Area_to_PS(0, x1, y1, x2, y2, 0);
    fill_rect_rgb(x1 + 3, y1 + 3, x2 - 3, y1 + 20, 0x0A246A);
    draw_text_rgb(x1 + 8, y1 + 16, b.title.c_str(), -1, 0xFFFFFF);
    int y = y1 + 26 + RFONT_HEIGHT;
    draw_symbol(b.symbol, x1 + 28, y1 + 44);
    for (const std::string& l : b.lines) {
        draw_text_rgb(x1 + 20 + indent, y, l.c_str(), -1, 0);
        y += RFONT_HEIGHT;
    }
    int by = y2 - 30;
    int b1x = question ? (x1 + x2) / 2 - 70 : (x1 + x2) / 2 - 30;
    int b2x = (x1 + x2) / 2 + 10;
    auto button = [&](int bx, const char* label) {
        fill_rect_rgb(bx, by, bx + 59, by + 21, rgb_of(GetQELColor(-1)));
        Draw_Funny_Area_to_PS(0, bx, by, bx + 59, by + 21, 0);
        int w = pxQTxX(label, -1);
        draw_text_rgb(bx + 30 - w / 2, by + 15, label, -1, 0);
    };
    button(b1x, question ? "Ja" : "OK");
    if (question) button(b2x, "Nein");
    present();
    int answer = deflt;
    for (;;) {
        if (script_ran_out()) break;
        QELMessage m;
        InitQELMessage(&m);
        int kind = GetQELMessage(QELMSG_KEY | QELMSG_LEFT_DOWN, &m);
        if (kind == QELMSG_KEY) {
            int k = getkey();
            if (k == KEY_ENTER) break;
            if (k == KEY_ESC) {
                answer = question ? 0 : deflt;
                break;
            }
            if (question && (k == 'j' || k == 'J' || k == 'y' || k == 'Y')) {
                answer = 1;
                break;
            }
            if (question && (k == 'n' || k == 'N')) {
                answer = 0;
                break;
            }
        } else if (kind == QELMSG_LEFT_DOWN && M_YPOS >= by && M_YPOS <= by + 21) {
            if (M_XPOS >= b1x && M_XPOS <= b1x + 59) {
                answer = 1;
                break;
            }
            if (question && M_XPOS >= b2x && M_XPOS <= b2x + 59) {
                answer = 0;
                break;
            }
        }
    }
    while (M_LEFT && !script_ran_out())
        Get_Mouse_Event();
    Restore_Screen_Rectangle(saved);
    pxView(cx1, cy1, cx2, cy2);
    Push_RFont();
    present();
    return answer;
}

void hook_message_box(const char* title, const std::vector<std::string>& lines) {
    Init_Message();
    Set_Message_Title(title);
    for (const std::string& l : lines)
        Fill_Message(l.c_str());
    Draw_Message();
}

int hook_question_box(const char* title, const std::vector<std::string>& lines) {
    Init_Message();
    Set_Message_Title(title);
    for (const std::string& l : lines)
        Fill_Message(l.c_str());
    return Answer_is_Yes(1) ? 1 : 0;
}

void hook_print_message(const char* text) {
    std::fprintf(stderr, "%s\n", text ? text : "");
}

int hook_window_line(int x, int y, int flags, const char* text) {
    ensure_init();
    Pop_RFont(flags & ~0x70000);
    pxText(x, y, text, -1);
    if (flags & 0x10000) pxText(x + 1, y, text, -1);
    int w = pxQTxX(text, -1);
    Push_RFont();
    return x + w;
}

constexpr unsigned char SPECIAL_CHARACTERS[] = {0xF8, 0xFD, 0xF1, 0xE6, 0xE0, 0xE1, 0xE5,
                                                0xE7, 0xED, 0xEE, 0xF3, 0xF2, 0xEC, 0x8C};

} // namespace
} // namespace win

using namespace win;

void Init_Message() {
    box().title.clear();
    box().lines.clear();
    box().symbol = -1;
}
void Set_Message_Title(const char* title) {
    box().title = title ? title : "";
}
void Fill_Message(const char* line) {
    if (box().lines.size() < 40) box().lines.push_back(line ? line : "");
}

void Draw_Message() {
    log_box(false);
    State& s = st();
    if (s.headless && !s.answers.empty()) {
        s.answers.pop_front();
        return;
    }
    run_box(false, 1);
}

int Answer_is_Yes(int deflt) {
    log_box(true);
    State& s = st();
    if (s.headless && !s.answers.empty()) {
        int a = s.answers.front();
        s.answers.pop_front();
        return a;
    }
    return run_box(true, deflt ? 1 : 0);
}

void win_install_message_hooks() {
    MessageHooks h;
    h.message_box = hook_message_box;
    h.question_box = hook_question_box;
    h.print_message = hook_print_message;
    h.window_line = hook_window_line;
    msg_set_hooks(h);
}

int Menue_Manager(const MenuEntry* entries) {
    if (!entries) return -1;
    ensure_init();
    std::vector<const MenuEntry*> list;
    for (const MenuEntry* e = entries; e->text && list.size() < 50; ++e)
        list.push_back(e);
    if (list.empty()) return -1;
    Pop_RFont(4096);
    int width = 60;
    for (const MenuEntry* e : list)
        width = std::max(width, pxQTxX(e->text, -1) + 20);
    int row = 18;
    int x1 = std::min(M_XPOS, NPIXEL_X - width - 1),
        y1 = std::min(M_YPOS, NPIXEL_Y - row * static_cast<int>(list.size()) - 5);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    int x2 = x1 + width, y2 = y1 + row * static_cast<int>(list.size()) + 4;
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    int saved = Save_Screen_Rectangle(x1, y1, x2, y2);
    auto draw = [&](int hl) {
        fill_rect_rgb(x1, y1, x2, y2, 0xF0F0F0);
        Draw_Funny_Area_to_PS(0, x1, y1, x2, y2, 0);
        for (int k = 0; k < static_cast<int>(list.size()); ++k) {
            std::uint32_t rgb = 0;
            if (k == hl) {
                fill_rect_rgb(x1 + 2, y1 + 2 + row * k, x2 - 2, y1 + 1 + row * (k + 1), 0x0A246A);
                rgb = 0xFFFFFF;
            }
            draw_text_rgb(x1 + 10, y1 + 2 + row * k + 13, list[k]->text, -1, rgb);
        }
        present();
    };
    int hl = -1, chosen = -1;
    draw(hl);
    // The right button that opened the menu may still be held.
    while (M_RIGHT && !script_ran_out())
        Get_Mouse_Event();
    for (;;) {
        if (script_ran_out()) break;
        QELMessage m;
        InitQELMessage(&m);
        int kind = GetQELMessage(QELMSG_KEY | QELMSG_LEFT_DOWN | QELMSG_MOUSE_MOVE, &m);
        // The user closed the window and confirmed it: the menu ends without a choice.
        if (st().close_requested) break;
        bool in = M_XPOS > x1 && M_XPOS < x2 && M_YPOS > y1 + 1 && M_YPOS < y2 - 1;
        int k = in ? std::clamp((M_YPOS - y1 - 2) / row, 0, static_cast<int>(list.size()) - 1) : -1;
        if (kind == QELMSG_KEY) {
            int key = getkey();
            if (key == KEY_DOWN)
                hl = std::min(hl + 1, static_cast<int>(list.size()) - 1);
            else if (key == KEY_UP)
                hl = std::max(hl - 1, 0);
            else if (key == KEY_ENTER) {
                chosen = hl;
                break;
            } else
                break;
            draw(hl);
        } else if (kind == QELMSG_LEFT_DOWN) {
            while (M_LEFT && !script_ran_out())
                Get_Mouse_Event();
            chosen = k;
            break;
        } else if (k != hl && kind == QELMSG_MOUSE_MOVE) {
            hl = k;
            draw(hl);
        }
    }
    Restore_Screen_Rectangle(saved);
    pxView(cx1, cy1, cx2, cy2);
    Push_RFont();
    present();
    if (chosen >= 0 && list[chosen]->handler) list[chosen]->handler();
    return chosen;
}

int Get_UserSelected_SpecialCharacter() {
    static char texts[sizeof SPECIAL_CHARACTERS][2];
    static MenuEntry entries[sizeof SPECIAL_CHARACTERS + 1];
    for (std::size_t i = 0; i < sizeof SPECIAL_CHARACTERS; ++i) {
        texts[i][0] = static_cast<char>(SPECIAL_CHARACTERS[i]);
        texts[i][1] = '\0';
        entries[i] = {texts[i], nullptr, nullptr};
    }
    entries[sizeof SPECIAL_CHARACTERS] = {nullptr, nullptr, nullptr};
    int k = Menue_Manager(entries);
    return k < 0 ? -1 : SPECIAL_CHARACTERS[k];
}

// ---- a box shown without waiting ----

namespace {
// The box Show_Message put up, removed by Quit_Message.
int g_shown_box = 0;
}

void Set_Message_Symbol(int symbol, int, int, int) {
    box().symbol = symbol;
}

const std::vector<WinMessageRecord>& win_message_log() {
    return message_log();
}
void win_message_log_clear() {
    message_log().clear();
}

void Show_Message() {
    ensure_init();
    Quit_Message();
    give_title(false);
    MessageBox& b = box();
    Pop_RFont(4096);
    int width = 240;
    for (const std::string& l : b.lines)
        width = std::max(width, pxQTxX(l.c_str(), -1) + 40);
    width = std::min(width, NPIXEL_X - 20);
    int height = 40 + static_cast<int>(b.lines.size()) * RFONT_HEIGHT;
    int x1 = (NPIXEL_X - width) / 2, y1 = (NPIXEL_Y - height) / 2;
    int x2 = x1 + width - 1, y2 = y1 + height - 1;
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    g_shown_box = Save_Screen_Rectangle(x1, y1, x2, y2);
    fill_rect_rgb(x1, y1, x2, y2, rgb_of(GetQELColor(-1)));
    Draw_Funny_Area_to_PS(0, x1, y1, x2, y2, 0);
    fill_rect_rgb(x1 + 3, y1 + 3, x2 - 3, y1 + 20, 0x0A246A);
    draw_text_rgb(x1 + 8, y1 + 16, b.title.c_str(), -1, 0xFFFFFF);
    int y = y1 + 26 + RFONT_HEIGHT;
    for (const std::string& l : b.lines) {
        draw_text_rgb(x1 + 20, y, l.c_str(), -1, 0);
        y += RFONT_HEIGHT;
    }
    pxView(cx1, cy1, cx2, cy2);
    Push_RFont();
    present();
}

void Quit_Message() {
    if (!g_shown_box) return;
    Restore_Screen_Rectangle(g_shown_box);
    g_shown_box = 0;
    present();
}

void InitQELGetFileNameEx(QELFileNameRecord* record, int flags, const char* title,
                          const char* folder, const char* filter, int, int, int, int path_size) {
    if (!record) return;
    record->flags = flags;
    record->title = title ? title : "";
    record->folder = folder ? folder : "";
    record->filter = filter ? filter : "";
    record->path_size = std::clamp(path_size, 1, static_cast<int>(sizeof record->path));
    record->path[0] = '\0';
}

namespace {

void copy_path(QELFileNameRecord* record, const std::string& path) {
    int size = std::clamp(record->path_size, 1, static_cast<int>(sizeof record->path));
    std::size_t n = std::min(path.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(record->path, path.data(), n);
    record->path[n] = '\0';
}

// The path typed into a small sheet: OK takes it, the break button or Esc cancels.
int run_file_sheet(QELFileNameRecord* record) {
    enum { CODE_OK = 1, CODE_BREAK = 2, CODE_TEXT = 3 };
    char buffer[261] = {};
    // A file name the caller proposes stands in the field, in the folder the choice starts in.
    if (record->path[0]) {
        const std::string proposal = record->folder.empty()
                                         ? std::string(record->path)
                                         : path_join(record->folder, record->path);
        std::snprintf(buffer, std::min<std::size_t>(sizeof buffer, record->path_size), "%s",
                      proposal.c_str());
    }
    int x1 = NPIXEL_X / 2 - 260, y1 = NPIXEL_Y / 2 - 60;
    int x2 = x1 + 519, y2 = y1 + 119;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, record->title.c_str(), 4, 1);
    Draw_Funny_Text_to_PS(x1 + 12, y1 + 40, record->filter.c_str(), 4096, 0);
    int text = Add_Text_to_PS(x1 + 12, y1 + 50, 60, 0, CODE_TEXT, buffer);
    Set_Text_Button_to_ScrollMode(text, record->path_size - 1);
    Add_Single_Button_to_PS(x1 + 160, y2 - 36, 1, CODE_OK, 0, SYMBOLIC_OK_RASTER, 0);
    Add_Single_Button_to_PS(x1 + 290, y2 - 36, 1, CODE_BREAK, 0, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    int code;
    do
        code = Edit_Prop_Sheet();
    while (code == CODE_TEXT);
    Undefine_Prop_Sheet();
    std::string path(buffer);
    while (!path.empty() && path.back() == ' ')
        path.pop_back();
    if (code != CODE_OK || path.empty()) return 1;
    copy_path(record, path);
    return 0;
}

} // namespace

int QELGetFileNameEx(QELFileNameRecord* record) {
    if (!record) return 1;
    ensure_init();
    State& s = st();
    if (!s.file_answers.empty()) {
        auto [chosen, path] = s.file_answers.front();
        s.file_answers.pop_front();
        if (!chosen || path.empty()) return 1;
        copy_path(record, path);
        return 0;
    }
    if (script_ran_out()) {
        note_dry();
        return 1;
    }
    return run_file_sheet(record);
}
