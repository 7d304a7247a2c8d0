#include "materials/alu_grades.h"
#include "materials/steel_grades.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <cmath>

class SteelGrades : public ::testing::Test {
protected:
    void TearDown() override { test_support::reset_all_state(); }
};

TEST_F(SteelGrades, CodesAndTableVariants) {
    EXPECT_STREQ("S355 (St52)", steel_grade_name(7));
    EXPECT_DOUBLE_EQ(360, steel_grade_record(7).f_y1);
    EXPECT_STREQ("S355", steel_grade_name(7 + 65536));
    EXPECT_DOUBLE_EQ(355, steel_grade_record(7 + 65536).f_y1);
    EXPECT_STREQ("?????", steel_grade_name(44));
    EXPECT_DOUBLE_EQ(240, steel_grade_record(44).f_y1);
    EXPECT_STREQ("?????", steel_grade_name(0x8005));
    EXPECT_DOUBLE_EQ(240, steel_grade_record(0x8005).f_y1);
    EXPECT_DOUBLE_EQ(235, steel_grade_record(44 + 65536).f_y1);
    EXPECT_DOUBLE_EQ(235, steel_grade_record(0x8005 + 65536).f_y1);
    EXPECT_STREQ("S235 (1052)", steel_grade_name(29 + 65536)); // keeps 240 in both tables
    EXPECT_DOUBLE_EQ(240, steel_grade_record(29 + 65536).f_y1);
    EXPECT_STREQ("S275", steel_grade_name(6 + 65536));
    EXPECT_STREQ("S235JR (St37-2)", steel_grade_name(2 * 65536)); // other variants: DIN table
    EXPECT_STREQ("?????", steel_grade_name(-1));
    EXPECT_DOUBLE_EQ(360, steel_grade_record(44).f_u);
}

TEST_F(SteelGrades, YieldAndDesignStrengths) {
    EXPECT_DOUBLE_EQ(240, steel_grade_yield(5, 40));
    EXPECT_DOUBLE_EQ(215, steel_grade_yield(5, 40.1));
    EXPECT_DOUBLE_EQ(640, steel_grade_yield(27, 80));
    EXPECT_DOUBLE_EQ(640, steel_grade_yield(27, 120));
    EXPECT_DOUBLE_EQ(215, steel_grade_yield(999, 50)); // unknown: S235 row, t1 40
    double g = 0;
    EXPECT_DOUBLE_EQ(210000, steel_grade_moduli(5, &g));
    EXPECT_DOUBLE_EQ(81000, g);
    double out[4] = {1, 1, 1, 1};
    EXPECT_EQ(1, steel_design_strengths(5, 10, 0, out));
    for (double v : out)
        EXPECT_DOUBLE_EQ(0, v);
    EXPECT_EQ(1, steel_design_strengths(5 + 65536, 10, 1.1, out));
    EXPECT_DOUBLE_EQ(235 / 1.1, out[0]);
    EXPECT_DOUBLE_EQ(235 / (1.1 * std::sqrt(3.0)), out[2]);
    EXPECT_EQ(0, steel_design_strengths(44, 10, 1.1, out));
    EXPECT_EQ(1, steel_design_strengths(0x8003, 10, 1.1, out));
}

TEST_F(SteelGrades, ListPositions) {
    const int codes[] = {5, 7, 29};
    EXPECT_EQ(5, steel_grade_code_at(-1, codes, 3));
    EXPECT_EQ(5, steel_grade_code_at(3, codes, 3));
    EXPECT_EQ(29, steel_grade_code_at(2, codes, 3));
    EXPECT_EQ(1, steel_grade_position(codes, 3, 7));
    EXPECT_EQ(0, steel_grade_position(codes, 3, 8));
    EXPECT_EQ(0, steel_grade_position(nullptr, 3, 7));
}

