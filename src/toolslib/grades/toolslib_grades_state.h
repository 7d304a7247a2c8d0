// The state the grade dialogs keep between calls, and their one reset.
//
// | file            | state                                 | why it lives past a call          |
// | --------------- | ------------------------------------- | --------------------------------- |
// | grade_selectors | enable words, click flags, the grade  | sheet items point to them; a free |
// |                 | being edited, the two dialog sheets   | definition dialog stays built     |
// | choice_lists    | the link mode                         | set by the selectors for the list |
// | concrete_grades | the Eurocode 2 factors                | loaded from the annex, then read  |
// | rebar_bars      | counts and place of the bar dialog    | it opens again as it was left     |
#pragma once

void toolslib_grades_state_reset();
