// Property sheets: buttons, registers, escape areas, string lists, text fields, scrollable areas
// with sliders, and the event loop Edit_Prop_Sheet.
#include "platform/window/window_internal.h"

#include "util/codepage.h"

#include <algorithm>
#include <cstring>

// Keeps a stack of dialog sheets drawn straight onto the screen and turns mouse and key input on
// the top one into result codes. Define_Prop_Sheet saves what lies under a sheet and pushes it;
// the Add functions then attach controls to the top sheet and return handles, Activate_Prop_Sheet
// draws them, Edit_Prop_Sheet waits until one yields its code, and Undefine_Prop_Sheet restores
// the screen. The stack and the controls live in one shared object behind sh(), and ctl() turns a
// handle into a pointer that holds just until the vector grows. Values are edited in place through
// the caller's pointers, so these must outlive the sheet.
const PsRaster SYMBOLIC_OK_RASTER[1] = {{35, 22, "OK"}};
const PsRaster SYMBOLIC_BREAK_RASTER[1] = {{35, 22, "X"}};
const PsRaster SYMBOLIC_YES_RASTER[1] = {{35, 22, "Ja"}};
const PsRaster SYMBOLIC_NO_RASTER[1] = {{35, 22, "Nein"}};
const PsRaster SYMBOLIC_MORE_RASTER[1] = {{35, 22, "..."}};

namespace win {
namespace {

// The kind decides how draw_control paints a control and how Edit_Prop_Sheet reacts to it. A new
// kind needs a case in both switches, and a look at the filters given to hit there.
enum Kind {
    BUTTON,
    LOGICAL,
    HELP,
    REGISTER,
    MEMBER,
    ESCAPE,
    STRINGLIST,
    TEXT,
    SCROLL,
    VSLIDER,
    HSLIDER,
    FLOAT,
    ALTERNATIVE,
    KEY // a key of the sheet: alt_value holds the key; no place on the screen
};

// One structure serves every kind, so several fields change meaning with the kind. The corners are
// inclusive: a control from x1 = 100 to x2 = 134 is 35 pixels wide.
struct Control {
    explicit Control(Kind k) : kind(k) {}
    Kind kind;
    // Index into the sheet stack, set by add(); -1 if no sheet was open at that moment.
    int sheet = 0;
    // Cleared when the sheet goes, after which ctl() gives null for the handle.
    bool alive = true;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // What Edit_Prop_Sheet returns when the control is used. The caller tells its controls apart
    // by it, and 0 is also the loop's answer for "nothing chosen".
    int code = 0;
    // 1 is usable and -1 greyed; Change_Activity_PS folds every other state into these two.
    int active = 1;
    int action = 1;
    bool framed = true;
    bool mouse_move = false;
    std::string label, comment, topic;
    // The caller's variable, written during the event loop: the flag of a logical button, the
    // index of a string list, or the choice shared by a group of alternative buttons.
    int* value = nullptr;
    // The caller's buffer, which is edited in place; no copy is kept here.
    char* text = nullptr;
    // Characters visible in a text field, and the full length it may hold. If total is the larger,
    // the field is edited in scroll mode.
    int shown = 0, total = 0;
    // A register uses the same list for its tabs: there the text stays empty and the number is the
    // member's handle instead of a colour.
    std::vector<std::pair<std::string, int>> strings; // string list entries
    int owner = 0;                                    // register of a member, area of a slider
    int selected = 0;                                 // register: selected member (1..)
    // The y of the line between tabs and page. The tabs end on it and the page's raised area
    // begins on it.
    int tab_bottom = 0;
    // Register: the strip above its line as it was before any tab was drawn on it, so that a tab
    // drawn again shows its present state alone (a tab no longer selected loses its outline).
    SavedRect strip{0, 0, -1, -1, {}};
    // scrollable area
    int content_w = 0, content_h = 0, sx = 0, sy = 0;
    // Paints the contents of the area; draw_area calls it with the clip rectangle already set to
    // the area.
    ScrollDrawFn draw = nullptr;
    void* user = nullptr;
    int frame = 0;
    // Handles of the sliders tied to the area, 0 for none, which ctl() answers with null.
    int vslider = 0, hslider = 0;
    // float field and alternative button
    double* number = nullptr;
    // A printf format that must take exactly one double, since it goes to snprintf together with
    // *number.
    std::string format;
    bool stepping = false;
    double step_min = 0, step_size = 1, step_max = 0;
    // For an alternative button, the value written to *value when it is chosen; it shows its dot
    // while *value equals this.
    int alt_value = 0;
    int label_x = 0, label_y = 0; // connected text of an alternative button
    std::string picture;          // a button's picture file, drawn on its face
};

// Define_Prop_Sheet fills this by position, so the order of the fields matters.
struct Sheet {
    int x1, y1, x2, y2;
    bool frame;
    bool title_bar;
    std::string title;
    // What Save_Screen_Rectangle returned, handed back to Restore_Screen_Rectangle when the sheet
    // goes. Not used if over_white_screen is set.
    int saved = 0;
    // Nothing kept: the sheet covers the whole screen, which was all white when it came.
    bool over_white_screen = false;
    // Added to an area's corners when they are passed to its draw function.
    int dx = 0, dy = 0;
};

// The position of a sheet in the stack is its identity for the controls, so sheets can go from the
// top only.
struct Sheets {
    std::vector<Sheet> stack;
    std::vector<Control> controls; // handle = index + 1
    // Holds for one sheet: Define_Prop_Sheet reads it and clears it.
    bool next_noframe = false;
    int base_x1 = 0, base_y1 = 0, base_x2 = 0, base_y2 = 0;
    bool base_set = false;
};

// The help call of the sheets, the click-outside switch, and the periodic callback with its
// next due time: set by the program for the sheets that follow.
void (*g_help_handler)(const char*) = nullptr;
// Handle of the control whose code a left click outside the sheet returns, 0 for off.
int g_click_outside = 0;
void (*g_sometimes)() = nullptr;
long long g_sometimes_next = 0;

Sheets& sh() {
    // Never destroyed: the exit handler still undefines the sheets.
    static auto* s = new Sheets;
    return *s;
}

// Gives null for 0, for a handle out of range and for a control that is gone, so callers can pass
// on a failed Add result unchecked. The pointer goes into the vector and dangles once add() makes
// it grow; look the handle up again after anything that may add controls.
Control* ctl(int handle) {
    Sheets& s = sh();
    if (handle < 1 || handle > static_cast<int>(s.controls.size())) return nullptr;
    Control& c = s.controls[handle - 1];
    return c.alive ? &c : nullptr;
}

// -1 when no sheet is open. Control::sheet holds the same kind of index.
int current_sheet() {
    return static_cast<int>(sh().stack.size()) - 1;
}

// Ties the control to the top sheet, so a sheet must be defined before its controls are added. The
// new size is the handle: the first control lands at index 0 and gets handle 1.
int add(Control c) {
    Sheets& s = sh();
    c.sheet = current_sheet();
    s.controls.push_back(std::move(c));
    return static_cast<int>(s.controls.size());
}

// All four edges count as inside. A rectangle with x1 right of x2 contains no point, which is how
// key controls stay away from the mouse.
bool inside(const Control& c, int x, int y) {
    return x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
}

std::uint32_t bg() {
    return rgb_of(GetQELColor(-1));
}

void raised(int x1, int y1, int x2, int y2, bool pressed) {
    Draw_Funny_Area_to_PS(pressed ? 4 : 0, x1, y1, x2, y2, 0);
}

// Keeps the screen's rectangle (clipped to the screen) for restore_columns.
SavedRect keep_rectangle(int x1, int y1, int x2, int y2) {
    ensure_init();
    const State& s = st();
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, s.width - 1);
    y2 = std::min(y2, s.height - 1);
    // Nothing of it is on the screen. The result has no pixels, and restore_columns returns at
    // once for it.
    if (x1 > x2 || y1 > y2) return SavedRect{0, 0, -1, -1, {}};
    SavedRect r{x1, y1, x2, y2, {}};
    r.pixels.reserve(static_cast<std::size_t>(r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1));
    // Row by row from the top left, the order in which restore_columns computes its index.
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x)
            r.pixels.push_back(s.pixels[static_cast<std::size_t>(y) * s.width + x]);
    return r;
}

