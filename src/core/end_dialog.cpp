// The end dialog of the interactive program.
#include "core/end_dialog.h"

#include "platform/window/window.h"

namespace {

constexpr int CODE_OK = 1;
constexpr int CODE_ANSWER = 2;
constexpr int CODE_CANCEL = 3;

} // namespace

void end_dialog_positions(int* ok_x, int* ok_y, int* answer_x, int* answer_y, int* cancel_x,
                          int* cancel_y) {
    const int x = NPIXEL_X / 2, y = NPIXEL_Y / 2;
    *ok_x = x + 70;
    *ok_y = y + 29;
    *answer_x = x + 53;
    *answer_y = y;
    *cancel_x = x - 94;
    *cancel_y = y + 29;
}

int run_end_dialog() {
    const int x = NPIXEL_X / 2, y = NPIXEL_Y / 2;
    int ok_x, ok_y, answer_x, answer_y, cancel_x, cancel_y;
    end_dialog_positions(&ok_x, &ok_y, &answer_x, &answer_y, &cancel_x, &cancel_y);
    int answer = END_SAVE;
    Define_Prop_Sheet(x - 115, y - 57, x + 114, y + 57, 1, 1, "BEARBEITUNG BEENDEN", 4, 1);
    Draw_Funny_Text_to_PS(x - 25, y + 9, "speichern", 0, 2);
    Draw_Funny_Text_to_PS(x - 82, y - 7, "Bearbeitungszustand", 0, 2);
    Add_Single_Button_to_PS(ok_x, ok_y, 0, CODE_OK, 0, SYMBOLIC_OK_RASTER, 0);
    Add_Help_to_PS(x - 11, y + 30, 0, 0, 0, "FINISH_BTN_000");
    Add_Single_Button_to_PS(cancel_x, cancel_y, 0, CODE_CANCEL, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Logical_Button_to_PS(answer_x, answer_y, CODE_ANSWER, &answer);
    msStCu(x + 78, y + 37);
    Activate_Prop_Sheet();
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == CODE_OK) break;
        // A closed window or a script with nothing more to say must not hang the program: both
        // leave the position as it is, like cancel.
        if (code == CODE_CANCEL || code == -1 || code == 0) {
            Undefine_Prop_Sheet();
            return END_CANCELLED;
        }
    }
    Undefine_Prop_Sheet();
    return answer ? END_SAVE : END_DO_NOT_SAVE;
}
