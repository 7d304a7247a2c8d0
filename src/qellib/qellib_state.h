// The state the qellib library keeps between calls, and its one reset.
//
// | file      | state                         | why it lives past a call                       |
// | --------- | ----------------------------- | ---------------------------------------------- |
// | loadpick  | the picked force set          | read once from the tool, then asked row by row |
// | qeltools  | the chosen component, viewer  | returned to the caller; one viewer at a time   |
//
// Not reset: the wait-box hooks (connected once by the widgets), the comparator that
// ptrarr_sort holds only while it sorts, and the end marker written after every export block.
#pragma once

void qellib_state_reset();