// Puts the kept pixels of the columns xa..xb back on the screen (inside the clip rectangle).
void restore_columns(const SavedRect& r, int xa, int xb) {
    State& s = st();
    // Besides an empty strip, this turns away one kept on a larger screen, whose coordinates would
    // now point past the pixels.
    if (r.pixels.empty() || r.x2 >= s.width || r.y2 >= s.height) return;
    xa = std::max(xa, r.x1);
    xb = std::min(xb, r.x2);
    xa = std::max(xa, s.cx1);
    xb = std::min(xb, s.cx2);
    const int ya = std::max(r.y1, s.cy1), yb = std::min(r.y2, s.cy2);
    if (xa > xb || ya > yb) return;
    // The row length of the kept copy, not of the screen. With x1 = 100 and x2 = 199 it is 100, so
    // the pixel at x = 105 two rows down is number 2 * 100 + 5 = 205.
    const int w = r.x2 - r.x1 + 1;
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x)
            s.pixels[static_cast<std::size_t>(y) * s.width + x] =
                r.pixels[static_cast<std::size_t>(y - r.y1) * w + (x - r.x1)];
    // The pixels were written directly, so the changed part has to be reported here.
    s.damage_rect(xa, ya, xb, yb);
}

// Here and in the other drawing code Pop_RFont(4096) opens the font change and Push_RFont ends it,
// in that order. The width must be measured between the two, or it would belong to another font
// and the text would sit off centre.
void draw_label_centred(int x1, int y1, int x2, int y2, const std::string& text,
                        std::uint32_t rgb) {
    if (text.empty()) return;
    Pop_RFont(4096);
    int w = pxQTxX(text.c_str(), -1);
    int base = (y1 + y2) / 2 + 4;
    draw_text_rgb((x1 + x2 - w) / 2, base, text.c_str(), -1, rgb);
    Push_RFont();
}

// Reads the position from the owning area, not from the slider, so the area's sx and sy must be up
// to date and clamped before this is called.
void draw_slider(const Control& c) {
    Control* area = ctl(c.owner);
    if (!area) return;
    fill_rect_rgb(c.x1, c.y1, c.x2, c.y2, 0xE6E6E6);
    bool vertical = c.kind == VSLIDER;
    int view = vertical ? area->y2 - area->y1 : area->x2 - area->x1;
    int content = vertical ? area->content_h : area->content_w;
    int pos = vertical ? area->sy : area->sx;
    int track = vertical ? c.y2 - c.y1 + 1 : c.x2 - c.x1 + 1;
    // Nothing to scroll, or greyed: the bar is one plain raised face without a thumb. Past this
    // point content is larger than view and view is positive, so the divisions below hold.
    if (c.active < 0 || content <= view || view <= 0) {
        raised(c.x1, c.y1, c.x2, c.y2, false);
        return;
    }
    // The thumb takes the visible share of the track, but at least 12 pixels so it can still be
    // grabbed. With a track of 100, a view of 200 and a content of 800 it is 25 long; at position
    // 300 it starts at (100 - 25) * 300 / 600 = 37. The products are formed in long long so large
    // contents do not overflow.
    int thumb = std::max(12, static_cast<int>(static_cast<long long>(track) * view / content));
    int off =
        static_cast<int>(static_cast<long long>(track - thumb) * pos / std::max(1, content - view));
    if (vertical) {
        fill_rect_rgb(c.x1 + 1, c.y1 + off, c.x2 - 1, c.y1 + off + thumb - 1, bg());
        raised(c.x1 + 1, c.y1 + off, c.x2 - 1, c.y1 + off + thumb - 1, false);
    } else {
        fill_rect_rgb(c.x1 + off, c.y1 + 1, c.x1 + off + thumb - 1, c.y2 - 1, bg());
        raised(c.x1 + off, c.y1 + 1, c.x1 + off + thumb - 1, c.y2 - 1, false);
    }
}

// Clip rectangle and colour are kept around the callback, which may change both. The frame lies
// two pixels outside the area and is therefore drawn before the clip is narrowed.
void draw_area(int handle) {
    Control* c = ctl(handle);
    if (!c || c->kind != SCROLL) return;
    Sheet& sheet = sh().stack[c->sheet];
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    int colour = pxQFgc();
    if (c->frame) Draw_Funny_Area_to_PS(4, c->x1 - 2, c->y1 - 2, c->x2 + 2, c->y2 + 2, 0);
    pxView(c->x1, c->y1, c->x2, c->y2);
    // Gets the scroll offsets and the area's corners, and has to shift its own drawing by the
    // offsets. It must not add controls: c is read again below and would dangle if the vector
    // moved.
    if (c->draw)
        c->draw(handle, c->sx, c->sy, c->x1 + sheet.dx, c->y1 + sheet.dy, c->x2 + sheet.dx,
                c->y2 + sheet.dy, c->user);
    pxView(cx1, cy1, cx2, cy2);
    pxFgc(colour);
    // The sliders lie outside the area, so they wait until the old clip rectangle is back.
    if (Control* v = ctl(c->vslider)) draw_slider(*v);
    if (Control* h = ctl(c->hslider)) draw_slider(*h);
}

