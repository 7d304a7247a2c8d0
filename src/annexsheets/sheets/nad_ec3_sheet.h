// The EC3 parameter sheet of the annex editor: the tables of EN 1993-1-1 and EN 1993-1-2 above
// those of EN 1993-1-8, EN 1993-1-5, EN 1993-1-9 and EN 1993-6, in one scroll-view area. Which
// tables and rows appear follows the display switches of the current application.
#pragma once

#include "annex/nad_sections.h"

void nad_ec3_sheet(int area, NadEc3Section* section, int editable);
// Upper half: adds both tables at *y and leaves *y below them.
void nad_ec3_1_sheet(int area, int* y, NadEc3Part1* part, int editable);
// Lower half: adds the four tables at *y and leaves *y below them.
void nad_ec3_8_sheet(int area, int* y, NadEc3Part8* part, int editable);
int nad_ec3_stub();
int nad_ec3_1_stub();
int nad_ec3_8_stub();
// One row; the band begins at y - 8 for the small font, else at y - 10.
void nad_ec3_1_sheet_row(int area, int y, int band, const char* chapter, const char* parameter,
                         const char* explanation, int flags);
void nad_ec3_8_sheet_row(int area, int y, int band, const char* chapter, const char* parameter,
                         const char* explanation, int flags);

// Open flags of the tables: 0 EN 1993-1-1, 1 EN 1993-1-2, 2 EN 1993-1-8, 3 EN 1993-1-5,
// 4 EN 1993-1-9, 5 EN 1993-6.
int* nad_ec3_table_open(int table);

// The sheet's open groups and bindings as at program start.
void nad_ec3_sheet_reset();
