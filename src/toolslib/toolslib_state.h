// The state the tools library (numeric tools, record files, backups) keeps, and its one reset.
//
// | file                | state                        | why it lives past a call              |
// | ------------------- | ---------------------------- | ------------------------------------- |
// | records/record_file | the file read and written    | the rec_* calls of one file follow on |
// | records/backups     | the backup names and hooks   | formed once for the open position     |
//
// Not reset: the last extremes search (numeric) and the version text (tool_version), both
// results that the next call of their function replaces. The sheets and the grade dialogs are
// libraries of their own with their own resets (toolslib_sheets_state.h, toolslib_grades_state.h).
#pragma once

void toolslib_state_reset();
