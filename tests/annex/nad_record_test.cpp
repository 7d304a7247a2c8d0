#include "annex/nad_record.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
struct NadRecordTest : ::testing::Test {
    void SetUp() override { test_support::reset_all_state(); }
    void TearDown() override { test_support::reset_all_state(); }
};
} // namespace

TEST_F(NadRecordTest, SwitchStartsAtDin1052AndFollowsTestActivation) {
    EXPECT_EQ(active_ec5_section(), nullptr);
    EXPECT_EQ(active_ec3_section(), nullptr);

    NadEc5Section* ec5 = nad_activate_defaults_for_tests(1);
    ASSERT_NE(ec5, nullptr);
    EXPECT_EQ(active_ec5_section(), &nad_record().ec5);
    EXPECT_EQ(active_ec3_section(), &nad_record().ec3);
    EXPECT_EQ(ec5->national_rules, 1);
    EXPECT_DOUBLE_EQ(ec5->gamma_m_joints, 1.3);
    EXPECT_DOUBLE_EQ(ec5->kcr_solid_glulam, 0.67);
    EXPECT_EQ(ec5->kcr_mode, 1);

    nad_deactivate_for_tests();
    EXPECT_EQ(active_ec5_section(), nullptr);
    EXPECT_EQ(active_ec3_section(), &nad_record().ec3); // the steel pointer stays
}

TEST_F(NadRecordTest, ResetGivesTheBuiltInDefaults) {
    EXPECT_LT(nad_record().flag_id, 0);
    nad_reset_record();
    const NationalAnnex& a = nad_record();
    EXPECT_EQ(a.flag_id, NAD_ID_STANDARD);
    EXPECT_EQ(a.user_defined, 0);
    EXPECT_EQ(a.national_rules, 0);
    EXPECT_STREQ(a.name, "EC-Standard");
    EXPECT_DOUBLE_EQ(a.ec3.part1.gamma_m2, 1.25);
    EXPECT_DOUBLE_EQ(a.ec5.kmod_table[4][2], 0.9);
    EXPECT_DOUBLE_EQ(a.ec6.gamma_m_persistent, 1.5);
    EXPECT_DOUBLE_EQ(a.ec9.c_constant, 1.2);
}
