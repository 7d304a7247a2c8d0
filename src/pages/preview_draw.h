// The to-scale elevation of the connection on the layout page: rafter, collar beam, side timbers
// or side plates, and every placed fastener of the last layout as a symbol.
#pragma once

// What the layout page hands to the preview box.
struct PreviewBoxData {
    int layout_code = 0; // code of the last layout run, 0 = valid
    int background = 0;  // the page's background colour
};

// Drawing callbacks of the preview box (screen pixels of the box; user: PreviewBoxData). Without
// user data, or when the box or the members are too small to draw, nothing is drawn. Fasteners
// are drawn only when the layout code is 0. Both leave the input untouched and draw the same on
// every paint.
void draw_tongs_preview(int x1, int y1, int x2, int y2, void* user);
void draw_side_member_preview(int x1, int y1, int x2, int y2, void* user);

// The symbol state of one drawing: whether the next nail, screw or staple shows its head side.
struct FastenerSymbolState {
    int head_side = 0;
};
// One fastener of the current type at the world point (cm); index: its place in its group.
void draw_fastener_symbol(FastenerSymbolState& state, int anchorage_case, int index, double x,
                          double y);
// The penetration case of the current nail, screw or staple for the preview's members (shear
// planes: 2 for tongs, 1 for one-sided tongs and side members); -1 for the other kinds.
int preview_anchorage_case(int shear_planes);
