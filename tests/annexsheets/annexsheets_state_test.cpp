#include "annexsheets/annexsheets_state.h"

#include <gtest/gtest.h>

#include "annexsheets/sheets/nad_ec0_sheet.h"
#include "annexsheets/sheets/nad_ec2_sheet.h"
#include "annexsheets/sheets/nad_ec5_sheet.h"
#include "annexsheets/sheets/nad_ec6_sheet.h"

// The editor keeps which groups the user opened or closed while it runs; the reset gives every
// sheet its groups as they open at program start.
TEST(AnnexSheetsState, TheResetOpensTheGroupsAsAtProgramStart) {
    *nad_ec0_group_open(0) = 0;
    *nad_ec2_group_open(0) = 0;
    *nad_ec2_group_open(1) = 1;
    *nad_ec5_group_open(3) = 0;
    *nad_ec6_group_open() = 0;
    annexsheets_state_reset();
    EXPECT_EQ(*nad_ec0_group_open(0), 1);
    EXPECT_EQ(*nad_ec2_group_open(0), 1);
    EXPECT_EQ(*nad_ec2_group_open(1), 0);
    EXPECT_EQ(*nad_ec2_group_open(2), 1);
    EXPECT_EQ(*nad_ec5_group_open(3), 1);
    EXPECT_EQ(*nad_ec6_group_open(), 1);
}
