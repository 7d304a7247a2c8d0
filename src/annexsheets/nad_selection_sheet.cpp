// The annex selection sheet and the warning sheet of a missing annex.
#include "annexsheets/nad_selection_sheet.h"

#include "annex/nad_file.h"
#include "annex/nad_list.h"
#include "annex/nad_record.h"
#include "annexsheets/sheets/nad_sheet_rows.h"
#include "platform/base/process.h"
#include "platform/window/window.h"
#include "util/codepage.h"
#include "util/paths.h"
#include "widgets/screen_text.h"
#include "widgets/scroll_view.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr int CODE_LIST = 1;
constexpr int CODE_OK = 2;
constexpr int CODE_CANCEL = 3;
constexpr int CODE_HEADING = 4;
constexpr int ROW_TOP = 5;
constexpr int ROW_STEP = 25;
constexpr int NAME_WIDTH = 180;

// Sheet centres kept between openings (0: not yet placed).
struct Places {
    bool selection_placed = false;
    int selection_x = 0, selection_y = 0;
    int selection_left = 0, selection_top = 0;
    bool warning_placed = false;
    int warning_x = 0, warning_y = 0;
};
Places g_places;

// Row clicked since the last paint (-1 none); the list paint takes it over.
int g_pending_row = -1;

int builtin_name_colour() {
    static int colour = -1;
    if (colour < 0) colour = Nearest_RGB_Color(0, 100, 150);
    return colour;
}

int active_frame_colour() {
    static int colour = -1;
    if (colour < 0) colour = Nearest_RGB_Color(255, 255, 255);
    return colour;
}

// The flag sheet lies in the environment's data folder; the program folder's copy serves when
// the data folder has none.
std::string flag_picture() {
    for (const char* variable : {"DATA", "EXEC"}) {
        const char* folder = nad_env_folder(variable);
        if (!folder) continue;
        std::string path = path_join(folder, "NAD/EuroFlags.bmp");
        if (std::filesystem::exists(path)) return path;
    }
    const char* data = nad_env_folder("DATA");
    return data ? path_join(data, "NAD/EuroFlags.bmp") : std::string("NAD/EuroFlags.bmp");
}

void draw_flag(int flag_id, int x, int y) {
    static std::string picture;
    picture = flag_picture();
    pxDrawPartialTransparentDIB(picture.c_str(), 0, 19 * flag_id, 25, 19 * flag_id + 18, x, y,
                                x + 23, y + 17, 201, -1, 255, 251, 240);
}

void start_annex_editor() {
    const char* exec = nad_env_folder("EXEC");
    if (!exec) return;
    const std::string program = path_join(exec, "Annexwerk");
    const char* name = nad_active_name();
    const char* argv[] = {program.c_str(), name ? name : "", nullptr};
    QELSpawnv(0, program.c_str(), argv);
}

// The heading: "Auswahl:", a greyed marker and the editor button.
void fill_heading(int area, int* edit_request) {
    static int never = 0;
    const int key = Nearest_Color_Index(212, 208, 200);
    const char* buttons = nad_sheet_picture_file("NAD\\Buttons.bmp", 0);
    sv_add_text(area, 3, 13, "Auswahl:", 0x1000, BLACK_CI, 0);
    sv_add_sprite_button(area, 206, 6, 42, 8, buttons, 577, key, 0, nullptr, 0, nullptr, &never);
    sv_add_sprite_button(area, 251, 7, 9, 7, buttons, 587, key, 18,
                         "Anwendungs-\ndokumente\nbearbeiten", 1, edit_request, nullptr);
    sv_refresh(area);
}

} // namespace

const char* nad_list_row_text(const char* name) {
    static std::string text;
    text = name ? name : "";
    if (measure_text_in_font(text.c_str(), 0x1000) <= NAME_WIDTH) return text.c_str();
    const std::string full = text;
    for (std::size_t keep = full.size(); keep > 0; --keep) {
        text = full.substr(0, keep - 1) + "...";
        if (measure_text_in_font(text.c_str(), 0x1000) <= NAME_WIDTH) break;
    }
    return text.c_str();
}

void nad_flag_cell_paint(int x1, int y1, int, int, void* user) {
    draw_flag(static_cast<int>(reinterpret_cast<std::intptr_t>(user)), x1, y1);
}