TEST_F(SteelGrades, UserGrades) {
    SteelGrade record = steel_grade_record(7);
    record.code = 3;
    record.name = "Eigen";
    EXPECT_EQ(0x8003, user_steel_grade_set(&record));
    EXPECT_STREQ("Eigen", steel_grade_name(0x8003));
    EXPECT_NE(record.name, steel_grade_name(0x8003)); // the list owns a copy
    record.name = nullptr;
    record.f_y1 = 300;
    EXPECT_EQ(0x8003, user_steel_grade_set(&record)); // replaces
    EXPECT_EQ(1, user_steel_grade_count());
    EXPECT_STREQ("?????", steel_grade_name(0x8003));
    EXPECT_DOUBLE_EQ(300, steel_grade_yield(0x8003, 10));
    for (int k = 10; k < 25; ++k) {
        record.code = k;
        record.name = "x";
        EXPECT_EQ(0x8000 | k, user_steel_grade_set(&record));
    }
    EXPECT_EQ(16, user_steel_grade_count());
    EXPECT_EQ(1, user_steel_grade_delete(0x8003));
    EXPECT_EQ(0, user_steel_grade_delete(0x8003));
    EXPECT_STREQ("?????", steel_grade_name(0x8003));
    EXPECT_EQ(0x800A, user_steel_grade_at(0).code);
    EXPECT_STREQ("?????", user_steel_grade_at(99).name);
    EXPECT_EQ(0, user_steel_grade_set(nullptr));
    user_steel_grade_clear();
    EXPECT_EQ(0, user_steel_grade_count());
    EXPECT_DOUBLE_EQ(235, steel_grade_unknown_row(1).f_y1);
    EXPECT_DOUBLE_EQ(240, steel_grade_unknown_row(0).f_y1);
}

class AluGrades : public ::testing::Test {
protected:
    void TearDown() override { test_support::reset_all_state(); }
};

TEST_F(AluGrades, Lookups) {
    // EN 1999-1-1 table 3.2b: 6082 T6 extrusions, f_u 290 transversal
    EXPECT_STREQ("6082 T6 (T)", alu_grade_name(96));
    EXPECT_DOUBLE_EQ(290, alu_grade_tensile_strength(96));
    EXPECT_DOUBLE_EQ(220, alu_grade_tensile_strength(97));
    EXPECT_STREQ("?????", alu_grade_name(97));
    EXPECT_DOUBLE_EQ(220, alu_grade_tensile_strength(0x8003));
    EXPECT_DOUBLE_EQ(50.001, alu_grade_t_min(31));
    EXPECT_DOUBLE_EQ(6.001, alu_grade_t_min(43));
    EXPECT_DOUBLE_EQ(10, alu_grade_t_max(500));
    EXPECT_DOUBLE_EQ(180, alu_grade_proof_strength(-5));
    EXPECT_STREQ("5083 O/H111 \xF3 50", alu_grade_name(30));
    EXPECT_STREQ("H112, l\x84ngs", alu_grade_temper(92));
    EXPECT_STREQ("5005/5005A", alu_grade_alloy(13));
    EXPECT_STREQ("A", alu_grade_record(96).buckling_class);
    EXPECT_STREQ("B", alu_grade_record(0).buckling_class);
    EXPECT_DOUBLE_EQ(0.42, alu_grade_record(0).rho_o_haz);
    // EN 1999-1-1 table 3.2a: 6082 T6 sheet up to 6 mm f_o 260, f_u 310
    EXPECT_DOUBLE_EQ(260, alu_grade_proof_strength(42));
    EXPECT_DOUBLE_EQ(310, alu_grade_tensile_strength(42));
    EXPECT_DOUBLE_EQ(70000, alu_grade_record(42).e);
    EXPECT_DOUBLE_EQ(310, alu_grade_tensile_strength(42 + 65536)); // only 16 bits are read
}

TEST_F(AluGrades, ListsAndUserGrades) {
    const int codes[] = {3, 96};
    EXPECT_EQ(0, alu_grade_code_at(2, codes, 2));
    EXPECT_EQ(0, alu_grade_code_at(-1, codes, 2));
    EXPECT_EQ(96, alu_grade_code_at(1, codes, 2));
    EXPECT_EQ(1, alu_grade_position(codes, 2, 96));
    AluminiumGrade record = alu_grade_record(42);
    record.code = 7;
    record.alloy = "eigen";
    EXPECT_EQ(0x8007, user_alu_grade_set(&record));
    EXPECT_STREQ("eigen", alu_grade_alloy(0x8007));
    EXPECT_DOUBLE_EQ(310, alu_grade_tensile_strength(0x8007));
    EXPECT_EQ(1, user_alu_grade_delete(0x8007));
    EXPECT_DOUBLE_EQ(220, alu_grade_tensile_strength(0x8007));
    EXPECT_STREQ("?????", user_alu_grade_at(0).name);
}
