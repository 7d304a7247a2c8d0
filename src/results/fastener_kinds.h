// The fastener kinds the fastener page lists, in its order, and the FastenerType codes a user
// can choose from them. The batch run checks a stored type against the same list.
#pragma once

#include "materials/material_codes.h"

#include <array>

inline constexpr std::array<int, 18> FASTENER_PAGE_KINDS = {
    NAIL,        STAPLE,  SCREW_1A, SPAX_CSK_PART_THREAD, SPAX_WASHER_HEAD_PART_THREAD,
    SPAX_CSK_FULL_THREAD, ASSY_VG_CYLINDER_HEAD, ASSY_VG_CSK, SPECIAL_NAIL_1A, RING_A1,
    DISC_C1,     DISC_C5, DISC_C10, DOWEL, BOLT, DISC_B1, DISC_C2, DISC_C11,
};

// FastenerType from the kind and the class indices (digit 0..2, letter 0..5); -1 for a class
// combination outside the mapping.
int fastener_type_from_kind(int kind, int digit, int letter);
// The kind of the fastener page that gives the type: a wood screw of any class is "Schraube DIN
// 571", a special nail of any class (or product line) "Sondernagel"; every other type is its own
// kind. What a kind keeps of its own (its values while the window is open) it keeps across its
// classes.
int fastener_page_kind(int type);
// The class list indices (digit 0..2, letter 0..5) that give a wood screw or special nail type
// with fastener_type_from_kind; false, and nothing written, for a type without classes.
bool fastener_type_classes(int type, int* digit, int* letter);
// True when the kind list with its class lists can give the type: the FastenerType codes a user
// can choose on the fastener page.
bool fastener_type_offered(int type);
