#include "toolslib/grades/toolslib_grades_state.h"

#include "toolslib/grades/concrete_grades.h"
#include "toolslib/grades/grade_selectors.h"
#include "toolslib/grades/rebar_bars.h"

void toolslib_grades_state_reset() {
    grade_selectors_reset(); // the link mode of the choice lists too
    ec2_factors_reset();
    bar_dialog_reset();
}
