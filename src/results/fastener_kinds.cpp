// The fastener kinds of the fastener page and the types their class lists give.
#include "results/fastener_kinds.h"

#include "materials/material_codes.h"
#include "materials/predicates.h"
#include "results/stored_position.h"
#include "util/input_choices.h"

// A wood screw code is the first code of its block plus 3 x digit + letter, so digit 1 with letter
// 2 gives SCREW_1A + 5. A kind without classes comes back unchanged, its indices ignored.
int fastener_type_from_kind(int kind, int digit, int letter) {
    if (kind == SCREW_1A) {
        if (digit < 0 || digit > 2 || letter < 0 || letter > 2) return -1;
        return SCREW_1A + 3 * digit + letter;
    }
    if (kind == SPECIAL_NAIL_1A) return special_nail_of_class(digit, letter);
    return kind;
}

int fastener_page_kind(int type) {
    if (is_wood_screw_type(type)) return SCREW_1A;
    if (is_special_nail_type(type)) return SPECIAL_NAIL_1A;
    return type;
}

bool fastener_type_classes(int type, int* digit, int* letter) {
    int base = -1, letters = 0;
    if (is_wood_screw_type(type))
        base = SCREW_1A;
    else if (type >= SPECIAL_NAIL_1A && type <= SPECIAL_NAIL_3C)
        base = SPECIAL_NAIL_1A;
    else if (type >= SPECIAL_NAIL_1D && type <= SPECIAL_NAIL_3F) {
        // Letters D to F of the special nails have a code block of their own: SPECIAL_NAIL_1D + 4
        // gives digit 1 and letter 3 + 1 = 4.
        base = SPECIAL_NAIL_1D;
        letters = 3;
    }
    if (base < 0) return false;
    *digit = (type - base) / 3;
    *letter = letters + (type - base) % 3;
    return true;
}

// Tries the forward mapping for each kind and class pair instead of keeping a second list, so a
// change to the mapping carries over here.
bool fastener_type_offered(int type) {
    if (type < 0) return false; // -1 is also the mapping's "no type"
    for (const int kind : FASTENER_PAGE_KINDS)
        for (int digit = 0; digit < CLASS_DIGITS; ++digit)
            for (int letter = 0; letter < CLASS_LETTERS; ++letter)
                if (fastener_type_from_kind(kind, digit, letter) == type) return true;
    return false;
}