void nad_draw_active_flag(int x, int y) {
    draw_flag(nad_active_flag_id(), x, y);
}

void nad_list_paint(int area) {
    if (g_pending_row >= 0 && g_pending_row < nad_list_count())
        nad_set_active_name(nad_list_name(g_pending_row));
    g_pending_row = -1;
    sv_clear_items(area);
    const char* active = nad_active_name_raw();
    int target = 0;
    for (int i = 0; i < nad_list_count(); ++i) {
        const int y = ROW_TOP + ROW_STEP * i;
        const char* name = nad_list_name(i);
        if (active && name && std::strcmp(name, active) == 0) {
            sv_add_filled_rect(area, 2, y - 1, 240, y + 23, active_frame_colour());
            sv_add_line(area, 2, y - 1, 240, y - 1, BLACK_CI);
            sv_add_line(area, 240, y - 1, 240, y + 23, BLACK_CI);
            sv_add_line(area, 240, y + 23, 2, y + 23, BLACK_CI);
            sv_add_line(area, 2, y + 23, 2, y - 1, BLACK_CI);
            target = y + 25;
        }
        sv_add_custom(area, 5, y + 2, 220, y + 27,
                      reinterpret_cast<void*>(static_cast<std::intptr_t>(nad_list_flag_id(i))),
                      nad_flag_cell_paint);
        sv_add_text(area, 37, y + 14, nad_list_row_text(name), 0x11000,
                    i < 2 ? builtin_name_colour() : BLACK_CI, 0);
        sv_add_button(area, 2, y - 1, 220, y + 23, i, &g_pending_row);
    }
    sv_scroll_into_view(area, 0, target - 35, 100, target + 35);
    sv_refresh(area);
}

void nad_selection_sheet_origin(int* x, int* y) {
    *x = g_places.selection_left;
    *y = g_places.selection_top;
}

int nad_selection_sheet() {
    nad_list_refresh();
    const char* current = nad_active_name_raw();
    const std::string saved = current ? current : "";
    const bool had_name = current != nullptr;
    g_pending_row = -1;

    if (!g_places.selection_placed) {
        g_places.selection_x = NPIXEL_X / 2;
        g_places.selection_y = NPIXEL_Y / 2;
        g_places.selection_placed = true;
    }
    int left = g_places.selection_x - 145, right = g_places.selection_x + 145;
    int top = g_places.selection_y - 145, bottom = g_places.selection_y + 144;
    Check_Prop_Sheet_Frames(&left, &top, &right, &bottom);
    g_places.selection_x = left + 145;
    g_places.selection_y = top + 145;
    g_places.selection_left = left;
    g_places.selection_top = top;
    Define_Prop_Sheet(left, top, right, bottom, 1, 1, "Nationale Anwendungsdokumente", 12, 1);

    const int cancel =
        Add_Single_Button_to_PS(left + 16, top + 261, 0, CODE_CANCEL, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(left + 133, top + 261, 0, 0, 0, "NAD_SELECTION_SHEET");
    Add_Single_Button_to_PS(left + 250, top + 261, 0, CODE_OK, 0, SYMBOLIC_OK_RASTER, 0);
    Add_Single_Button_to_PS(left + 237, top + 113, 0, CODE_HEADING, 0, SYMBOLIC_MORE_RASTER, 0);

    Add_Escape_Area_to_PS(left + 12, top + 60, left + 260, bottom - 37, 1, CODE_LIST);
    const int list = sv_create_area(left + 12, top + 60, left + 275, bottom - 37, 0, 1);

    const int heading_escape =
        Add_Escape_Area_to_PS(left + 12, top + 35, left + 275, top + 50, 1, CODE_HEADING);
    Set_Escape_Area_to_MouseMoveEvent(heading_escape, 1);
    const int heading = sv_create_area(left + 12, top + 35, left + 275, top + 50, 0, 0);
    sv_set_background(heading, GetQELColor(-1));
    sv_set_frame(heading, 0);
    int edit_request = 0;
    fill_heading(heading, &edit_request);

    nad_list_paint(list);
    Move_Mouse_Cursor_to_Button_of_PS(cancel);
    Activate_Prop_Sheet();

    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == CODE_LIST) {
            if (sv_handle_event(list)) nad_list_paint(list);
        } else if (code == CODE_HEADING) {
            if (sv_handle_event(heading) && edit_request) {
                start_annex_editor();
                nad_list_refresh();
                nad_list_paint(list);
                edit_request = 0;
            }
        } else if (code == CODE_OK || code == CODE_CANCEL || code <= 0) {
            // A closed window or a script with nothing more to say counts as cancel.
            int dx = 0, dy = 0;
            Prop_Sheet_Displacement(&dx, &dy);
            g_places.selection_x += dx;
            g_places.selection_y += dy;
            sv_destroy_area(list);
            sv_destroy_area(heading);
            Undefine_Prop_Sheet();
            if (code != CODE_OK) nad_set_active_name(had_name ? saved.c_str() : nullptr);
            return nad_load_active();
        }
    }
}