// Draws within whatever clip rectangle is set and does not call present(). Unknown handles are
// ignored.
void draw_control(int handle) {
    Control* c = ctl(handle);
    if (!c) return;
    std::uint32_t text_rgb = c->active < 0 ? 0x808080 : 0x000000;
    switch (c->kind) {
    case BUTTON:
    case HELP:
        fill_rect_rgb(c->x1, c->y1, c->x2, c->y2, bg());
        if (c->framed) raised(c->x1, c->y1, c->x2, c->y2, false);
        // The picture is drawn with the face, so a redraw of the button does not wipe it.
        if (!c->picture.empty())
            pxDrawTransparentDIB(c->picture.c_str(), c->x1 + 3, c->y1 + 2, -1, -1, 201, 0, 255,
                                 255, 255);
        draw_label_centred(c->x1, c->y1, c->x2, c->y2, c->label, text_rgb);
        break;
    case LOGICAL:
        fill_rect_rgb(c->x1, c->y1, c->x2, c->y2, bg());
        raised(c->x1, c->y1, c->x2, c->y2, false);
        draw_label_centred(c->x1, c->y1, c->x2, c->y2, c->value && *c->value ? "Ja" : "Nein",
                           text_rgb);
        break;
    case REGISTER:
        // Just the page below the tabs. Each member paints its own tab over the strip kept by the
        // register.
        raised(c->x1, c->tab_bottom, c->x2, c->y2, false);
        break;
    case MEMBER: {
        Control* reg = ctl(c->owner);
        if (!reg) break;
        // The register stores a number counted from 1, so it is turned into a handle and compared.
        // A number out of range leaves no tab selected.
        bool selected = reg->selected >= 1 &&
                        reg->selected - 1 < static_cast<int>(reg->strings.size()) &&
                        reg->strings[reg->selected - 1].second == handle;
        std::uint32_t light = rgb_of(GetQELColor(-2)), dark = rgb_of(GetQELColor(-3));
        restore_columns(reg->strip, c->x1, c->x2);
        // The selected tab is raised and open towards its page; the others sit on the line.
        for (int x = c->x1; x <= c->x2; ++x)
            put_pixel(x, c->y2, selected ? bg() : dark);
        if (selected) {
            // The top edge starts two pixels in and the sides two pixels down; the single pixels
            // set further below close the gap diagonally, which rounds the corners.
            for (int x = c->x1 + 2; x <= c->x2 - 2; ++x)
                put_pixel(x, c->y1, light);
            for (int y = c->y1 + 2; y < c->y2; ++y) {
                put_pixel(c->x1, y, light);
                put_pixel(c->x2, y, dark);
            }
            put_pixel(c->x1 + 1, c->y1 + 1, light);
            put_pixel(c->x2 - 1, c->y1 + 1, dark);
        }
        draw_label_centred(c->x1, c->y1, c->x2, c->y2, c->label, text_rgb);
        break;
    }
    case STRINGLIST: {
        fill_rect_rgb(c->x1, c->y1, c->x2, c->y2, c->active < 0 ? bg() : 0xFFFFFF);
        Draw_Funny_Area_to_PS(4, c->x1 - 2, c->y1 - 2, c->x2 + 2, c->y2 + 2, 0);
        int sel = c->value ? *c->value : 0;
        // An index outside the list shows an empty field and does not touch the caller's value.
        if (sel >= 0 && sel < static_cast<int>(c->strings.size())) {
            Pop_RFont(4096);
            draw_text_rgb(c->x1 + 4, c->y2 - 5, c->strings[sel].first.c_str(), -1,
                          c->active < 0 ? 0x808080 : rgb_of(c->strings[sel].second));
            Push_RFont();
        }
        fill_rect_rgb(c->x2 - 14, c->y1 + 1, c->x2 - 1, c->y2 - 1, bg());
        // Four rows, each two pixels shorter than the one above: 8 pixels at k = 0 down to 2 at k
        // = 3, a triangle pointing down.
        for (int k = 0; k < 4; ++k)
            for (int x = c->x2 - 11 + k; x <= c->x2 - 4 - k; ++x)
                put_pixel(x, (c->y1 + c->y2) / 2 - 2 + k, text_rgb);
        break;
    }
    case TEXT: {
        fill_rect_rgb(c->x1, c->y1, c->x2, c->y2, c->active < 0 ? bg() : 0xFFFFFF);
        Draw_Funny_Area_to_PS(4, c->x1 - 2, c->y1 - 2, c->x2 + 2, c->y2 + 2, 0);
        if (c->text) {
            Pop_RFont(4096);
            draw_text_rgb(c->x1 + 3, c->y2 - 5, c->text, c->shown, text_rgb);
            Push_RFont();
        }
        break;
    }
    case FLOAT: {
        fill_rect_rgb(c->x1, c->y1, c->x2, c->y2, c->active < 0 ? bg() : 0xFFFFFF);
        Draw_Funny_Area_to_PS(4, c->x1 - 2, c->y1 - 2, c->x2 + 2, c->y2 + 2, 0);
        if (c->number) {
            char buf[64];
            // A longer result is cut to 63 characters rather than overrunning the buffer.
            std::snprintf(buf, sizeof buf, c->format.c_str(), *c->number);
            Pop_RFont(4096);
            draw_text_rgb(c->x1 + 3, c->y2 - 5, buf, -1, text_rgb);
            Push_RFont();
        }
        // The two step arrows. Their strip begins at x2 - 10, the same limit Edit_Prop_Sheet tests
        // for a click on them, so both must change together.
        if (c->stepping) {
            int mid = (c->y1 + c->y2) / 2;
            fill_rect_rgb(c->x2 - 10, c->y1 + 1, c->x2 - 1, c->y2 - 1, bg());
            // The rows shrink from 6 to 2 pixels while moving away from the middle, up for one
            // arrow and down for the other.
            for (int k = 0; k < 3; ++k)
                for (int x = c->x2 - 8 + k; x <= c->x2 - 3 - k; ++x) {
                    put_pixel(x, mid - 2 - k, text_rgb);
                    put_pixel(x, mid + 2 + k, text_rgb);
                }
        }
        break;
    }
    case ALTERNATIVE: {
        bool set = c->value && *c->value == c->alt_value;
        int cx = (c->x1 + c->x2) / 2, cy = (c->y1 + c->y2) / 2;
        for (int y = -6; y <= 6; ++y)
            for (int x = -6; x <= 6; ++x) {
                // Squared distance from the centre: up to 36 is the disc, from 20 on its ring, up
                // to 5 the dot. So (4, 2) with 20 lies on the ring, (3, 3) with 18 is white, and
                // (2, 1) with 5 belongs to the dot.
                int d = x * x + y * y;
                if (d <= 36) put_pixel(cx + x, cy + y, d >= 20 ? text_rgb : 0xFFFFFF);
                if (set && d <= 5) put_pixel(cx + x, cy + y, text_rgb);
            }
        if (!c->label.empty()) {
            Pop_RFont(4096);
            draw_text_rgb(c->label_x, c->label_y, c->label.c_str(), -1, text_rgb);
            Push_RFont();
        }
        break;
    }
    case SCROLL:
        draw_area(handle);
        break;
    case VSLIDER:
    case HSLIDER:
        draw_slider(*c);
        break;
    // These have nothing to show; they just take input.
    case ESCAPE:
    case KEY:
        break;
    }
}

// Goes in the order of adding, so later controls are painted over earlier ones. The hit test of
// Edit_Prop_Sheet searches backwards to match.
void draw_controls(int sheet) {
    Sheets& s = sh();
    for (std::size_t i = 0; i < s.controls.size(); ++i)
        if (s.controls[i].alive && s.controls[i].sheet == sheet)
            draw_control(static_cast<int>(i) + 1);
}

// The upper limit is held at 0 or more, because std::clamp needs ordered bounds and a content
// smaller than the area would make it negative. An area from y1 = 100 to y2 = 299 with a content
// of 800 scrolls to 601 at most.
void clamp_scroll(Control& c) {
    c.sx = std::clamp(c.sx, 0, std::max(0, c.content_w - (c.x2 - c.x1)));
    c.sy = std::clamp(c.sy, 0, std::max(0, c.content_h - (c.y2 - c.y1)));
}

// Waits for the left button's release; false when the window was closed meanwhile.
void wait_release() {
    // Events taken while waiting are not passed to any control. Leaving when the input has run dry
    // keeps the loop from waiting for a release that cannot come.
    while (M_LEFT) {
        Event e{};
        bool dry = false;
        if (!take_event(e, -1, &dry) && dry) break;
    }
}

