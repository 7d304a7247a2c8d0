// The small sheet of "Ende": save the working state or not, or go back to the program.
#pragma once

enum EndDialogAnswer {
    END_SAVE = 1,
    END_DO_NOT_SAVE = 0,
    END_CANCELLED = -1,
};

// Asks "Bearbeitungszustand speichern" with a yes/no button (yes at first), OK, help and
// cancel. OK returns the answer; cancel, a closed window or a script that has run out return
// END_CANCELLED.
int run_end_dialog();

// The screen positions of the sheet's controls (the sheet is centred on the screen), for a
// caller that clicks them (tests).
void end_dialog_positions(int* ok_x, int* ok_y, int* answer_x, int* answer_y, int* cancel_x,
                          int* cancel_y);
