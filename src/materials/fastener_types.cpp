#include "materials/fastener_types.h"
#include "materials/design_standard.h"

#include "annex/nad_record.h"
#include "materials/material_lists.h"
#include "util/codepage.h"
#include "util/statictext.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int FIRST_CODE = -2;
constexpr int LAST_CODE = 46;
constexpr int SLOT_COUNT = LAST_CODE - FIRST_CODE + 1;

const char* const NOT_DEFINED = "nicht definiert";
const char* const CLASS_NAMES[9] = {"1A", "1B", "1C", "2A", "2B", "2C", "3A", "3B", "3C"};
const char* const CLASS_NAMES_D[9] = {"1D", "1E", "1F", "2D", "2E", "2F", "3D", "3E", "3F"};

// Codes that share one text use the slot of the first code of their group.
int slot_of(int type) {
    switch (type) {
    case 43:
    case 44:
        return 14 - FIRST_CODE;
    case 34:
    case 37:
    case 40:
        return 19 - FIRST_CODE;
    case 35:
    case 38:
    case 41:
        return 20 - FIRST_CODE;
    case 36:
    case 39:
    case 42:
        return 21 - FIRST_CODE;
    default:
        return type - FIRST_CODE;
    }
}

// Name of a code in code page 437 into out; false for a code without a name.
bool build_name(int type, int generic, char* out, std::size_t size) {
    const char* fixed = nullptr;
    switch (type) {
    case NO_CONNECTION:
        fixed = "ohne Verbund";
        break;
    case GLUED:
        fixed = "Klebeverbindung";
        break;
    case NAIL:
        fixed = "Nagel";
        break;
    case STAPLE:
        fixed = "Klammer";
        break;
    case SPAX_CSK_PART_THREAD:
        fixed = "SPAX Senkkopf Teilgewinde";
        break;
    case SPAX_WASHER_HEAD_PART_THREAD:
        fixed = "SPAX Tellerkopf Teilgewinde";
        break;
    case SPAX_CSK_FULL_THREAD:
        fixed = "SPAX Senkkopf Vollgewinde";
        break;
    case ASSY_VG_CYLINDER_HEAD:
        fixed = "ASSY-plus VG Zylinderkopf";
        break;
    case ASSY_VG_CSK:
        fixed = "ASSY-plus VG Senkfräst.kopf"_cp437.c_str();
        break;
    case RING_A1:
        fixed = generic ? "Ringdübel A1/B1"_cp437.c_str() : "Ringdübel A1"_cp437.c_str();
        break;
    case DISC_C1:
        fixed = generic ? "Scheibendübel C1/C2"_cp437.c_str() : "Scheibendübel C1"_cp437.c_str();
        break;
    case DISC_C5:
        fixed = "Scheibendübel C5"_cp437.c_str();
        break;
    case DISC_C10:
        fixed = generic ? "Scheibendübel C10/C11"_cp437.c_str() : "Scheibendübel C10"_cp437.c_str();
        break;
    case DOWEL:
        fixed = "Stabdübel"_cp437.c_str();
        break;
    case BOLT:
        fixed = "Bolzen";
        break;
    case DISC_B1:
        fixed = generic ? "Scheibendübel B1/A1"_cp437.c_str() : "Scheibendübel B1"_cp437.c_str();
        break;
    case DISC_C2:
        fixed = generic ? "Scheibendübel C2/C1"_cp437.c_str() : "Scheibendübel C2"_cp437.c_str();
        break;
    case DISC_C11:
        fixed = generic ? "Scheibendübel C11/C10"_cp437.c_str() : "Scheibendübel C11"_cp437.c_str();
        break;
    case ASSY_USER:
        fixed = "ASSY benutzerdefiniert";
        break;
    case SPAX_USER:
        fixed = "SPAX benutzerdefiniert";
        break;
    case SIMPSON_CNA:
        fixed = "Simpson CNA";
        break;
    case SIMPSON_CSA:
        fixed = "Simpson CSA";
        break;
    default:
        break;
    }
    if (fixed) {
        std::snprintf(out, size, "%s", fixed);
        return true;
    }
    if (type >= SCREW_1A && type <= SCREW_3C) {
        if (generic)
            std::snprintf(out, size, "Holzschraube");
        else
            std::snprintf(out, size, "Schraube %s", CLASS_NAMES[type - SCREW_1A]);
        return true;
    }
    bool nail_abc = type >= SPECIAL_NAIL_1A && type <= SPECIAL_NAIL_3C;
    bool nail_def = type >= SPECIAL_NAIL_1D && type <= SPECIAL_NAIL_3F;
    if (nail_abc || nail_def) {
        if (generic)
            std::snprintf(out, size, "Sondernagel");
        else
            std::snprintf(out, size, "Sondernagel %s",
                          nail_abc ? CLASS_NAMES[type - SPECIAL_NAIL_1A]
                                   : CLASS_NAMES_D[type - SPECIAL_NAIL_1D]);
        return true;
    }
    return false;
}