// The pop-up of a string list: returns the chosen index or -1.
int string_list_popup(Control& c) {
    int n = static_cast<int>(c.strings.size());
    if (n == 0) return -1;
    int row = 15;
    // Two pixels wider on both sides than the field, to line up with its frame. Three entries give
    // a height of 3 * 15 + 3 = 48 below the field; if that passes the lower edge of the screen,
    // the list opens above it.
    int x1 = c.x1 - 2, x2 = c.x2 + 2, top = c.y2 + 3, bottom = top + n * row + 3;
    if (bottom >= NPIXEL_Y) {
        bottom = c.y1 - 3;
        top = bottom - n * row - 3;
    }
    int saved = Save_Screen_Rectangle(x1, top, x2, bottom);
    // Repaints the whole list for every change of the highlight, so no trace of the old one has to
    // be removed.
    auto draw = [&](int highlight) {
        fill_rect_rgb(x1, top, x2, bottom, 0xFFFFFF);
        State& s = st();
        int old = s.colour;
        pxFgc(BLACK_CI);
        pxFrame(x1, top, x2, bottom);
        s.colour = old;
        Pop_RFont(4096);
        for (int k = 0; k < n; ++k) {
            int base = top + 2 + row * (k + 1) - 4;
            std::uint32_t rgb = rgb_of(c.strings[k].second);
            if (k == highlight) {
                fill_rect_rgb(x1 + 1, top + 2 + row * k, x2 - 1, top + 1 + row * (k + 1), 0x005096);
                rgb = 0xFFFFFF;
            }
            draw_text_rgb(x1 + 4, base, c.strings[k].first.c_str(), -1, rgb);
        }
        Push_RFont();
    };
    // The caller's index may be out of range, so it is brought into the list before it is
    // highlighted.
    int current = c.value ? std::clamp(*c.value, 0, n - 1) : 0;
    draw(current);
    int result = -1;
    for (;;) {
        QELMessage m;
        InitQELMessage(&m);
        int kind = GetQELMessage(QELMSG_KEY | QELMSG_MOUSE_MOVE | QELMSG_LEFT_DOWN, &m);
        // A script that ran out, or a close of the window the user confirmed: no choice.
        if (kind == QELMSG_TIMEOUT || st().close_requested) break;
        // The arrows stop at the ends of the list, Enter takes the highlighted entry, and any
        // other key closes the list without a choice.
        if (kind == QELMSG_KEY) {
            int k = getkey();
            if (k == KEY_UP)
                current = std::max(0, current - 1);
            else if (k == KEY_DOWN)
                current = std::min(n - 1, current + 1);
            else if (k == KEY_ENTER) {
                result = current;
                break;
            } else
                break;
            draw(current);
        } else if (M_XPOS >= x1 && M_XPOS <= x2 && M_YPOS > top + 1 && M_YPOS < bottom - 1) {
            // Rows begin two pixels below the top edge. With top = 100, a mouse at y = 120 gives
            // (120 - 102) / 15 = 1, the second entry.
            current = std::clamp((M_YPOS - top - 2) / row, 0, n - 1);
            draw(current);
            if (kind == QELMSG_LEFT_DOWN) {
                wait_release();
                result = current;
                break;
            }
        } else if (kind == QELMSG_LEFT_DOWN) {
            // A press outside the list closes it and is used up by that; the control under it does
            // not react.
            wait_release();
            break;
        }
    }
    Restore_Screen_Rectangle(saved);
    return result;
}

// Redraws just when the clamped offsets really changed, so the wheel at the end of the content
// causes no drawing.
void scroll_area_by(Control& area, int dx, int dy, int handle) {
    int ox = area.sx, oy = area.sy;
    area.sx += dx;
    area.sy += dy;
    clamp_scroll(area);
    if (area.sx != ox || area.sy != oy) draw_area(handle);
}

// A press on a slider: pages on the track, drags the thumb.
void slider_press(Control& slider) {
    Control* area = ctl(slider.owner);
    if (!area || slider.active < 0) return;
    bool vertical = slider.kind == VSLIDER;
    int view = vertical ? area->y2 - area->y1 : area->x2 - area->x1;
    int content = vertical ? area->content_h : area->content_w;
    if (content <= view) return;
    int track = vertical ? slider.y2 - slider.y1 + 1 : slider.x2 - slider.x1 + 1;
    int start_mouse = vertical ? M_YPOS : M_XPOS;
    int start_pos = vertical ? area->sy : area->sx;
    int handle = slider.owner;
    // Works out each position from where the press began, not from the last step, so rounding does
    // not add up. With a content of 800 on a track of 100, moving the mouse by 10 scrolls by 80.
    // The position follows the movement alone: a press without movement scrolls nothing.
    while (M_LEFT) {
        int mouse = vertical ? M_YPOS : M_XPOS;
        long long pos = start_pos + static_cast<long long>(mouse - start_mouse) * content / track;
        if (vertical)
            area->sy = static_cast<int>(pos);
        else
            area->sx = static_cast<int>(pos);
        clamp_scroll(*area);
        draw_area(handle);
        Event e{};
        bool dry = false;
        if (!take_event(e, -1, &dry) && dry) break;
    }
}

// The code of the button that Enter or Esc stands for in the sheet (0: none): Enter the "OK"
// button, else "Ja"; Esc the break button, else "Abbrechen".
// The code of a key the sheet was given with Add_Key_to_PS, 0 when it has none.
int sheet_key_code(int sheet, int key) {
    // If the same key was added twice, the one added first answers.
    for (const Control& c : sh().controls)
        if (c.alive && c.sheet == sheet && c.kind == KEY && c.alt_value == key) return c.code;
    return 0;
}

int key_button_code(int sheet, int key) {
    // A key added to the sheet goes first, so it can give Enter or Esc a meaning of its own.
    if (int code = sheet_key_code(sheet, key)) return code;
    if (key != KEY_ESC && key != KEY_ENTER) return 0;
    const char* first = key == KEY_ESC ? SYMBOLIC_BREAK_RASTER->label : SYMBOLIC_OK_RASTER->label;
    const char* second = key == KEY_ESC ? "Abbrechen" : "Ja";
    // The labels form the outer loop, so the first label wins over the second wherever the buttons
    // stand. Greyed buttons are passed over.
    for (const char* label : {first, second})
        for (const Control& c : sh().controls)
            if (c.alive && c.sheet == sheet && c.kind == BUTTON && c.active > 0 &&
                c.label == label)
                return c.code;
    return 0;
}

} // namespace

// Forgets sheets and controls without putting the screen back, unlike Exit_Prop_Sheets, which
// takes each sheet down properly.
void sheets_shutdown() {
    Sheets& s = sh();
    s.stack.clear();
    s.controls.clear();
    s.next_noframe = false;
}

} // namespace win

using namespace win;

// With a null handler the help buttons call Helpview instead.
void win_set_help_handler(void (*handler)(const char* topic)) {
    g_help_handler = handler;
}

void Init_Prop_Sheets() {
    ensure_init();
}

void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2) {
    Sheets& s = sh();
    s.base_x1 = x1;
    s.base_y1 = y1;
    s.base_x2 = x2;
    s.base_y2 = y2;
    s.base_set = true;
}

void Set_NoFrameFlag_to_Next_PropSheet() {
    sh().next_noframe = true;
}

// Moves the rectangle onto the screen, keeps its size and returns 1 if it had to move. On a screen
// 800 wide, 700..850 becomes 649..799.
int Check_Prop_Sheet_Frames(int* x1, int* y1, int* x2, int* y2) {
    if (!x1 || !y1 || !x2 || !y2) return 0;
    ensure_init();
    int w = *x2 - *x1, h = *y2 - *y1, dx = 0, dy = 0;
    if (*x2 > NPIXEL_X - 1) dx = NPIXEL_X - 1 - *x2;
    // Checked after the right edge and against the shift already found, so the left edge wins: a
    // sheet wider than the screen starts at 0 and hangs over on the right.
    if (*x1 + dx < 0) dx = -*x1;
    if (*y2 > NPIXEL_Y - 1) dy = NPIXEL_Y - 1 - *y2;
    if (*y1 + dy < 0) dy = -*y1;
    *x1 += dx;
    *y1 += dy;
    *x2 = *x1 + w;
    *y2 = *y1 + h;
    return dx || dy ? 1 : 0;
}

