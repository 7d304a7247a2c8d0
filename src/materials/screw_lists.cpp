#include "materials/screw_lists.h"

#include "materials/list_colours.h"
#include "materials/predicates.h"
#include "util/codepage.h"

#include <cmath>

namespace {

template <int N> struct List { SelectionListItem items[N]; };

const char* const ASSY_HEADS[11] = {"Senkkopf",
                                    "Senkfrästaschenkopf"_cp437.c_str(),
                                    "Senkfräsrippenkopf"_cp437.c_str(),
                                    "Linsenkopf",
                                    "Scheibenkopf",
                                    "Scheibenkopf II",
                                    "Zylinderkopf",
                                    "Panhead Kopf",
                                    "Kombi-/Sechskantkopf",
                                    "Balkenschuhschraubenkopf",
                                    "Top Head Kopf"};
const char* const ASSY_THREADS[4] = {"Teilgewinde", "Unterkopfgewinde", "Vollgewinde",
                                     "Doppelgewinde"};
const char* const ASSY_TIPS[4] = {"Spitzengewinde", "Ring- / Gegengewinde",
                                  "Plus Bohrspitze Pyramidenform", "Plus Bohrspitze Spitzenform"};
const char* const ASSY_DIAMETERS[10] = {"3.0", "3.5", "4.0", "4.5",  "5.0",
                                        "6.0", "7.0", "8.0", "10.0", "12.0"};
const char* const SPAX_HEADS[7] = {"Tellerkopf",   "Zylinderkopf", "Senkkopf",
                                   "Halbrundkopf", "Linsenkopf",   "Rückwandkopf"_cp437.c_str(),
                                   "Zierkopf"};
const char* const SPAX_THREADS[3] = {"Teilgewinde", "Doppelgewinde", "Vollgewinde"};
const char* const SPAX_TIPS[3] = {"Normalspitze", "CUT-Spitze", "4CUT-Spitze"};
const char* const SPAX_DIAMETERS[12] = {"2.0", "2.5", "3.0", "3.5", "4.0",  "4.5",
                                        "5.0", "6.0", "7.0", "8.0", "10.0", "12.0"};

struct Line {
    SelectionListItem heads[11], threads[4], tips[4], diameters[12];
    int filled = 0;
};
// The two screw lines' choice lists, filled once from the constant tables (no reset needed).
Line g_assy, g_spax;

template <int N> void fill(SelectionListItem* list, const char* const (&texts)[N]) {
    for (int k = 0; k < N; ++k)
        list[k].text = texts[k];
}

template <int N> const char* entry(const char* const (&texts)[N], int index) {
    return (index >= 0 && index < N) ? texts[index] : nullptr;
}

} // namespace

int assy_user_lists_init() {
    fill(g_assy.heads, ASSY_HEADS);
    fill(g_assy.threads, ASSY_THREADS);
    fill(g_assy.tips, ASSY_TIPS);
    fill(g_assy.diameters, ASSY_DIAMETERS);
    int black = materials_black_colour();
    for (auto& d : g_assy.diameters)
        d.colour = black;
    g_assy.filled = 1;
    return black;
}

int spax_user_lists_init() {
    fill(g_spax.heads, SPAX_HEADS);
    fill(g_spax.threads, SPAX_THREADS);
    fill(g_spax.tips, SPAX_TIPS);
    fill(g_spax.diameters, SPAX_DIAMETERS);
    int black = materials_black_colour();
    for (auto& d : g_spax.diameters)
        d.colour = black;
    g_spax.filled = 1;
    return black;
}

int assy_user_lists_filled() {
    return g_assy.filled;
}
int spax_user_lists_filled() {
    return g_spax.filled;
}

static Line& assy() {
    if (!g_assy.filled) assy_user_lists_init();
    return g_assy;
}
static Line& spax() {
    if (!g_spax.filled) spax_user_lists_init();
    return g_spax;
}

SelectionListItem* assy_user_head_list() {
    return assy().heads;
}
SelectionListItem* assy_user_thread_list() {
    return assy().threads;
}
SelectionListItem* assy_user_tip_list() {
    return assy().tips;
}
SelectionListItem* assy_user_diameter_list() {
    return assy().diameters;
}
SelectionListItem* spax_user_head_list() {
    return spax().heads;
}
SelectionListItem* spax_user_thread_list() {
    return spax().threads;
}
SelectionListItem* spax_user_tip_list() {
    return spax().tips;
}
SelectionListItem* spax_user_diameter_list() {
    return spax().diameters;
}

