// Check-code and hint texts, and the two lists in which the calculation collects codes.
//
// A CheckCode is an int: 0 means no error, 1..159 are errors, checks and warnings, 1000..1021
// mostly notes on how a value was obtained. The texts depend on the design code the program is set
// to: annex mode (DIN EN 1995-1-1) or DIN 1052:2008 mode.
#pragma once

inline constexpr int CHECK_MESSAGE_LIST_SIZE = 500;

// Named codes of the axial capacity and the layout (the rest are still used by number).
enum CheckCodeName : int {
    CHECK_PLATE_END_DISTANCE = 46,        // plate end distance e1c, e1t too small
    CHECK_SIDE_MEMBER_TOO_SHORT = 90,     // side member too short
    CHECK_MEMBER_TOO_LOW_FOR_ROWS = 91,   // member not high enough for the rows and edge distances
    CHECK_GROUPED_COLUMNS_ODD = 94,       // grouped layout with an odd or too small column count
    CHECK_TOO_FEW_PER_JOINT_HALF = 96,    // fewer than 2 fasteners per joint half
    CHECK_HARDWOOD_DISC_C1 = 97,          // press-in connector C1 in hardwood
    CHECK_HARDWOOD_DISC_C5 = 99,          // press-in connector C5 in hardwood
    CHECK_HARDWOOD_DISC_C10 = 100,        // press-in connector C10 in hardwood
    CHECK_FASTENER_NOT_ANCHORED = 105,    // fastener too short or side member too thick
    CHECK_COLLAR_SPACING_A1 = 116,        // spacing a1 at the collar beam too small
    CHECK_COLLAR_EDGE_A4 = 117,           // edge distance a4 at the collar beam too small
    CHECK_RAFTER_EDGE_A4 = 118,           // edge distance a4 at the rafter too small
    CHECK_NO_VALID_COMBINATION = 119,     // no valid load combination
    CHECK_TOO_FEW_COLLAR_FASTENERS = 120, // too few fasteners at the collar beam
    CHECK_TOO_FEW_RAFTER_FASTENERS = 121, // too few fasteners at the rafter
    CHECK_AXIAL_ASSY_PLYWOOD_BELOW_6MM = 142,     // ASSY: plywood thinner than 6 mm
    CHECK_AXIAL_ASSY_PANEL_BELOW_8MM = 143,       // ASSY: a panel thinner than 8 mm
    CHECK_AXIAL_SPAX_PLYWOOD_BELOW_6MM = 144,     // SPAX: plywood thinner than 6 mm
    CHECK_AXIAL_SPAX_PANEL_BELOW_8MM = 145,       // SPAX: a panel thinner than 8 mm
    CHECK_AXIAL_SIDE_BELOW_1_2D = 146,            // side member thinner than 1.2 d
    CHECK_AXIAL_MAIN_BELOW_1_2D = 147,            // main member thinner than 1.2 d
    CHECK_AXIAL_SMOOTH_NAIL_PREDRILLED = 148,     // smooth nail in a predrilled hole
    CHECK_AXIAL_SMOOTH_NAIL_PEN_BELOW_8D = 149,   // smooth nail penetrating less than 8 d
    CHECK_AXIAL_PROFILED_NAIL_PEN_BELOW_6D = 150, // profiled nail penetrating less than 6 d
    CHECK_AXIAL_STAPLE_PEN_BELOW_12D = 151,       // staple penetrating less than 12 d
    CHECK_AXIAL_SCREW_PEN_BELOW_6D = 152,         // screw penetrating less than 6 d
    CHECK_AXIAL_STAPLE_NOT_RESIN_COATED = 153,    // staple without resin coating
    CHECK_AXIAL_NAIL_PEN_BELOW_12D = 154,         // nail, special nail class 1 below 12 d
    CHECK_AXIAL_SPECIAL_NAIL_PEN_BELOW_8D = 155,  // special nail class 2, 3 below 8 d
    CHECK_AXIAL_PEN_LIMITED_TO_20D = 156,         // penetration counted up to 20 d
    HINT_AXIAL_NAIL_PREDRILLED = 1007,            // nail in a predrilled hole: no withdrawal
    HINT_AXIAL_STAPLE_WET = 1009,                 // staple in wet timber: f_1,k reduced
    HINT_AXIAL_STAPLE_FLAT_ANGLE = 1010,          // staple at an angle below 30°: R_ax times 0.7
    HINT_AXIAL_SPAX_ANGLE_BELOW_30 = 1013,        // SPAX screw at an angle below 30°: R_ax = 0
    HINT_AXIAL_SPAX_ANGLE_BELOW_15 = 1014, // SPAX screw in timber at an angle below 15°: R_ax = 0
    HINT_AXIAL_ASSY_ANGLE_BELOW_30 = 1015, // ASSY screw at an angle below 30°: R_ax = 0
};

// Codes collected by one calculation: list 1 errors and checks, list 2 hints.
struct CheckMessageLists {
    int error_codes[CHECK_MESSAGE_LIST_SIZE] = {};
    int hint_codes[CHECK_MESSAGE_LIST_SIZE] = {};
    int error_count = 0;
    int hint_count = 0;
};

// The one instance of the program.
CheckMessageLists& check_message_lists();
// Both lists and both counts to zero (before every calculation).
void check_messages_clear();
// Both counts to zero (start of the design of one combination).
void check_messages_restart();
// Appends a code to list 1 (errors) or 2 (hints); a full list drops the code. Other list numbers
// are ignored.
void check_message_append(int list, int code);

// The check text of a code in the current design code, formatted into a static text of 1024
// characters that the next call overwrites; null for 0 and for a code without text in this mode.
// CHECK_INPUT_REFUSED gives the reason of the last refused input (input_check.h).
const char* check_message_text(int code);
// The explanatory hint of a code, likewise in a static text of its own.
const char* hint_message_text(int code);
// The hint in code page 1252 with plain letters for the inserted symbols ("dRk", "d>= 8 mm").
const char* hint_message_text_cp1252(int code);