char g_names[SLOT_COUNT][FASTENER_NAME_SIZE];
char g_names_1252[SLOT_COUNT][FASTENER_NAME_SIZE];
char g_approval[32];

} // namespace

const char* fastener_type_name(int type, int generic) {
    if (type < FIRST_CODE || type > LAST_CODE) return NOT_DEFINED;
    char* text = g_names[slot_of(type)];
    if (!build_name(type, generic, text, FASTENER_NAME_SIZE)) return NOT_DEFINED;
    return text;
}

const char* fastener_type_name_cp1252(int type, int generic) {
    if (type < FIRST_CODE || type > LAST_CODE) return NOT_DEFINED;
    char name[FASTENER_NAME_SIZE];
    if (!build_name(type, generic, name, sizeof name)) return NOT_DEFINED;
    char* text = g_names_1252[slot_of(type)];
    std::snprintf(text, FASTENER_NAME_SIZE, "%s", cp437_to_cp1252_static(name));
    return text;
}

const char* fastener_approval_ref(const DesignCode& dc, int type) {
    bool annex = dc.annex();
    const char* ref = "";
    switch (type) {
    case SPAX_CSK_PART_THREAD:
    case SPAX_WASHER_HEAD_PART_THREAD:
        ref = ", ABZ-9.1-449";
        break;
    case SPAX_CSK_FULL_THREAD:
        ref = annex ? ", ETA-12/0114" : ", ABZ-9.1-519";
        break;
    case ASSY_VG_CYLINDER_HEAD:
    case ASSY_VG_CSK:
        ref = annex ? ", ETA-11/0190" : ", Z-9.1-614";
        break;
    case SIMPSON_CNA:
    case SIMPSON_CSA:
        ref = annex ? ", ETA-04/0013" : "";
        break;
    default:
        break;
    }
    if (!*ref) return "";
    std::snprintf(g_approval, sizeof g_approval, "%s", ref);
    return g_approval;
}

int connector_partner_type(int type) {
    switch (type) {
    case RING_A1:
        return DISC_B1;
    case DISC_C1:
        return DISC_C2;
    case DISC_C10:
        return DISC_C11;
    default:
        return type;
    }
}

int connector_base_type(int type) {
    switch (type) {
    case DISC_B1:
        return RING_A1;
    case DISC_C2:
        return DISC_C1;
    case DISC_C11:
        return DISC_C10;
    default:
        return type;
    }
}

SelectionListItem* fastener_kind_list(int option_bits, int colour, int* count, int* codes) {
    struct Entry {
        int bit, type, list_code;
    };
    static constexpr Entry ENTRIES[] = {
        {KIND_NO_CONNECTION, NO_CONNECTION, 0},
        {KIND_GLUED, GLUED, 1},
        {KIND_NAILS_AND_SCREWS, NAIL, 2},
        {KIND_NAILS_AND_SCREWS, STAPLE, 3},
        {KIND_NAILS_AND_SCREWS, SCREW_1A, 4},
        {KIND_NAILS_AND_SCREWS, SPAX_CSK_PART_THREAD, 5},
        {KIND_NAILS_AND_SCREWS, SPAX_WASHER_HEAD_PART_THREAD, 6},
        {KIND_NAILS_AND_SCREWS, SPAX_CSK_FULL_THREAD, 7},
        {KIND_NAILS_AND_SCREWS, ASSY_VG_CYLINDER_HEAD, 8},
        {KIND_NAILS_AND_SCREWS, ASSY_VG_CSK, 9},
        {KIND_NAILS_AND_SCREWS, SPECIAL_NAIL_1A, 10},
        {KIND_DOWEL_AND_BOLT, DOWEL, 15},
        {KIND_DOWEL_AND_BOLT, BOLT, 16},
        {KIND_CONNECTORS, RING_A1, 11},
        {KIND_CONNECTORS, DISC_C1, 12},
        {KIND_CONNECTORS, DISC_C5, 13},
        {KIND_CONNECTORS, DISC_C10, 14},
        {KIND_PARTNER_CONNECTORS, DISC_B1, 17},
        {KIND_PARTNER_CONNECTORS, DISC_C2, 18},
        {KIND_PARTNER_CONNECTORS, DISC_C11, 19},
    };
    SelectionListItem* list = fastener_kind_list_buffers();
    int n = 0;
    for (const Entry& e : ENTRIES) {
        if (!(option_bits & e.bit)) continue;
        char* buffer = const_cast<char*>(list[n].text);
        std::snprintf(buffer, FASTENER_KIND_TEXT_SIZE, "%s", fastener_kind_kept_name(e.type));
        list[n].colour = colour;
        if (codes) codes[n] = e.list_code;
        ++n;
    }
    if (count) *count = n;
    return list;
}
