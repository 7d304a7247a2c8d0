// What the readers of the position's files report when a file cannot be taken as it stands.
//
// A position is designed only from files that were read completely: the first problem a reader
// finds is kept in the session (code page 437, one line naming the file, the line and the
// problem), shown to the user, and written by the batch run as its error result instead of a
// utilisation. Their numbers are read by util/decimal_token.h.
#pragma once

#include "util/decimal_token.h" // quoted_token, for the messages on a damaged piece

#include <string>

// Keeps text as the position's read error unless an earlier one is kept already, and shows it.
void report_read_error(const std::string& text);
// The kept read error; empty when every file was read completely.
const std::string& read_error_text();
