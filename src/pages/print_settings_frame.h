// Placing a modal sheet that remembers where the user left it: the sheet's point (left, top) from
// its upper left corner is kept as its centre between runs.
#pragma once

struct RememberedSheetPlace {
    int cx = -1, cy = -1; // -1: not yet placed; the first run takes the screen centre
};

// The sheet's rectangle (width x height pixels) around the remembered point, moved onto the
// screen where needed; the remembered point follows the move.
void place_remembered_sheet(RememberedSheetPlace& place, int left, int top, int width, int height,
                            int* x1, int* y1, int* x2, int* y2);
