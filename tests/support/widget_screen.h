// Test support: a fresh headless screen with the widget layer as at program start.
#pragma once

#include "platform/window/window.h"
#include "platform/window/window_script.h"
#include "widgets/widgets_state.h"

namespace test_support {

// Closes any window, opens a headless screen, forgets the event script and the user settings
// and returns the whole widget context (areas, tooltip, colours, sketch view, text runs) to its
// start values.
inline void start_headless_widgets(int width = 800, int height = 600) {
    win_shutdown();
    win_set_headless(1);
    win_set_screen_size(width, height);
    Init_Grafik_Mode();
    win_script_clear();
    win_clear_user_strings();
    widgets_state_reset();
}

} // namespace test_support
