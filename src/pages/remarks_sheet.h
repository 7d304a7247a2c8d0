// The modal sheet on which the user writes the remarks ("Vorbemerkungen") of the print list.
#pragma once

#include <string>

// Edits a copy of text. Returns the edited text when the user confirms, text itself when the
// user cancels or closes the sheet.
std::string run_remarks_sheet(const std::string& text, const char* title);

// Forgets the sheet's position and colours (tests).
void reset_remarks_sheet();