// Makes the new sheet the current one, to which the Add functions then attach, and returns its
// depth, 1 for the lowest. The background is painted at once; present() follows in
// Activate_Prop_Sheet.
int Define_Prop_Sheet(int x1, int y1, int x2, int y2, int frame, int title_bar, const char* title,
                      int, int) {
    ensure_init();
    // Keys typed before the sheet appeared were meant for what had the focus then.
    win_discard_typed_keys();
    Sheets& s = sh();
    // After the title come saved, over_white_screen and dx; dy keeps its default.
    Sheet sheet{x1, y1, x2, y2, frame != 0 && !s.next_noframe, title_bar != 0, title ? title : "",
                0,  0,  0};
    s.next_noframe = false;
    // A sheet over the whole screen before anything was drawn (the program's main sheet) keeps
    // nothing: the white screen under it is drawn again when it goes.
    State& screen = st();
    if (x1 <= 0 && y1 <= 0 && x2 >= screen.width - 1 && y2 >= screen.height - 1 && !screen.drawn)
        sheet.over_white_screen = true;
    else
        sheet.saved = Save_Screen_Rectangle(x1, y1, x2, y2);
    s.stack.push_back(sheet);
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    // The caller's clip rectangle might cut the sheet, so the whole screen is opened for drawing
    // and the old clip is set again at the end.
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    fill_rect_rgb(x1, y1, x2, y2, bg());
    if (sheet.frame) raised(x1, y1, x2, y2, false);
    if (sheet.title_bar) {
        fill_rect_rgb(x1 + 3, y1 + 3, x2 - 3, y1 + 20, 0x0A246A);
        Pop_RFont(4096);
        // Converted for drawing only. The sheet keeps the title in the caller's bytes, and
        // win_sheet_title returns those.
        draw_text_rgb(x1 + 8, y1 + 16, cp437::from_utf8(cp437::cp1252_to_utf8(sheet.title)).c_str(),
                      -1, 0xFFFFFF);
        Push_RFont();
    }
    pxView(cx1, cy1, cx2, cy2);
    return static_cast<int>(s.stack.size());
}

// To be called once the controls are added, as most Add functions draw nothing themselves. Without
// a sheet it does nothing.
void Activate_Prop_Sheet() {
    int sheet = current_sheet();
    if (sheet < 0) return;
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    draw_controls(sheet);
    pxView(cx1, cy1, cx2, cy2);
    present();
}

// Takes down the top sheet with its controls. Sheets have to go in reverse order of opening, since
// each one's saved rectangle shows the screen as it was with the sheets below.
void Undefine_Prop_Sheet() {
    Sheets& s = sh();
    if (s.stack.empty()) return;
    int sheet = current_sheet();
    for (Control& c : s.controls)
        if (c.sheet == sheet) c.alive = false;
    // Slots are taken off the end only. Erasing one in the middle would shift the later ones and
    // change the handles their owners hold. A freed handle can be given out again to a later
    // control.
    while (!s.controls.empty() && !s.controls.back().alive)
        s.controls.pop_back();
    if (s.stack.back().over_white_screen) {
        int cx1, cy1, cx2, cy2;
        pxQVwp(&cx1, &cy1, &cx2, &cy2);
        pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
        fill_rect_rgb(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1, 0xFFFFFF);
        pxView(cx1, cy1, cx2, cy2);
    } else {
        Restore_Screen_Rectangle(s.stack.back().saved);
    }
    // Last, because the restoring above still reads the entry.
    s.stack.pop_back();
    present();
}

int win_sheet_depth() {
    return static_cast<int>(sh().stack.size());
}

// Depth counts from 1 at the bottom; outside the stack the result is empty.
std::string win_sheet_title(int depth) {
    const Sheets& s = sh();
    if (depth < 1 || depth > static_cast<int>(s.stack.size())) return {};
    return s.stack[depth - 1].title;
}

// Either pointer may be null. Without a sheet both results are 0.
void Prop_Sheet_Displacement(int* dx, int* dy) {
    int sheet = current_sheet();
    if (dx) *dx = sheet >= 0 ? sh().stack[sheet].dx : 0;
    if (dy) *dy = sheet >= 0 ? sh().stack[sheet].dy : 0;
}
void Inquire_Prop_Sheet_Displacement(int* dx, int* dy) {
    Prop_Sheet_Displacement(dx, dy);
}

// Without a raster the button is 35 by 22 with no label. The corners are inclusive, so at x = 100
// it covers 100 to 134. The returned handle serves all later calls for this button.
int Add_Single_Button_to_PS(int x, int y, int, int code, int, const PsRaster* raster, int) {
    Control c(BUTTON);
    int w = raster ? raster->width : 35, h = raster ? raster->height : 22;
    c.x1 = x;
    c.y1 = y;
    c.x2 = x + w - 1;
    c.y2 = y + h - 1;
    c.code = code;
    c.label = raster && raster->label ? raster->label : "";
    return add(std::move(c));
}

// Sizes below 1 count as 1, which keeps the right edge from falling left of x.
int Add_Sized_Button_to_PS(int x, int y, int code, int width, int height, const char* label) {
    Control c(BUTTON);
    c.x1 = x;
    c.y1 = y;
    c.x2 = x + std::max(width, 1) - 1;
    c.y2 = y + std::max(height, 1) - 1;
    c.code = code;
    c.label = label ? label : "";
    return add(std::move(c));
}

// 45 by 22 pixels. A click flips *value between 0 and 1 before the code is returned.
int Add_Logical_Button_to_PS(int x, int y, int code, int* value) {
    Control c(LOGICAL);
    c.x1 = x;
    c.y1 = y;
    c.x2 = x + 44;
    c.y2 = y + 21;
    c.code = code;
    c.value = value;
    return add(std::move(c));
}

// Has no code: a click opens the topic inside the event loop, which then goes on.
int Add_Help_to_PS(int x, int y, int, int, int, const char* topic) {
    Control c(HELP);
    c.x1 = x;
    c.y1 = y;
    c.x2 = x + 21;
    c.y2 = y + 21;
    c.label = "?";
    c.topic = topic ? topic : "";
    return add(std::move(c));
}

// The order counts: the background under the tabs must be on the screen before this call, and the
// tabs must not be, because the strip is copied now and put back under every tab drawn later. The
// first member starts out selected.
int Add_Register_to_PS(int x1, int y1, int x2, int y2, int tab_bottom) {
    Control c(REGISTER);
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.tab_bottom = tab_bottom;
    c.selected = 1;
    // The sheet's owner has drawn what lies under the tabs (their faces) by now.
    c.strip = keep_rectangle(x1, y1, x2, tab_bottom - 1);
    return add(std::move(c));
}

// Members are numbered in the order they are added, and that number is what
// Set_Selected_Register_Member expects. Height and place come from the register; the caller gives
// the horizontal range. Returns 0 if reg is not a register.
int Add_Member_to_Register(int reg, int x1, int x2, int, int code, const char* text) {
    Control* r = ctl(reg);
    if (!r || r->kind != REGISTER) return 0;
    Control c(MEMBER);
    c.x1 = x1;
    c.x2 = x2;
    c.y1 = r->y1;
    c.y2 = r->tab_bottom;
    c.code = code;
    c.owner = reg;
    c.label = text ? text : "";
    int handle = add(std::move(c));
    r = ctl(reg); // the vector may have moved
    r->strings.push_back({"", handle});
    return handle;
}

