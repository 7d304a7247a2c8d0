#include "results/overall_utilisation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "util/program_state.h"

double overall_utilisation(std::span<const double> utilisations, const char* refusal) {
    constexpr double NOT_DETERMINED = std::numeric_limits<double>::quiet_NaN();
    double largest = 0.0;
    for (double u : utilisations) {
        if (!std::isfinite(u)) return NOT_DETERMINED;
        if (u > largest) largest = u;
    }
    if (refusal && refusal[0] != '\0') return NOT_DETERMINED;
    return largest;
}

double overall_utilisation(const CheckSummary& summary) {
    const int count = std::clamp(summary.count, 0, CHECK_SUMMARY_SIZE);
    // Only whether a reason is kept counts here, not its text.
    return overall_utilisation(
        std::span<const double>(summary.utilisations, static_cast<std::size_t>(count)),
        summary.refusal[0] != '\0' ? "refused" : nullptr);
}
