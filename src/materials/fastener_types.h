// Fastener type codes (material_codes.h) and their names.
//
// Names are code page 437 texts kept in one static text per code, written anew at each call, so
// the names of different codes stay valid side by side. Some codes share one text: 14, 43, 44;
// 19, 34, 37, 40; 20, 35, 38, 41; 21, 36, 39, 42.
#pragma once

#include "materials/design_standard.h"
#include "materials/material_codes.h"

inline constexpr int FASTENER_NAME_SIZE = 166; // 165 characters and the terminator

// Display name of a fastener type; a non-zero generic flag gives the family name shown in lists.
// "nicht definiert" for a code outside -2..46.
const char* fastener_type_name(int type, int generic);
// The same names in code page 1252, in static texts of their own.
const char* fastener_type_name_cp1252(int type, int generic);
// Approval reference appended to an approved screw line's name in print (depends on the design
// code); an empty text for the other codes.
const char* fastener_approval_ref(const DesignCode& dc, int type);
// Connector partner kinds: 25 -> 31, 26 -> 32, 28 -> 33 and back; any other code itself.
int connector_partner_type(int type);
int connector_base_type(int type);

inline constexpr int FASTENER_KIND_LIST_SIZE = 20;
enum FastenerKindBits {
    KIND_NAILS_AND_SCREWS = 0x01,
    KIND_DOWEL_AND_BOLT = 0x02,
    KIND_CONNECTORS = 0x04,
    KIND_PARTNER_CONNECTORS = 0x08,
    KIND_GLUED = 0x10,
    KIND_NO_CONNECTION = 0x20,
};
// Fills the fastener-kind list with the groups whose bit is set, writes one fastener-page list
// code per entry into codes (room for FASTENER_KIND_LIST_SIZE) and the entry count.
SelectionListItem* fastener_kind_list(int option_bits, int colour, int* count, int* codes);
