#include "widgets/tool_wait_box.h"

#include "platform/window/window.h"
#include "qellib/qeltools.h"

namespace {

// The screen under the open wait box and the cursor before it: window pixels and the window's
// cursor, given back only by closing the box (not reset).
int g_saved = 0;
int g_previous_cursor = 0;

constexpr int HALF_WIDTH = 130, HALF_HEIGHT = 30;
constexpr int SQUARES = 10, SQUARE_SIZE = 15, SQUARE_STEP = 23, SQUARES_X = -110;

void centre(int* cx, int* cy) {
    *cx = NPIXEL_X / 2;
    *cy = NPIXEL_Y / 2;
}

// Square k: filled in one colour, outlined in another.
void draw_square(int k, int fill, int outline) {
    int cx, cy;
    centre(&cx, &cy);
    int x = cx + SQUARES_X + k * SQUARE_STEP, y = cy;
    pxFgc(fill);
    pxRect(x, y, x + SQUARE_SIZE - 1, y + SQUARE_SIZE - 1);
    pxFgc(outline);
    pxFrame(x, y, x + SQUARE_SIZE - 1, y + SQUARE_SIZE - 1);
}

int set_cursor(int cursor) {
    return setMouseCursor(cursor);
}

} // namespace

void tool_wait_box_open(const char* wait_text, int text_offset_x) {
    if (g_saved) tool_wait_box_close();
    Init_Grafik_Mode();
    int black = Nearest_RGB_Color(0, 0, 0), white = Nearest_RGB_Color(255, 255, 255);
    int blue = Nearest_RGB_Color(0, 128, 255);
    int cx, cy;
    centre(&cx, &cy);
    int x1, y1, x2, y2;
    pxQVwp(&x1, &y1, &x2, &y2);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    int colour = pxQFgc();
    g_saved =
        Save_Screen_Rectangle(cx - HALF_WIDTH, cy - HALF_HEIGHT, cx + HALF_WIDTH, cy + HALF_HEIGHT);
    pxFgc(white);
    pxRect(cx - HALF_WIDTH, cy - HALF_HEIGHT, cx + HALF_WIDTH, cy + HALF_HEIGHT);
    pxFgc(black);
    pxFrame(cx - HALF_WIDTH, cy - HALF_HEIGHT, cx + HALF_WIDTH, cy + HALF_HEIGHT);
    if (wait_text) {
        Pop_RFont(4096);
        pxText(cx + text_offset_x, cy - 10, wait_text, -1);
        pxText(cx + text_offset_x + 1, cy - 10, wait_text, -1);
        Push_RFont();
    }
    for (int k = 0; k < SQUARES; ++k)
        draw_square(k, white, blue);
    g_previous_cursor = setMouseCursor(6);
    pxFgc(colour);
    pxView(x1, y1, x2, y2);
    pxFlsh();
}

void tool_wait_box_step(int square) {
    if (!g_saved || square < 0 || square >= SQUARES) return;
    int black = Nearest_RGB_Color(0, 0, 0), white = Nearest_RGB_Color(255, 255, 255);
    int blue = Nearest_RGB_Color(0, 128, 255);
    int x1, y1, x2, y2;
    pxQVwp(&x1, &y1, &x2, &y2);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    int colour = pxQFgc();
    draw_square((square + SQUARES - 1) % SQUARES, white, blue);
    draw_square(square, blue, black);
    pxFgc(colour);
    pxView(x1, y1, x2, y2);
    pxFlsh();
}

void tool_wait_box_close() {
    if (!g_saved) return;
    setMouseCursor(g_previous_cursor);
    Restore_Screen_Rectangle(g_saved);
    g_saved = 0;
    pxFlsh();
}

int tool_wait_box_is_open() {
    return g_saved ? 1 : 0;
}

void tool_wait_box_install() {
    ToolWaitHooks hooks;
    hooks.box_open = tool_wait_box_open;
    hooks.box_step = tool_wait_box_step;
    hooks.box_close = tool_wait_box_close;
    hooks.set_cursor = set_cursor;
    tool_set_wait_hooks(hooks);
}
