// The model import's one access to the position's input part and its force tables: the working
// copy it edits while its sheet is open, and the placing of an imported combination.
#pragma once

#include "util/program_state.h"

// The input part of a position: the connection input and the three force tables.
struct ImportInputPart {
    ConnectionInput input;
    LoadTable collar_beam_forces;
    LoadTable rafter_lower_forces;
    LoadTable rafter_upper_forces;
};

// Copies the position's input part into the working copy, and back.
void import_copy_from_position(ImportInputPart& part);
void import_copy_to_position(const ImportInputPart& part);

// Places a combination in the first used group of its k_mod with a free slot (the search stops at
// the first unused group), else opens the first unused group with that k_mod. The comment is
// stored blank-padded to COMMENT_LENGTH characters. 1 when placed, 0 when the table has no room
// (it is then unchanged).
int import_add_combination(LoadTable& table, int accidental, double kmod, double N, double V,
                           double M, const char* comment);
