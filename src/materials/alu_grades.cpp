/*
 * Serves the names, strengths and thickness limits of aluminium grades by integer code, from
 * built-in tables and from a list of grades added by the user. Both kinds use the same record
 * type, so the getters share one lookup, which chooses the source by the user bit in the code. A
 * code found in neither source yields a placeholder record, so callers never have to handle null.
 * The built-in records are put together once, on first use, from three constant tables. User
 * records sit in one global list that owns its alloy texts, and a reference into that list should
 * not be kept across a set, delete or clear.
 */
#include "materials/alu_grades.h"

#include "materials/user_grade_list.h"
#include "util/codepage.h"
#include "util/tamo.h"

#include <cstring>

namespace {

// Base data of one grade, thicknesses in mm and strengths in N/mm². The position in the array
// becomes the grade's code, so `index` must equal it and rows cannot be reordered.
struct AluRow {
    int index;
    const char* name;
    const char* alloy;
    const char* temper;
    // Where an alloy is split by thickness, a lower limit such as 6.001 keeps the ranges apart:
    // row 42 ends at 6 and row 43 starts just above. Others share the limit, as rows 37 and 38 do
    // at 12.5. The limits are only handed out; no lookup here tests a thickness against them.
    double t_min, t_max, f_o, f_u;
};

// EN 1999-1-1 tables 3.2a and 3.2b.
constexpr AluRow ALU_ROWS[ALU_GRADE_COUNT] = {
    {0, "3004 H14", "3004", "H14", 0, 6, 180, 220},
    {1, "3004 H24/H34", "3004", "H24/H34", 0, 3, 170, 220},
    {2, "3004 H16", "3004", "H16", 0, 4, 200, 240},
    {3, "3004 H26/H36", "3004", "H26/H36", 0, 3, 190, 240},
    {4, "3005 H14", "3005", "H14", 0, 6, 150, 170},
    {5, "3005 H24", "3005", "H24", 0, 3, 130, 170},
    {6, "3005 H16", "3005", "H16", 0, 4, 175, 195},
    {7, "3005 H26", "3005", "H26", 0, 3, 160, 195},
    {8, "3103 H14", "3103", "H14", 0, 25, 120, 140},
    {9, "3103 H24", "3103", "H24", 0, 12.5, 110, 140},
    {10, "3103 H16", "3103", "H16", 0, 4, 145, 160},
    {11, "3103 H26", "3103", "H26", 0, 4, 135, 160},
    {12, "5005 O/H111", "5005", "O/H111", 0, 50, 35, 100},
    {13, "5005 H12", "5005/5005A", "H12", 0, 12.5, 95, 125},
    {14, "5005 H22/H32", "5005/5005A", "H22/H32", 0, 12.5, 80, 125},
    {15, "5005 H14", "5005/5005A", "H14", 0, 12.5, 120, 145},
    {16, "5005 H24/H34", "5005/5005A", "H24/H34", 0, 12.5, 110, 145},
    {17, "5052 H12", "5052", "H12", 0, 40, 160, 210},
    {18, "5052 H22/H32", "5052", "H22/H32", 0, 40, 130, 210},
    {19, "5052 H14", "5052", "H14", 0, 25, 180, 230},
    {20, "5052 H24/H34", "5052", "H24/H34", 0, 25, 150, 230},
    {21, "5049 O/H111", "5049", "O/H111", 0, 100, 80, 190},
    {22, "5049 H14", "5049", "H14", 0, 25, 190, 240},
    {23, "5049 H24/H34", "5049", "H24/H34", 0, 25, 160, 240},
    {24, "5454 O/H111", "5454", "O/H111", 0, 80, 85, 215},
    {25, "5454 H14", "5454", "H14", 0, 25, 220, 270},
    {26, "5454 H24/H34", "5454", "H24/H34", 0, 25, 200, 270},
    {27, "5754 O/H111", "5754", "O/H111", 0, 100, 80, 190},
    {28, "5754 H14", "5754", "H14", 0, 25, 190, 240},
    {29, "5754 H24/H34", "5754", "H24/H34", 0, 25, 160, 240},
    {30, "5083 O/H111 ≤ 50"_cp437.c_str(), "5083", "O/H111, t ≤ 50 mm"_cp437.c_str(), 0, 50, 125,
     275},
    {31, "5083 O/H111 > 50", "5083", "O/H111, t > 50 mm", 50.001, 80, 115, 270},
    {32, "5083 H12", "5083", "H12", 0, 40, 250, 305},
    {33, "5083 H22/H32", "5083", "H22/H32", 0, 40, 215, 305},
    {34, "5083 H14", "5083", "H14", 0, 25, 280, 340},
    {35, "5083 H24/H34", "5083", "H24/H34", 0, 25, 250, 340},
    {36, "6061 T4/T451", "6061", "T4/T451", 0, 12.5, 110, 205},
    {37, "6061 T6/T651", "6061", "T6/T651", 0, 12.5, 240, 290},
    {38, "6061 T651", "6061", "T651", 12.5, 80, 240, 290},
    {39, "6082 T4/T451", "6082", "T4/T451", 0, 12.5, 110, 205},
    {40, "6082 T61/T6151", "6082", "T61/T6151", 0, 12.5, 205, 280},
    {41, "6082 T6151", "6082", "T6151", 12.5, 100, 200, 275},
    {42, "6082 T6/T651", "6082", "T6/T651", 0, 6, 260, 310},
    {43, "6082 T6/T651", "6082", "T6/T651", 6.001, 12.5, 255, 300},
    {44, "6082 T651", "6082", "T651", 12.5, 100, 240, 295},
    {45, "7020 T6", "7020", "T6", 0, 12.5, 280, 350},
    {46, "7020 T651", "7020", "T651", 0, 40, 280, 350},
    {47, "8011A H14", "8011A", "H14", 0, 12.5, 110, 125},
    {48, "8011A H24", "8011A", "H24", 0, 12.5, 100, 125},
    {49, "8011A H16", "8011A", "H16", 0, 4, 130, 145},
    {50, "8011A H26", "8011A", "H26", 0, 4, 120, 145},
    {51, "5083 O/H111/F/H112", "5083", "O/H111/F/H112", 0, 200, 110, 270},
    {52, "5083 H12/22/32", "5083", "H12/22/32", 0, 10, 200, 280},
    {53, "5083 H14/24/34", "5083", "H14/24/34", 0, 5, 235, 300},
    {54, "5454 O/H111/F/H112", "5454", "O/H111/F/H112", 0, 25, 85, 200},
    {55, "5754 O/H111/F/H112", "5754", "O/H111/F/H112", 0, 25, 80, 180},
    {56, "5754 H14/24/H34", "5754", "H14/24/H34", 0, 10, 180, 240},
    {57, "6060 T5 ≤ 5"_cp437.c_str(), "6060", "T5, t ≤ 5 mm"_cp437.c_str(), 0, 5, 120, 160},
    {58, "6060 T5 > 5", "6060", "T5, t > 5 mm", 5.001, 25, 100, 140},
    {59, "6060 T6 ≤ 15"_cp437.c_str(), "6060", "T6, t ≤ 15 mm"_cp437.c_str(), 0, 15, 140, 170},
    {60, "6060 T6 ≤ 20"_cp437.c_str(), "6060", "T6, t ≤ 20 mm"_cp437.c_str(), 0, 20, 160, 215},
    {61, "6060 T64", "6060", "T64", 0, 15, 120, 180},
    {62, "6060 T66 ≤ 3"_cp437.c_str(), "6060", "T66, t ≤ 3 mm"_cp437.c_str(), 0, 3, 160, 215},
    {63, "6060 T66 > 3", "6060", "T66, t > 3 mm", 3, 25, 150, 195},
    {64, "6061 T4 < 25", "6061", "T4, t < 25 mm", 0, 25, 110, 180},
    {65, "6061 T4 ≤ 20"_cp437.c_str(), "6061", "T4, t ≤ 20 mm"_cp437.c_str(), 0, 20, 110, 205},
    {66, "6061 T6 < 25", "6061", "T6, t < 25 mm", 0, 25, 240, 260},
    {67, "6061 T6 ≤ 20"_cp437.c_str(), "6061", "T6, t ≤ 20 mm"_cp437.c_str(), 0, 20, 240, 290},
    {68, "6063 T5 ≤ 3"_cp437.c_str(), "6063", "T5, t ≤ 3 mm"_cp437.c_str(), 0, 3, 130, 175},
    {69, "6063 T5 > 3", "6063", "T5, t > 3 mm", 3, 25, 110, 160},
    {70, "6063 T6 ≤ 25"_cp437.c_str(), "6063", "T6, t ≤ 25 mm"_cp437.c_str(), 0, 25, 160, 195},
    {71, "6063 T6 ≤ 20"_cp437.c_str(), "6063", "T6, t ≤ 20 mm"_cp437.c_str(), 0, 20, 190, 220},
    {72, "6063 T66 ≤ 10"_cp437.c_str(), "6063", "T66, t ≤ 10 mm"_cp437.c_str(), 0, 10, 200, 245},
    {73, "6063 T66 > 10", "6063", "T66, t > 10 mm", 10, 25, 180, 225},
    {74, "6063 T66 ≤ 20"_cp437.c_str(), "6063", "T66, t ≤ 20 mm"_cp437.c_str(), 0, 20, 195, 230},
    {75, "6005A T6 ≤ 5"_cp437.c_str(), "6005A", "T6, t ≤ 5 mm"_cp437.c_str(), 0, 5, 225, 270},
    {76, "6005A T6 ≤ 10"_cp437.c_str(), "6005A", "T6, t ≤ 10 mm"_cp437.c_str(), 5, 10, 215, 260},
    {77, "6005A T6 > 10", "6005A", "T6, t > 10 mm", 10.001, 25, 200, 250},
    {78, "6005A T6 ≤ 5"_cp437.c_str(), "6005A", "T6, t ≤ 5 mm"_cp437.c_str(), 0, 5, 215, 255},
    {79, "6005A T6 > 5", "6005A", "T6, t > 5 mm", 5.001, 10, 200, 250},
    {80, "6106 T6", "6106", "T6", 0, 10, 200, 250},
    {81, "6082 T4", "6082", "T4", 0, 25, 110, 205},
    {82, "6082 T5", "6082", "T5", 0, 5, 230, 270},
    {83, "6082 T6 ≤ 5 (EP,ET)"_cp437.c_str(), "6082", "T6, t ≤ 5 mm (EP,ET)"_cp437.c_str(), 0, 5,
     250, 290},
    {84, "6082 T6 > 5", "6082", "T6, t > 5 mm", 5.001, 15, 260, 310},
    {85, "6082 T6 ≤ 20"_cp437.c_str(), "6082", "T6, t ≤ 20 mm"_cp437.c_str(), 0, 20, 250, 295},
    {86, "6082 T6 > 20", "6082", "T6, t > 20 mm", 20.001, 150, 260, 310},
    {87, "6082 T6 ≤ 5 (DT)"_cp437.c_str(), "6082", "T6, t ≤ 5 mm (DT)"_cp437.c_str(), 0, 5, 255,
     310},
    {88, "6082 T6 > 5 (DT)", "6082", "T6, t > 5 mm (DT)", 5.001, 20, 240, 310},
    {89, "7020 T6 ≤ 15"_cp437.c_str(), "7020", "T6, t ≤ 15 mm"_cp437.c_str(), 0, 15, 290, 350},
    {90, "7020 T6 ≤ 40"_cp437.c_str(), "7020", "T6, t ≤ 40 mm"_cp437.c_str(), 15.001, 40, 275, 350},
    {91, "7020 T6 ≤ 20"_cp437.c_str(), "7020", "T6, t ≤ 20 mm"_cp437.c_str(), 0, 20, 280, 350},
    {92, "5754 H112 (L)", "5754", "H112, längs"_cp437.c_str(), 0, 150, 80, 180},
    {93, "5083 H112 (L)", "5083", "H112, längs"_cp437.c_str(), 0, 150, 120, 270},
    {94, "5083 H112 (T)", "5083", "H112, transversal", 0, 150, 110, 260},
    {95, "6082 T6 (L)", "6082", "T6, längs"_cp437.c_str(), 0, 100, 260, 310},
    {96, "6082 T6 (T)", "6082", "T6, transversal", 0, 100, 250, 290},
};

// A50, f_o,haz, f_u,haz, rho_o,haz, rho_u,haz, n_p where they are known.
struct AluExtra {
    // Unlike in AluRow, `index` is used here: it names the grade that the values are written to.
    int index;
    double a50, f_o_haz, f_u_haz, rho_o_haz, rho_u_haz, n_p;
};
// Grades without an entry keep 0 in these fields, which means not known rather than a strength of
// zero. The ratios belong to the base strengths: for row 42, 125 / 260 gives 0.48 and 185 / 310
// gives 0.6, so a change to one table affects the other.
constexpr AluExtra ALU_EXTRA[] = {
    {0, 1, 75, 155, 0.42, 0.7, 23},    {12, 15, 35, 100, 1, 1, 5},
    {30, 11, 125, 275, 1, 1, 6},       {42, 6, 125, 185, 0.48, 0.6, 25},
    {43, 9, 125, 185, 0.49, 0.62, 27},
};

// Decides between class A and B by a list of codes, so it must follow any renumbering of the rows.
// 35 and 37 are listed and get A; 36 is not and gets B.
bool buckling_class_a(int k) {
    static constexpr int A[] = {34, 35, 37, 38, 40, 41, 42, 43, 44, 45, 46, 53, 59, 60,
                                61, 62, 63, 66, 67, 70, 71, 72, 73, 74, 75, 76, 77, 78,
                                79, 80, 83, 84, 85, 86, 87, 88, 89, 90, 91, 95, 96};
    for (int a : A)
        if (a == k) return true;
    return false;
}

// The finished records, with one extra row behind the built-in grades for unknown codes.
struct Tables {
    AluminiumGrade rows[ALU_GRADE_COUNT + 1];
    Tables() {
        for (int k = 0; k < ALU_GRADE_COUNT; ++k) {
            const AluRow& r = ALU_ROWS[k];
            AluminiumGrade& g = rows[k];
            // Positional initialisation, so the order must follow the fields of AluminiumGrade.
            // The elastic constants are the same for every grade, and the zeros hold the place of
            // the extra values.
            g = AluminiumGrade{
                k,     r.name, r.alloy, r.temper, r.t_min, r.t_max,
                70000, 27000,  0.3,     2.3e-5,   r.f_o,   r.f_u,
                0,     0,      0,       0,        0,       buckling_class_a(k) ? "A" : "B",
                0};
        }
        // Has to run after the loop above, which assigns whole records and would wipe these values
        // out again.
        for (const AluExtra& x : ALU_EXTRA) {
            // The index is not checked, so an entry must name an existing row.
            AluminiumGrade& g = rows[x.index];
            g.a50 = x.a50;
            g.f_o_haz = x.f_o_haz;
            g.f_u_haz = x.f_u_haz;
            g.rho_o_haz = x.rho_o_haz;
            g.rho_u_haz = x.rho_u_haz;
            g.n_p = x.n_p;
        }
        // Apart from the texts, the code and a t_max of 10, the values equal those of grade 0. A
        // calculation with an unknown code therefore goes on with f_o = 180 and f_u = 220 instead
        // of dividing by zero strengths.
        rows[ALU_GRADE_COUNT] = AluminiumGrade{ALU_GRADE_COUNT,
                                               "?????",
                                               "?????",
                                               "?????",
                                               0,
                                               10,
                                               70000,
                                               27000,
                                               0.3,
                                               2.3e-5,
                                               180,
                                               220,
                                               1,
                                               75,
                                               155,
                                               0.42,
                                               0.7,
                                               "B",
                                               23};
    }
};

const Tables& tables() {
    // A local static is built on the first call, so it is ready even when another static
    // initialiser asks for a grade.
    static const Tables t;
    return t;
}

const AluminiumGrade& unknown_row() {
    return tables().rows[ALU_GRADE_COUNT];
}

// The aluminium grades the user defined in this session, offered after the built-in ones.
UserGradeList<AluminiumGrade> g_user;

// Reduces the code to its number and sets the user bit, so 5 finds the same entry with or without
// that bit. The result is negative when there is none.
int find_user(int code) {
    return g_user.find((code & 0x7FFF) | ALU_USER_BIT);
}

const AluminiumGrade* lookup(int code) {
    // Keeps the low 16 bits, so a code that was sign-extended from a short is recovered: -32767
    // becomes 0x8001. The result cannot be negative, which is why the built-in branch tests only
    // the upper limit.
    code &= 0xFFFF;
    if (code & ALU_USER_BIT) {
        int k = find_user(code);
        return k >= 0 ? &g_user.grades[k] : nullptr;
    }
    // The placeholder's own code also ends here as null, and alu_grade_record turns it back into
    // the placeholder.
    if (code > ALU_GRADE_COUNT - 1) return nullptr;
    return &tables().rows[code];
}

void release_alloy(AluminiumGrade& g) {
    // Compares addresses, not characters: the placeholder's text is shared and must not be freed,
    // while a user's own copy of the same characters is.
    if (g.alloy && g.alloy != unknown_row().alloy)
        mem_free("alu_grades", __LINE__, "alloy", const_cast<char*>(g.alloy));
    // A second release of the same record then does nothing.
    g.alloy = nullptr;
}

} // namespace