// Neither redraws nor checks the number; the tabs show the change at their next drawing.
void Set_Selected_Register_Member(int reg, int member) {
    Control* r = ctl(reg);
    if (!r || r->kind != REGISTER) return;
    r->selected = member;
}

// Draws nothing and catches clicks and keys no other control takes. The corners may come in any
// order, since inside() needs them sorted.
int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int, int code) {
    Control c(ESCAPE);
    c.x1 = std::min(x1, x2);
    c.y1 = std::min(y1, y2);
    c.x2 = std::max(x1, x2);
    c.y2 = std::max(y1, y2);
    c.code = code;
    return add(std::move(c));
}

// 0 means either no sheet or no such key.
int win_sheet_key_code(int key) {
    const int sheet = current_sheet();
    return sheet < 0 ? 0 : sheet_key_code(sheet, key);
}

void Add_Key_to_PS(int key, int code) {
    Control c(KEY);
    // Never under the mouse: x1 right of x2.
    c.x1 = 1;
    c.x2 = 0;
    c.alt_value = key;
    c.code = code;
    add(std::move(c));
}

// With this on, moving the mouse inside the area already ends Edit_Prop_Sheet with the area's
// code.
void Set_Escape_Area_to_MouseMoveEvent(int handle, int on) {
    if (Control* c = ctl(handle)) c->mouse_move = on != 0;
}

// Eight pixels per character plus 18: 10 characters give x2 = x + 98. Fewer than 4 characters
// count as 4. Fill_Stringlist_of_PS may widen it further.
int Add_Stringlist_to_PS(int x, int y, int, int code, int, int chars, int, int* selected) {
    Control c(STRINGLIST);
    c.x1 = x;
    c.y1 = y;
    c.x2 = x + std::max(chars, 4) * 8 + 18;
    c.y2 = y + 18;
    c.code = code;
    c.value = selected;
    return add(std::move(c));
}

// Entries get indexes from 0 in the order of the calls, and these are what ends up in the caller's
// variable. Beyond 1000 entries further ones are dropped.
void Fill_Stringlist_of_PS(int list, const char* text, int colour) {
    Control* c = ctl(list);
    if (!c || c->kind != STRINGLIST || c->strings.size() >= 1000) return;
    c->strings.push_back({text ? text : "", colour});
    Pop_RFont(4096);
    int w = pxQTxX(text, -1) + 26;
    Push_RFont();
    // The field grows to the right to fit its longest entry and does not shrink: a text of 120
    // pixels needs 146. Fill the list before the sheet is drawn, as nothing is redrawn here.
    if (c->x2 - c->x1 < w) c->x2 = c->x1 + w;
}

void Add_SingleStep_to_Stringlist(int) {}

// The visible length is held between 1 and 511. At 7 pixels per character plus 6, a field of 20
// ends at x + 146. It does not scroll until Set_Text_Button_to_ScrollMode raises the total.
int Add_Text_to_PS(int x, int y, int shown, int, int code, char* text) {
    Control c(TEXT);
    c.x1 = x;
    c.y1 = y;
    c.shown = std::clamp(shown, 1, 511);
    c.total = c.shown;
    c.x2 = x + c.shown * 7 + 6;
    c.y2 = y + 18;
    c.code = code;
    c.text = text;
    return add(std::move(c));
}

// Held between the visible length and 4095, so total is not below shown.
void Set_Text_Button_to_ScrollMode(int handle, int total_length) {
    if (Control* c = ctl(handle)) c->total = std::clamp(total_length, c->shown, 4095);
}

// A negative state greys the control, anything else enables it. It is redrawn at once if the state
// changed and its sheet is on top; a lower sheet would be painted over the upper one. Scrollable
// areas are left to win_redraw_scrollable_area.
void Change_Activity_PS(int handle, int state) {
    Control* c = ctl(handle);
    if (!c) return;
    int old = c->active;
    c->active = state >= 0 ? 1 : -1;
    if (old != c->active && c->kind != SCROLL && c->sheet == current_sheet()) draw_control(handle);
}

void Change_Action_State_PS(int handle, int state) {
    if (Control* c = ctl(handle)) c->action = state;
}
// Takes effect at the next drawing of the button.
void Reset_Button_Frame(int handle) {
    if (Control* c = ctl(handle)) c->framed = false;
}
void Snap_Colored_Layout_of_Single_Button(int) {}
void Set_Button_Picture_PS(int handle, const char* file) {
    if (Control* c = ctl(handle)) c->picture = file ? file : "";
}
void Set_Comment_to_Button_PS(int handle, const char* comment) {
    if (Control* c = ctl(handle)) c->comment = comment ? comment : "";
}
void Move_Mouse_Cursor_to_Button_of_PS(int handle) {
    if (Control* c = ctl(handle)) msStCu((c->x1 + c->x2) / 2, (c->y1 + c->y2) / 2);
}
void Set_Windows_OK_Button(int) {}
void Set_Windows_Break_Button(int) {}

// Any of the pointers may be null. Returns 0, with the outputs untouched, if the handle is
// unknown.
int win_control_rect(int handle, int* x1, int* y1, int* x2, int* y2) {
    Control* c = ctl(handle);
    if (!c) return 0;
    if (x1) *x1 = c->x1;
    if (y1) *y1 = c->y1;
    if (x2) *x2 = c->x2;
    if (y2) *y2 = c->y2;
    return 1;
}

// 1 for usable, -1 for greyed, 0 if there is no such control.
int win_control_active(int handle) {
    Control* c = ctl(handle);
    return c ? c->active : 0;
}

// ---- scrollable areas ----

int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int, int, int, int, ScrollDrawFn draw,
                              void* user, int) {
    // The content size starts at 0, which pins the offsets to 0.
    // Resize_Origin_of_Scrollable_Area_PS must therefore come before Set_Scrollable_Area_PS, or
    // the position is lost in the clamping.
    Control c(SCROLL);
    c.x1 = std::min(x1, x2);
    c.y1 = std::min(y1, y2);
    c.x2 = std::max(x1, x2);
    c.y2 = std::max(y1, y2);
    c.draw = draw;
    c.user = user;
    return add(std::move(c));
}

// Puts a bar 16 pixels wide directly outside the area's right or lower edge, so the caller has to
// leave that room. Returns 0 if the handle is not a scrollable area.
static int add_slider(int area, bool vertical) {
    Control* a = ctl(area);
    if (!a || a->kind != SCROLL) return 0;
    Control c(vertical ? VSLIDER : HSLIDER);
    if (vertical) {
        c.x1 = a->x2 + 1;
        c.x2 = a->x2 + 16;
        c.y1 = a->y1;
        c.y2 = a->y2;
    } else {
        c.x1 = a->x1;
        c.x2 = a->x2;
        c.y1 = a->y2 + 1;
        c.y2 = a->y2 + 16;
    }
    c.owner = area;
    int handle = add(std::move(c));
    // add() may have moved the vector, so the area is looked up again before it learns its slider.
    a = ctl(area);
    (vertical ? a->vslider : a->hslider) = handle;
    return handle;
}

int Add_VSlider_to_Scrollable_Area(int area, int, int, int, int) {
    return add_slider(area, true);
}
int Add_HSlider_to_Scrollable_Area(int area, int, int, int, int) {
    return add_slider(area, false);
}
void Set_VSlider_Speed(int, double, double) {}
void Set_HSlider_Speed(int, double, double) {}

