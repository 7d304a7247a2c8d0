#include "annex/nad_part_counts.h"

#include "annex/annex_state.h"

#include <gtest/gtest.h>

TEST(NadPartCounts, CountsOfEveryEurocode) {
    EXPECT_EQ(nad_general_part_count(), 4);
    EXPECT_EQ(nad_ec2_part_count(), 16);
    EXPECT_EQ(nad_ec3_part_count(), 4);
    EXPECT_EQ(nad_ec5_part_count(), 4);
    EXPECT_EQ(nad_ec6_part_count(), 0);
    EXPECT_EQ(nad_ec9_part_count(), 2);
}

TEST(NadPartCounts, EditionSwitchesStartAndSet) {
    EXPECT_EQ(nad_standard_variant(), 1);
    EXPECT_EQ(nad_prestandard_switch(), 0);
    EXPECT_EQ(nad_set_standard_variant(0), 0);
    EXPECT_EQ(nad_standard_variant(), 0);
    nad_set_standard_variant(1);
    EXPECT_EQ(nad_set_prestandard_switch(1), 1);
    EXPECT_EQ(nad_prestandard_switch(), 1);
    nad_set_prestandard_switch(0);
}

TEST(NadPartCounts, TheAnnexResetTakesBothSwitchesBack) {
    nad_set_standard_variant(0);
    nad_set_prestandard_switch(1);
    annex_state_reset();
    EXPECT_EQ(nad_standard_variant(), 1);
    EXPECT_EQ(nad_prestandard_switch(), 0);
}