const char* assy_user_head_name(int index) {
    return entry(ASSY_HEADS, index);
}
const char* spax_user_head_name(int index) {
    return entry(SPAX_HEADS, index);
}
const char* assy_user_thread_name(int index) {
    return entry(ASSY_THREADS, index);
}
const char* spax_user_thread_name(int index) {
    return entry(SPAX_THREADS, index);
}
const char* assy_user_tip_name(int index) {
    return entry(ASSY_TIPS, index);
}
const char* spax_user_tip_name(int index) {
    return entry(SPAX_TIPS, index);
}

const char* fastener_picture_file(int type) {
    switch (type) {
    case NAIL:
        return "Nagel.bmp";
    case SPAX_CSK_PART_THREAD:
        return "SPAX_Teil_Senk.bmp";
    case SPAX_WASHER_HEAD_PART_THREAD:
        return "SPAX_Teil_Teller.bmp";
    case SPAX_CSK_FULL_THREAD:
    case ASSY_VG_CYLINDER_HEAD:
    case ASSY_VG_CSK:
        return "SPAX_Voll.bmp";
    case RING_A1:
        return "Ringduebel_A1.bmp";
    case DISC_C1:
        return "Scheibenduebel_C1.bmp";
    case DISC_C5:
        return "Scheibenduebel_C5.bmp";
    case DISC_C10:
        return "Scheibenduebel_C10.bmp";
    case DOWEL:
        return "Stabduebel_G10.bmp";
    case BOLT:
        return "Bolzen.bmp";
    case DISC_B1:
        return "Scheibenduebel_B1.bmp";
    case DISC_C2:
        return "Scheibenduebel_C2.bmp";
    case DISC_C11:
        return "Scheibenduebel_C11.bmp";
    default:
        break;
    }
    if (is_wood_screw_type(type)) return "Schraube.bmp";
    if (is_special_nail_type(type)) return "SonderNagel.bmp";
    return nullptr;
}

int fastener_type_from_list(int position, int a, int b, const int* list_codes, int list_count) {
    if (!list_codes || position < 0 || position >= list_count) return -1;
    int code = list_codes[position];
    switch (code) {
    case 0:
        return NO_CONNECTION;
    case 1:
        return GLUED;
    case 2:
        return NAIL;
    case 3:
        return STAPLE;
    case 4:
        if (a >= 0 && a <= 2 && b >= 0 && b <= 2) return SCREW_1A + 3 * a + b;
        return -1;
    case 10:
        if (a >= 0 && a <= 2 && b >= 0 && b <= 2) return SPECIAL_NAIL_1A + 3 * a + b;
        if (a >= 1 && a <= 3 && b >= 3 && b <= 5) return SPECIAL_NAIL_1D + 3 * (a - 1) + (b - 3);
        return -1;
    default:
        if (code >= 5 && code <= 9) return SPAX_CSK_PART_THREAD + (code - 5);
        if (code >= 11 && code <= 19) return RING_A1 + (code - 11);
        return -1;
    }
}

int fastener_list_from_type(int type, int* a, int* b) {
    if (type == NO_CONNECTION) return 0;
    if (type == GLUED) return 1;
    if (type == NAIL) return 2;
    if (type == STAPLE) return 3;
    if (is_wood_screw_type(type)) {
        if (a) *a = (type - SCREW_1A) / 3;
        if (b) *b = (type - SCREW_1A) % 3;
        return 4;
    }
    if (type >= SPAX_CSK_PART_THREAD && type <= ASSY_VG_CSK)
        return 5 + (type - SPAX_CSK_PART_THREAD);
    if (type >= SPECIAL_NAIL_1A && type <= SPECIAL_NAIL_3C) {
        if (a) *a = (type - SPECIAL_NAIL_1A) / 3;
        if (b) *b = (type - SPECIAL_NAIL_1A) % 3;
        return 10;
    }
    if (type >= SPECIAL_NAIL_1D && type <= SPECIAL_NAIL_3F) {
        if (a) *a = (type - SPECIAL_NAIL_1D) / 3 + 1;
        if (b) *b = (type - SPECIAL_NAIL_1D) % 3 + 3;
        return 10;
    }
    if (type >= RING_A1 && type <= DISC_C11) return 11 + (type - RING_A1);
    return -1;
}

double small_nail_value(int index, double d) {
    static constexpr double VALUES[11] = {5.9,  5.9, 5.9,  4.9,  7.8, -1.0,
                                          -1.0, 5.8, -1.0, -1.0, 5.25};
    if (!(std::fabs(d - 3.0) <= 0.1 || std::fabs(d - 3.5) <= 0.1)) return -20.0;
    if (index > 10) return -10.0;
    if (index < 0) return -10.0;
    return VALUES[index];
}