// Sizes below 0 count as 0. A smaller content can pull the scroll position back; the screen is not
// redrawn.
void Resize_Origin_of_Scrollable_Area_PS(int area, int width, int height) {
    Control* c = ctl(area);
    if (!c || c->kind != SCROLL) return;
    c->content_w = std::max(0, width);
    c->content_h = std::max(0, height);
    clamp_scroll(*c);
}

// Positions past the end are clamped, not refused. The caller redraws the area.
void Set_Scrollable_Area_PS(int area, int x, int y) {
    Control* c = ctl(area);
    if (!c || c->kind != SCROLL) return;
    c->sx = x;
    c->sy = y;
    clamp_scroll(*c);
}

void Inquire_Scrollable_Area_PS(int area, int* x, int* y) {
    Control* c = ctl(area);
    if (x) *x = c && c->kind == SCROLL ? c->sx : 0;
    if (y) *y = c && c->kind == SCROLL ? c->sy : 0;
}

void Set_Scrollable_Area_PS_Frameflag(int area, int flag) {
    if (Control* c = ctl(area)) c->frame = flag;
}

// Takes the corners as they are, so they must already be ordered. The sliders are moved along by
// the same rules as in add_slider; drawing is left to the caller.
void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int, int, int, int) {
    Control* c = ctl(area);
    if (!c || c->kind != SCROLL) return;
    c->x1 = x1;
    c->y1 = y1;
    c->x2 = x2;
    c->y2 = y2;
    clamp_scroll(*c);
    for (int s : {c->vslider, c->hslider})
        if (Control* sl = ctl(s)) {
            Control* a = ctl(area);
            if (sl->kind == VSLIDER) {
                sl->x1 = a->x2 + 1;
                sl->x2 = a->x2 + 16;
                sl->y1 = a->y1;
                sl->y2 = a->y2;
            } else {
                sl->x1 = a->x1;
                sl->x2 = a->x2;
                sl->y1 = a->y2 + 1;
                sl->y2 = a->y2 + 16;
            }
        }
}

// Repaints contents, frame and sliders without calling present().
void win_redraw_scrollable_area(int area) {
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    draw_area(area);
    pxView(cx1, cy1, cx2, cy2);
}

// ---- the sheet's event loop ----

int Edit_Prop_Sheet() {
    // Returns the code of the control or key that was used, -1 once the window is to close, and 0
    // without a sheet, when the input has run dry or when nothing was waiting in an until_idle
    // call. The sheet stays open, so the caller handles the code and calls again, or undefines the
    // sheet.
    ensure_init();
    Sheets& s = sh();
    int sheet = current_sheet();
    if (sheet < 0) return 0;
    State& state = st();
    // Asked for once: after work that stopped for the user, the sheet hands back control when
    // what came meanwhile has been taken.
    const bool until_idle = state.return_when_idle;
    state.return_when_idle = false;
    // Queued codes come before any real input, one per call.
    if (!state.sheet_codes.empty()) {
        int code = state.sheet_codes.front();
        state.sheet_codes.pop_front();
        return code;
    }
    // A key left pending by the caller (a short key without a target) belongs to the sheet now.
    while (!state.keys.empty()) {
        // Keys that mean nothing to the sheet are dropped here until one matches.
        int key = getkey();
        if (int code = key_button_code(sheet, key)) return code;
    }
    // Work for the user's quiet moments: tried once per quiet moment (after the user's last
    // event), while the work says some is left.
    bool idle_left = state.idle_work != nullptr;
    // -1 stands for no quiet moment tried yet.
    long long idle_tried_after = -1;
    for (;;) {
        // Tested on every pass, so a close asked for during the periodic function or the idle work
        // also ends the loop.
        if (state.close_requested) return -1;
        Event e{};
        bool dry = false;
        // With a periodic function the wait wakes every 100 ms to call it.
        if (g_sometimes && win_ticks_ms() >= g_sometimes_next) {
            // The next due time is set before the call, so an event loop run from inside the
            // function does not call it again at once.
            g_sometimes_next = win_ticks_ms() + 100;
            g_sometimes();
        }
        int timeout = until_idle ? 0 : g_sometimes ? 100 : -1;
        if (idle_left && state.idle_work && !until_idle &&
            idle_tried_after != state.last_input_ms) {
            const long long quiet = win_ticks_ms() - state.last_input_ms;
            if (quiet >= state.idle_after_ms) {
                idle_tried_after = state.last_input_ms;
                // The answer says whether work is left. Going back to the top looks at the close
                // request again before waiting.
                idle_left = state.idle_work();
                continue;
            }
            // Sleeps no longer than until the quiet moment begins. With 500 ms required and 200
            // passed, 300 remain; the periodic function cuts that to 100.
            const int rest = static_cast<int>(state.idle_after_ms - quiet);
            timeout = timeout < 0 ? rest : std::min(timeout, rest);
        }
        if (!take_event(e, timeout, &dry)) {
            // A plain timeout is no result; the loop goes round to look at the periodic function
            // and the idle work.
            if (dry || until_idle) return 0;
            continue;
        }
        int mx = M_XPOS, my = M_YPOS;
        // Topmost control first: the last one added lies on top.
        auto hit = [&](auto pred) -> int {
            for (int i = static_cast<int>(s.controls.size()) - 1; i >= 0; --i) {
                Control& c = s.controls[i];
                if (c.alive && c.sheet == sheet && inside(c, mx, my) && pred(c)) return i + 1;
            }
            return 0;
        };
        switch (e.kind) {
        case Event::MOVE: {
            int h = hit(
                [](const Control& c) { return c.kind == ESCAPE && c.mouse_move && c.active > 0; });
            if (h) return ctl(h)->code;
            break;
        }
        case Event::CLOSE:
            // A close that did not set the flag leaves the sheet running.
            if (state.close_requested) return -1;
            break;
        case Event::WHEEL: {
            // A greyed area (a hidden page of a register) takes no wheel.
            int h = hit([](const Control& c) { return c.kind == SCROLL && c.active >= 0; });
            Control* a = ctl(h);
            if (a && a->vslider) {
                Control* v = ctl(a->vslider);
                // Positive wheel steps move towards the top: a step of 1 scrolls by -30. Without
                // an active vertical slider the area stays put.
                if (v && v->active > 0) scroll_area_by(*a, 0, -M_SCROLL * 30, h);
            }
            // Cleared even if nothing scrolled, so old steps are not added to the next turn.
            M_SCROLL = 0;
            break;
        }
        case Event::KEY: {
            // A key of the sheet's own acts wherever the mouse is.
            if (int code = sheet_key_code(sheet, hitkey())) {
                getkey();
                return code;
            }
            // Over an escape area the key goes to its owner first (short keys of the widget
            // layer); what it leaves pending comes back to the sheet on the next call.
            int h = hit([](const Control& c) { return c.kind == ESCAPE && c.active > 0; });
            if (h) return ctl(h)->code;
            if (int code = key_button_code(sheet, getkey())) return code;
            break;
        }
        case Event::PRESS: {
            // Buttons other than the first mean something to escape areas alone.
            if (e.a != 1) {
                int h = hit([](const Control& c) { return c.kind == ESCAPE && c.active > 0; });
                if (h) return ctl(h)->code;
                break;
            }
            // Controls lie above escape areas, which only catch what no control takes.
            int h = hit([](const Control& c) {
                // Greyed controls are found here too. They swallow the click at the test further
                // below, so it does not reach an escape area under them.
                return c.kind != REGISTER && c.kind != SCROLL && c.kind != ESCAPE;
            });
            // Greyed escape areas (hidden pages lying over the shown one) let the click through.
            if (!h) h = hit([](const Control& c) { return c.kind == ESCAPE && c.active >= 0; });
            Control* c = ctl(h);
            const Sheet& here = s.stack[sheet];
            // Applies when the click hit no control and lies outside the sheet's rectangle. The
            // control named must belong to this sheet, so a sheet opened on top is not closed by
            // the setting of the one below.
            if (!c && g_click_outside &&
                (mx < here.x1 || mx > here.x2 || my < here.y1 || my > here.y2)) {
                Control* e = ctl(g_click_outside);
                if (e && e->sheet == sheet) return e->code;
            }
            if (!c || c->active < 0) break;
            switch (c->kind) {
            case BUTTON: {
                // The button counts on release, not on press: letting go outside it cancels the
                // click. It is redrawn first, so it no longer looks pressed when the caller takes
                // over.
                raised(c->x1, c->y1, c->x2, c->y2, true);
                wait_release();
                draw_control(h);
                c = ctl(h);
                if (c && inside(*c, M_XPOS, M_YPOS)) return c->code;
                break;
            }
            case HELP: {
                // Copied because the help call may open a sheet of its own, and adding its
                // controls can move the vector c points into.
                std::string topic = c->topic;
                wait_release();
                if (g_help_handler)
                    g_help_handler(topic.c_str());
                else
                    Helpview(topic.c_str());
                break;
            }
            case LOGICAL:
                wait_release();
                if (c->value) *c->value = *c->value ? 0 : 1;
                draw_control(h);
                return c->code;
            case MEMBER: {
                Control* reg = ctl(c->owner);
                if (reg) {
                    // Turns the clicked handle into the member number, counted from 1.
                    for (std::size_t k = 0; k < reg->strings.size(); ++k)
                        if (reg->strings[k].second == h) reg->selected = static_cast<int>(k) + 1;
                }
                const int owner = c->owner;
                wait_release();
                // Only the tabs change, each drawn again in its own state on the strip kept
                // under them; the page under them is the caller's to build anew.
                if (Control* tabs = ctl(owner)) {
                    std::vector<int> members;
                    for (const auto& member : tabs->strings)
                        members.push_back(member.second);
                    for (int member : members)
                        draw_control(member);
                } else {
                    draw_controls(sheet);
                }
                return ctl(h)->code;
            }
            case STRINGLIST: {
                wait_release();
                int chosen = string_list_popup(*c);
                c = ctl(h);
                // Without a choice the caller's value stays as it was and the loop goes on.
                if (chosen >= 0 && c->value) *c->value = chosen;
                draw_control(h);
                if (chosen >= 0) return c->code;
                break;
            }
            case TEXT: {
                wait_release();
                if (c->text) {
                    // The scroll mode has to be set just before the edit call it is meant for. The
                    // code is returned after every edit, whether or not the text changed.
                    if (c->total > c->shown) Set_Short_Edit_Text_Scrollmode(c->total);
                    Short_Edit_Text(c->x1, c->y1, c->text, c->shown, 0);
                }
                draw_control(h);
                return ctl(h)->code;
            }
            case FLOAT: {
                wait_release();
                if (c->number) {
                    // In the arrow strip the upper half adds a step and the lower half subtracts
                    // one, held within the limits: 9.8 with a step of 0.5 and a maximum of 10
                    // becomes 10. A click elsewhere in the field opens the editor.
                    if (c->stepping && mx >= c->x2 - 10) {
                        double v =
                            *c->number + (my < (c->y1 + c->y2) / 2 ? c->step_size : -c->step_size);
                        *c->number = std::clamp(v, c->step_min, c->step_max);
                    } else {
                        Short_Edit_Float(c->x1, c->y1, c->format.c_str(), c->number);
                    }
                }
                draw_control(h);
                return ctl(h)->code;
            }
            case ALTERNATIVE: {
                wait_release();
                if (c->value) *c->value = c->alt_value;
                int code = c->code;
                // All alternative buttons of the sheet are drawn again, because the one that
                // shared the variable and was set before has to lose its dot.
                for (std::size_t i = 0; i < s.controls.size(); ++i)
                    if (s.controls[i].alive && s.controls[i].kind == ALTERNATIVE &&
                        s.controls[i].sheet == sheet)
                        draw_control(static_cast<int>(i) + 1);
                return code;
            }
            case VSLIDER:
            case HSLIDER:
                slider_press(*c);
                break;
            case ESCAPE:
                return c->code;
            default:
                break;
            }
            break;
        }
        default:
            break;
        }
    }
}

