#include "materials/material_codes.h"
#include "materials/predicates.h"

#include <gtest/gtest.h>

#include <set>

namespace {
std::set<int> members(int (*pred)(int), int lo = -1000, int hi = 100) {
    std::set<int> s;
    for (int c = lo; c <= hi; ++c)
        if (pred(c)) s.insert(c);
    return s;
}
std::set<int> range(int a, int b) {
    std::set<int> s;
    for (int c = a; c <= b; ++c)
        s.insert(c);
    return s;
}
std::set<int> join(std::initializer_list<std::set<int>> parts) {
    std::set<int> s;
    for (const auto& p : parts)
        s.insert(p.begin(), p.end());
    return s;
}
} // namespace

TEST(FastenerPredicates, Sets) {
    EXPECT_EQ(range(2, 10), members(is_wood_screw_type));
    EXPECT_EQ((std::set<int>{11, 12, 13, 44}), members(is_spax_screw_type));
    EXPECT_EQ((std::set<int>{14, 15, 43}), members(is_assy_screw_type));
    const std::set<int> special = join({range(16, 24), range(34, 42), {45, 46}});
    EXPECT_EQ(special, members(is_special_nail_type));
    EXPECT_EQ(join({{0}, special}), members(is_nail_type));
    const std::set<int> nail_screw = join({{0}, range(2, 24), range(34, 46)});
    EXPECT_EQ(nail_screw, members(is_nail_or_screw_type));
    EXPECT_EQ(join({nail_screw, {1}}), members(is_nail_staple_or_screw_type));
    EXPECT_EQ(join({range(25, 28), range(31, 33)}), members(is_connector_type));
    EXPECT_EQ(0, is_special_nail_type(-2147483647 - 1));
    EXPECT_EQ((std::set<int>{11, 12, 13}), members(is_spax_line_type));
    EXPECT_EQ((std::set<int>{14, 15}), members(is_assy_line_type));
    EXPECT_EQ((std::set<int>{11, 12, 13, 14, 15, 43, 44}), members(is_product_screw_type));
    EXPECT_EQ((std::set<int>{26, 27, 28, 32, 33}), members(is_bolted_connector_type));
    EXPECT_EQ(join({range(16, 24), range(34, 42)}), members(is_classed_special_nail_type));
    const std::set<int> classes[3] = {join({range(16, 18), range(34, 36)}),
                                      join({range(19, 21), range(37, 39)}),
                                      join({range(22, 24), range(40, 42)})};
    for (int k = 1; k <= 3; ++k) {
        std::set<int> in_class;
        for (int c = -100; c <= 100; ++c)
            if (special_nail_class(c) == k) in_class.insert(c);
        EXPECT_EQ(classes[k - 1], in_class) << "class " << k;
    }
}

TEST(FastenerPredicates, ScrewDetails) {
    EXPECT_EQ(1, is_full_thread_screw(13, 0, 0));
    EXPECT_EQ(0, is_full_thread_screw(11, 2, 2));
    EXPECT_EQ(0, is_full_thread_screw(43, 0, 1));
    EXPECT_EQ(1, is_full_thread_screw(43, 3, 0));
    EXPECT_EQ(1, is_full_thread_screw(44, 0, 2));
    EXPECT_EQ(0, is_full_thread_screw(44, 2, 0));
    EXPECT_EQ(1, is_countersunk_screw(15, 9));
    EXPECT_EQ(1, is_countersunk_screw(43, 3));
    EXPECT_EQ(0, is_countersunk_screw(43, 4));
    EXPECT_EQ(1, is_countersunk_screw(44, 4));
    EXPECT_EQ(0, is_countersunk_screw(44, 3));
    EXPECT_EQ(0, is_countersunk_screw(14, 0));
    EXPECT_DOUBLE_EQ(0, screw_min_thickness_unpredrilled(14, 6.0));
    EXPECT_DOUBLE_EQ(30, screw_min_thickness_unpredrilled(14, 6.01));
    EXPECT_DOUBLE_EQ(30, screw_min_thickness_unpredrilled(44, 8));
    EXPECT_DOUBLE_EQ(0, screw_min_thickness_unpredrilled(29, 24));
    EXPECT_DOUBLE_EQ(0, screw_min_thickness_unpredrilled(16, 8));
}

TEST(MaterialPredicates, Sets) {
    EXPECT_EQ((std::set<int>{-10, 0, 1, 2, 3}), members(is_timber_material));
    EXPECT_EQ((std::set<int>{-10, 0, 1}), members(is_solid_timber_material));
    EXPECT_EQ((std::set<int>{2, 3}), members(is_glulam_material));
    EXPECT_EQ(join({range(4, 11), {18, 19}, range(-13, -10)}), members(is_panel_material));
    EXPECT_EQ((std::set<int>{-13, -12}), members(is_ijoist_material));
    EXPECT_EQ((std::set<int>{4, 5, 7, 8, 9}), members(is_board_material));
    EXPECT_EQ((std::set<int>{12, 16}), members(is_metal_plate_material));
    EXPECT_EQ((std::set<int>{-11, 10, 11, 17, 18, 19}), members(is_lvl_material));
    EXPECT_EQ((std::set<int>{10, 11}), members(is_kerto_material));
    EXPECT_EQ(0, constant_zero_a() + constant_zero_b() + constant_zero_c());
    EXPECT_EQ(1, constant_one());
}
