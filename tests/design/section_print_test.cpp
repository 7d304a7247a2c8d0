// Print-outs of the cross-section library: exact code page 437 bytes with the mark-up.
#include "design/section_print.h"

#include "util/codepage.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class SectionPrint : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_all_state();
        file_ = std::tmpfile();
        ASSERT_NE(file_, nullptr);
        xs_print_set_file(file_);
    }
    void TearDown() override {
        test_support::reset_all_state();
        if (file_) std::fclose(file_);
    }
    std::string written() {
        std::fflush(file_);
        std::rewind(file_);
        std::string s;
        int c;
        while ((c = std::fgetc(file_)) != EOF)
            s.push_back(static_cast<char>(c));
        std::fseek(file_, 0, SEEK_END);
        return s;
    }
    std::FILE* file_ = nullptr;
};

SectionShape rect(double b, double h) {
    SectionShape s;
    s.dims[0] = static_cast<float>(b);
    s.dims[1] = static_cast<float>(h);
    return s;
}

TEST(SectionPrintNoFile, WritesNothing) {
    xs_print_reset();
    EXPECT_EQ(xs_printf("%d", 5), 0);
    double v[10] = {};
    xs_print_section_values(SECTION_RECTANGLE, v, true, true); // no crash, nothing to write to
    SectionCheckResult r;
    EXPECT_EQ(xs_stress_check_print(SectionForces{}, SectionCheckInput{}, SECTION_RECTANGLE,
                                    rect(10, 20), &r),
              XS_CHECK_DONE);
}

TEST_F(SectionPrint, SectionValuesShortAndFull) {
    xs_print_set_indent("  ");
    double v[10];
    xs_section_values(SECTION_RECTANGLE, rect(10, 20), v, 10);
    xs_print_section_values(SECTION_RECTANGLE, v, false, true);
    xs_print_section_values(SECTION_RECTANGLE, v, true, false);
    const std::string expected =
        std::string("   Kennwerte: A = 200.0 cm╬/2╬r,  W╬\\o╬r = 666.7 cm╬/3╬r,  W╬\\u╬r = 666.7 "
                    "cm╬/3╬r,  A╬\\Q╬r = 133.3 cm╬/2╬r\n"_cp437) +
        std::string("   Kennwerte: A = 200.0 cm╬/2╬r,  A╬\\Q╬r = 133.3 cm╬/2╬r,  W╬\\T╬r = 491.8 "
                    "cm╬/3╬r,  W╬\\y-╬r/W╬\\y+╬r = 666.7/666.7 cm╬/3╬r,  W╬\\z-╬r/W╬\\z+╬r = "
                    "333.3/333.3 cm╬/3╬r\n"_cp437);
    EXPECT_EQ(written(), expected);
}

TEST_F(SectionPrint, IndentIsBoundedAndUnknownTypeIsNamed) {
    const std::string long_prefix(40, '.');
    xs_print_set_indent(long_prefix.c_str());
    EXPECT_EQ(std::string(xs_print_indent()), std::string(31, '.'));
    xs_print_set_indent(nullptr);
    double v[10] = {};
    xs_print_section_values(0, v, false, false);
    EXPECT_EQ(written(), std::string(" Unzulässiger Querschnittstyp 0 !!!\n"_cp437));
}

TEST_F(SectionPrint, DescriptionWithNotchFireAndEccentricity) {
    const double sides[4] = {1.0, 0.0, 2.0, 0.5};
    xs_print_section_description(SECTION_RECTANGLE, rect(10, 20), 4, 3.0, 1000, 0.0, sides, 1.5);
    EXPECT_EQ(written(),
              std::string(" Rechteck:  b = 10.0 cm,  h = 20.0 cm\n"
                          " Einkerbung:  e = 3.0 cm (links)\n"
                          " Brandbeanspruchung:  t╬\\1╬r = 1.0 cm,  t╬\\2╬r = 0.0 cm,  t╬\\3╬r = "
                          "2.0 cm,  t╬\\4╬r = 0.5 cm\n"
                          " Ausmitte der Normalkraft:  e = 1.5 cm\n"_cp437));
}

TEST_F(SectionPrint, StressCheckPrintShowsUtilisation) {
    SectionForces f;
    f.m_y = 10.0;
    SectionCheckResult r;
    ASSERT_EQ(xs_stress_check_print(f, SectionCheckInput{}, SECTION_RECTANGLE, rect(10, 20), &r),
              XS_CHECK_DONE);
    const std::string out = written();
    EXPECT_EQ(out.find(std::string(" Nachweis der Tragfähigkeit\n"_cp437)), 0u);
    EXPECT_NE(out.find(" Ausnutzung Zug und Biegung:  U = 0.937\n"), std::string::npos)
        << out; // 15/16 = 0.9375
    EXPECT_NE(out.find("\xCC\xCE\\m,y\xCEr = -15.00/15.00,  \xCC\xCE\\m,z\xCEr = 0.00/0.00"),
              std::string::npos);

    // Not designable input says so and prints no utilisation.
    SectionCheckInput bad;
    bad.gamma_m = 0.0;
    const std::string before = written();
    ASSERT_EQ(xs_stress_check_print(f, bad, SECTION_RECTANGLE, rect(10, 20), &r),
              XS_CHECK_NOT_DESIGNABLE);
    const std::string tail = written().substr(before.size());
    EXPECT_NE(tail.find("\xCE"
                        "bQuerschnitt nicht bemessbar\xCEr"),
              std::string::npos);
    EXPECT_EQ(tail.find("Ausnutzung"), std::string::npos);
}

TEST_F(SectionPrint, AllowableStressesWithFactor) {
    SectionForces f;
    f.n = 10.0;
    f.t = 0.1;
    AllowableStressInput in;
    in.grade_type = 1;
    in.factor = 1.15;
    AllowableStressResult r;
    ASSERT_EQ(xs_allowable_stress_check(f, in, SECTION_RECTANGLE, rect(10, 20), &r), XS_CHECK_DONE);
    xs_print_allowable_check(in, r, true);
    const std::string out = written();
    EXPECT_EQ(out.find(std::string(" Bemessung für Normalkraft, Biegung und Querkraft, Torsion "
                                   "(m=2)\n"
                                   " Material:  Holz NH S10 trocken\n"_cp437)),
              0u);
    EXPECT_NE(out.find(std::string("Zulässige Spannungen:  zul ╠╬\\Z╬r = 8.05,  zul "
                                   "╠╬\\D╬r = 9.77"_cp437)),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(std::string("zul ╓╬\\T╬r = 1.15 MN/m╬/2╬r  (M = 1.15)\n"_cp437)),
              std::string::npos);
    EXPECT_NE(out.find(std::string("╠╬\\Z╬r/zul ╠╬\\Z╬r = 0.50/8.05 = 0.062\n"_cp437)),
              std::string::npos);
}

TEST_F(SectionPrint, MaterialLines) {
    xs_print_material("C24", "trocken");
    xs_print_material_two_codes("C24", "C24", "trocken");
    xs_print_material_two_codes("S10", "C24", nullptr);
    EXPECT_EQ(written(), std::string(" Material:  Holz C24 trocken\n"
                                     " Material:  Holz C24 trocken\n"
                                     " Material (DIN 1052-2008):  Holz S10 \n"
                                     " Material (DIN EN 1995):  Holz C24 \n"));
}

} // namespace
