// The overall utilisation that the summary line, page 7 and the hand-over file share.
#include "results/overall_utilisation.h"

#include "util/program_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

} // namespace

// The largest utilisation wins; any value that is not a finite number, and any kept refusal,
// make the whole run "not determinable" (NaN), wherever it stands in the list.
TEST(OverallUtilisation, LargestOrNotDeterminable) {
    struct Case {
        std::vector<double> u;
        const char* refusal;
        double expected; // NaN: not determinable
    } cases[] = {
        {{}, nullptr, 0.0},                      // no checks: 0 %
        {{0.57, 1.01, 0.2}, nullptr, 1.01},      // the largest, over 1 as it is
        {{0.57, 1.01, 0.2}, "", 1.01},           // an empty reason is no refusal
        {{-0.5, -0.1}, nullptr, 0.0},            // never below 0
        {{0.3, NaN}, nullptr, NaN},              // a check without a number, last
        {{NaN, 0.3}, nullptr, NaN},              // ... or first: a NaN never compares larger
        {{0.3, INF}, nullptr, NaN},              // infinity is no utilisation either
        {{-INF, 0.3}, nullptr, NaN},             //
        {{0.3, 0.4}, "Seitenholz zu dünn", NaN}, // a refused design with numbers left over
    };
    for (const Case& c : cases) {
        const double u = overall_utilisation(c.u, c.refusal);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(u))
                << c.u.size() << " values, refusal " << (c.refusal != nullptr);
        else
            EXPECT_EQ(u, c.expected) << c.u.size() << " values";
    }
}

// The record form reads the record's own entries and reason, and no more entries than it holds.
TEST(OverallUtilisation, OfTheRecordARunLeaves) {
    CheckSummary s;
    EXPECT_EQ(overall_utilisation(s), 0.0);
    s.count = 3;
    s.utilisations[0] = 0.57, s.utilisations[1] = 1.01, s.utilisations[2] = 0.2;
    s.utilisations[3] = NaN; // beyond the count: not read
    EXPECT_EQ(overall_utilisation(s), 1.01);
    std::snprintf(s.refusal, sizeof s.refusal, "refused");
    EXPECT_TRUE(std::isnan(overall_utilisation(s)));
    s.refusal[0] = '\0';
    s.count = -4; // a damaged count reads nothing
    EXPECT_EQ(overall_utilisation(s), 0.0);
    s.count = 99; // a count beyond the table reads only the table
    EXPECT_TRUE(std::isnan(overall_utilisation(s)));
    s.utilisations[3] = 0.4;
    EXPECT_EQ(overall_utilisation(s), 1.01);
}
