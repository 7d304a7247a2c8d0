// A power x^e taken at one place with one exponent, the last argument and its power kept: a design
// takes the same powers of its diameter, lengths and densities again within one case and for the
// next load combination. The same library call on the same argument (compared bit for bit),
// hence the same bits. Meant as a thread_local at the place that takes it.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

struct KeptPower {
    bool set = false;
    double x = 0, value = 0;
    double of(double arg, double e) {
        if (!set || std::bit_cast<std::uint64_t>(arg) != std::bit_cast<std::uint64_t>(x)) {
            value = std::pow(arg, e);
            x = arg;
            set = true;
        }
        return value;
    }
};
