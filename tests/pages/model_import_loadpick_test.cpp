// The model import's source over the force-picking tool's result set: cuts, relations, sections
// and the picked results turned into the plane of the connection.
#include "pages/model_import.h"
#include "qellib/loadpick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

class LoadPickSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_model_pick_source(nullptr);
        std::FILE* f = std::fopen(
            (std::string(TRN74_FIXTURES) + "/qellib/loadpick_two_cuts.res").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(loadpick_read_results(f, 2), 4);
        std::fclose(f);
    }
    void TearDown() override { model_pick_source().reset(); }
};

TEST_F(LoadPickSourceTest, ReadsCutsRelationsAndResultsOfTheSet) {
    ModelPickSource& src = model_pick_source();
    EXPECT_TRUE(src.has_cut(0));
    EXPECT_TRUE(src.has_cut(1));
    EXPECT_FALSE(src.has_cut(2));
    EXPECT_EQ(src.result_count(0), 4);
    EXPECT_EQ(src.result_count(1), 0);

    ModelPickSource::Result r;
    EXPECT_FALSE(src.result(0, 2, &r)); // no transforms before the relations
    ModelPickSource::Geometry g;
    ASSERT_TRUE(src.geometry(2, &g));
    for (double v : {g.out_of_plane, g.collar_angle, g.axis_rotation[0], g.axis_rotation[1]})
        EXPECT_TRUE(std::isfinite(v));

    ASSERT_TRUE(src.result(0, 2, &r));
    ASSERT_EQ(r.components.size(), 12u);
    for (double v : r.components)
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(r.flags & 0x300000, 0x100000);
    EXPECT_FLOAT_EQ(static_cast<float>(r.kmod), 0.9f);
    EXPECT_STREQ(r.comment, "st\x84ndig + Schnee");
    EXPECT_FALSE(src.result(4, 2, &r));
    EXPECT_FALSE(src.result(0, 11, &r)); // more cuts than the set holds

    src.reset();
    EXPECT_FALSE(src.has_cut(0));
}

} // namespace