const AluminiumGrade& alu_grade_record(int code) {
    const AluminiumGrade* g = lookup(code);
    return g ? *g : unknown_row();
}

// An unknown code gives the placeholder's 220, so the number alone does not reveal that the grade
// was not found.
double alu_grade_tensile_strength(int code) {
    return alu_grade_record(code).f_u;
}
const char* alu_grade_name(int code) {
    return alu_grade_record(code).name;
}
const char* alu_grade_alloy(int code) {
    return alu_grade_record(code).alloy;
}
const char* alu_grade_temper(int code) {
    return alu_grade_record(code).temper;
}
double alu_grade_t_min(int code) {
    return alu_grade_record(code).t_min;
}
double alu_grade_t_max(int code) {
    return alu_grade_record(code).t_max;
}
double alu_grade_proof_strength(int code) {
    return alu_grade_record(code).f_o;
}

// Returns 0 both for the first entry and for a code that is not in the list, so a selection falls
// back to the first entry.
int alu_grade_position(const int* codes, int count, int current) {
    if (!codes || count <= 0) return 0;
    for (int k = 0; k < count; ++k)
        if (codes[k] == current) return k;
    return 0;
}

// The 0 for a position outside the list is itself a valid code, that of the first built-in grade.
int alu_grade_code_at(int position, const int* codes, int count) {
    if (!codes || position < 0 || position >= count) return 0;
    return codes[position];
}

