// The state the dialog and sheet tools keep between calls, and their one reset.
//
// | file              | state                                  | why it lives past a call         |
// | ----------------- | -------------------------------------- | -------------------------------- |
// | dialog            | the open dialog levels, their centre,  | dialogs open one in another and  |
// |                   | last pages, requests, switches         | reopen where they were           |
// | field_registries  | shadows, limits, unit factors by level | released when their level closes |
// | builder_state     | flags, colours, indent, last item      | each add call reads the earlier  |
// | builders          | the choice lists handed to the areas   | the items point into them        |
// | hover             | tooltips, hover items, saved screens   | shared by the calls of one page  |
// | table_editor      | the table slots, open menu, icons      | the tables live with their page  |
// | sheetview         | centre, turn, scale of the sheet view  | set once, used by each drawing   |
// | sheet_figures     | the filled polygons the items draw     | the items point to them          |
// | sketch_extras     | the picture menus' cursor offsets      | remembered between two menus     |
// | message_groups    | the hint dialog                        | built once, shown per group      |
// | progress          | the progress and wait boxes            | updated step by step             |
// | hint_reactivation | its click flag and enable words        | the sheet items point to them    |
// | picture_files     | the pictures' folder                   | set once at start-up             |
//
// Not reset: the column arrays noted by the header tables (their owners keep them), the fill
// pattern the window layer points to, and the enable words that are never changed.
#pragma once

void toolslib_sheets_state_reset();