// ---- further controls of the dialog library ----

int Add_Float_to_PS(int x, int y, int chars, const char* format, int, int code, double* value) {
    // Between 1 and 60 characters, 8 pixels each plus 16. A missing or empty format becomes "%g".
    Control c(FLOAT);
    c.x1 = x;
    c.y1 = y;
    c.x2 = x + std::clamp(chars, 1, 60) * 8 + 16;
    c.y2 = y + 18;
    c.code = code;
    c.format = format && *format ? format : "%g";
    c.number = value;
    return add(std::move(c));
}

void Add_SingleStep_to_Float(int field, double minimum, double step, double maximum) {
    Control* c = ctl(field);
    if (!c || c->kind != FLOAT) return;
    c->stepping = true;
    // Sorted here because std::clamp needs the lower bound first. The limits apply to clicks on
    // the arrows; the present value is not touched.
    c->step_min = std::min(minimum, maximum);
    c->step_max = std::max(minimum, maximum);
    c->step_size = step;
}

// Buttons form a group by sharing the same selected variable, each with a value of its own.
int Add_Alternativ_Button_to_PS(int x, int y, int code, int, int value, int* selected) {
    Control c(ALTERNATIVE);
    c.x1 = x;
    c.y1 = y;
    c.x2 = x + 13;
    c.y2 = y + 13;
    c.code = code;
    c.alt_value = value;
    c.value = selected;
    return add(std::move(c));
}

// y is the baseline of the text, so the click zone reaches from 12 pixels above it to 3 below. The
// zone grows but does not shrink if a shorter text is set later.
void Add_Aligned_Connected_Text_to_Button_of_PS(int button, int x, int y, const char* text) {
    Control* c = ctl(button);
    if (!c) return;
    c->label = text ? text : "";
    c->label_x = x;
    c->label_y = y;
    Pop_RFont(4096);
    int w = pxQTxX(c->label.c_str(), -1);
    Push_RFont();
    // The text belongs to the button's click zone.
    c->x2 = std::max(c->x2, x + w);
    c->y1 = std::min(c->y1, y - 12);
    c->y2 = std::max(c->y2, y + 3);
}

// 1 only for a usable control on the top sheet; those of covered sheets count as inactive.
int ActivState_of_Button_PS(int handle) {
    Control* c = ctl(handle);
    if (!c) return 0;
    return c->sheet == current_sheet() && c->active > 0 ? 1 : 0;
}

void Set_ClickOutsideEvent_to_PS(int escape_handle) {
    g_click_outside = escape_handle;
}

// Goes from the top down, so each sheet uncovers the one below and the screen ends as it was
// before the first.
void Exit_Prop_Sheets() {
    while (!sh().stack.empty())
        Undefine_Prop_Sheet();
    g_click_outside = 0;
}

// Null switches the calls off. A due time of 0 makes the first call come on the next pass of the
// event loop.
void Set_CallSometimesFunc_to_PS(void (*function)()) {
    g_sometimes = function;
    g_sometimes_next = 0;
}
