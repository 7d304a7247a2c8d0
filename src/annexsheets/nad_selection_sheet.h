// The sheet "Nationale Anwendungsdokumente": the list of national annexes with their flags, from
// which the user picks the active one, and the warning shown when a stored annex is missing.
#pragma once

// Runs the selection sheet; OK keeps the clicked annex, cancel the one active at the opening.
// Either way the active annex is loaded again; returns the result of that load.
int nad_selection_sheet();
int open_nad_selection_sheet();
int nad_open_selection();

// Paints the rows of the list area (the clicked row becomes the active annex first).
void nad_list_paint(int area);
// Draw function of a row's flag box; user carries the flag id.
void nad_flag_cell_paint(int x1, int y1, int x2, int y2, void* user);
// The active annex's flag at (x, y), 24 by 18 pixels.
void nad_draw_active_flag(int x, int y);

// The name as a row shows it: cut with "..." while wider than 180 pixels in the standard font.
const char* nad_list_row_text(const char* name);

// The screen positions the sheet was last laid out at: its top-left corner (tests click the
// buttons relative to it).
void nad_selection_sheet_origin(int* x, int* y);

// The warning that the annex "requested" was not found and "active" is used instead; the user
// may open the selection sheet from it. Returns the selection sheet's result when the user chose
// another annex, else 0. nad_warning_sheet_install connects it to the annex activation.
int nad_warning_sheet(const char* requested, const char* active);
void nad_warning_sheet_install();

// The sheets' remembered places back to the screen centre (tests).
void nad_selection_sheets_reset();
