#include "pages/print_settings_frame.h"

#include "platform/window/window.h"

void place_remembered_sheet(RememberedSheetPlace& place, int left, int top, int width, int height,
                            int* x1, int* y1, int* x2, int* y2) {
    if (place.cx < 0) {
        place.cx = NPIXEL_X / 2;
        place.cy = NPIXEL_Y / 2;
    }
    *x1 = place.cx - left;
    *y1 = place.cy - top;
    *x2 = *x1 + width - 1;
    *y2 = *y1 + height - 1;
    Check_Prop_Sheet_Frames(x1, y1, x2, y2);
    place.cx = *x1 + left;
    place.cy = *y1 + top;
}