int open_nad_selection_sheet() {
    return nad_selection_sheet();
}

int nad_open_selection() {
    return nad_selection_sheet();
}

int nad_warning_sheet(const char* requested, const char* active) {
    if (!g_places.warning_placed) {
        g_places.warning_x = NPIXEL_X / 2;
        g_places.warning_y = NPIXEL_Y / 2;
        g_places.warning_placed = true;
    }
    int left = g_places.warning_x - 130, right = left + 259;
    int top = g_places.warning_y - 112, bottom = top + 223;
    Check_Prop_Sheet_Frames(&left, &top, &right, &bottom);
    g_places.warning_x = left + 130;
    g_places.warning_y = top + 112;
    Define_Prop_Sheet(left, top, right, bottom, 1, 1, "Warnung", 12, 1);
    const int escape = Add_Escape_Area_to_PS(left + 10, top + 40, right - 10, bottom - 10, 1, 1);
    const int area = sv_create_area(left + 10, top + 40, right - 10, bottom - 10, 0, 0);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    // The window's own OK button: here a button of the sheet, beside the last line.
    Add_Single_Button_to_PS(right - 46, bottom - 33, 0, CODE_OK, 0, SYMBOLIC_OK_RASTER, 0);
    Set_Windows_OK_Button(2);

    const int yellow = Nearest_RGB_Color(232, 232, 0);
    // The standard face: the window layer's fixed-pitch face would run the first line past the
    // sheet's edge.
    const int flags = 0x41000;
    sv_add_text(area, 10, 20, "Das mit dem Programm verknüpfte NAD"_cp437, flags, BLACK_CI, 0);
    sv_add_filled_rect(area, 10, 27, 230, 42, yellow);
    sv_add_text(area, 14, 38, requested ? requested : "", 0x11000, BLACK_CI, 0);
    sv_add_text(area, 10, 56, "kann nicht gefunden werden.", flags, BLACK_CI, 0);
    sv_add_text(area, 10, 79, "Um die Stabilität des Programms zu"_cp437, flags, BLACK_CI, 0);
    sv_add_text(area, 10, 95, "gewährleisten, wird auf das NAD"_cp437, flags, BLACK_CI, 0);
    sv_add_filled_rect(area, 10, 102, 230, 117, yellow);
    sv_add_text(area, 14, 113, active ? active : "", 0x11000, BLACK_CI, 0);
    sv_add_text(area, 10, 131, "umgeschaltet. Wenn Sie dies", flags, BLACK_CI, 0);
    sv_add_text(area, 10, 147, "nicht wünschen, wählen Sie"_cp437, flags, BLACK_CI, 0);
    sv_add_text(area, 10, 163, "bitte ein anderes NAD aus.", flags, BLACK_CI, 0);
    int request = 0;
    sv_add_sprite_button(area, 173, 124, 40, 41, nad_sheet_picture_file("NAD\\Buttons.bmp", 0), 598,
                         sv_get_background(area), 18, "Anwendungs-\ndokument\nauswählen", 1,
                         &request, nullptr);
    sv_refresh(area);
    Activate_Prop_Sheet();

    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == 1) {
            if (sv_handle_event(area) && request) break;
        } else if (code == CODE_OK || code <= 0) {
            break;
        }
    }
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    g_places.warning_x += dx;
    g_places.warning_y += dy;
    sv_destroy_area(area);
    Undefine_Prop_Sheet();
    return request ? nad_selection_sheet() : 0;
}

void nad_warning_sheet_install() {
    nad_set_warning_hook(nad_warning_sheet);
}

void nad_selection_sheets_reset() {
    g_places = Places{};
    g_pending_row = -1;
}
