// The modal sheet "Datenimport aus Datei": the user names a text file of internal forces (typed
// or chosen with the file dialog) and starts the import into the table.
#pragma once

#include "util/program_state.h"

void import_forces_from_text(LoadTable& table);

// The file name the sheet shows next time (tests).
const char* text_import_file_name();
// Forgets the file name and the sheet's position (tests).
void reset_text_import_sheet();