// Adds a user grade, or replaces the one with the same number, and returns its code with the user
// bit set. 0 means that nothing was stored.
int user_alu_grade_set(const AluminiumGrade* record) {
    if (!record) return 0;
    int number = record->code & 0x7FFF;
    int k = find_user(number | ALU_USER_BIT);
    if (k >= 0) {
        // The old copy of the alloy text must go before the record is overwritten, or its pointer
        // would be lost.
        release_alloy(g_user.grades[k]);
    } else {
        k = g_user.append_slot();
        // A negative slot means the list could not take another entry.
        if (k < 0) return 0;
    }
    AluminiumGrade& g = g_user.grades[k];
    // Copies the pointers, not the characters, so the name and temper must live as long as the
    // entry does.
    g = *record; // name and temper stay the caller's texts
    char* alloy =
        record->alloy ? mem_strdup("alu_grades", __LINE__, "alloy", record->alloy) : nullptr;
    // Without a text, or when the copy fails, the entry borrows the placeholder's text, which
    // release_alloy recognises and leaves alone.
    g.alloy = alloy ? alloy : unknown_row().alloy;
    // Stores the code in the form that find_user searches for, even if the record came without the
    // user bit.
    g.code = number | ALU_USER_BIT;
    return g.code;
}

int user_alu_grade_delete(int code) {
    int k = find_user(code);
    if (k < 0) return 0;
    // Must come before the removal, after which k no longer stands for this entry.
    release_alloy(g_user.grades[k]);
    g_user.remove(k);
    return 1;
}

void user_alu_grade_clear() {
    for (int k = 0; k < g_user.count; ++k)
        release_alloy(g_user.grades[k]);
    // Only the count is reset; the array stays allocated for later grades.
    g_user.count = 0;
}

int user_alu_grade_count() {
    return g_user.count;
}

// Takes a position in the list, not a grade code; a position outside it gives the placeholder.
const AluminiumGrade& user_alu_grade_at(int position) {
    if (position < 0 || position >= g_user.count) return unknown_row();
    return g_user.grades[position];
}

const AluminiumGrade& alu_grade_unknown_row() {
    return unknown_row();
}

void user_alu_grades_reset_for_tests() {
    // The texts are reachable only through the array, so they are released before the array
    // itself.
    user_alu_grade_clear();
    mem_free("alu_grades", __LINE__, "grades", g_user.grades);
    // Drops the pointer to the freed array, so that the next grade starts from an empty list.
    g_user = {};
}
