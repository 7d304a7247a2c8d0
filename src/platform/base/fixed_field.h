// The digits of the table writer's numbers, for writers that put many numbers in a row: the
// usual short field inline, everything else through fixed_field_writer (zaz_layout.h).
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace fixed_digits {

inline constexpr std::uint64_t POW10[20] = {1ULL,
                                            10ULL,
                                            100ULL,
                                            1000ULL,
                                            10000ULL,
                                            100000ULL,
                                            1000000ULL,
                                            10000000ULL,
                                            100000000ULL,
                                            1000000000ULL,
                                            10000000000ULL,
                                            100000000000ULL,
                                            1000000000000ULL,
                                            10000000000000ULL,
                                            100000000000000ULL,
                                            1000000000000000ULL,
                                            10000000000000000ULL,
                                            100000000000000000ULL,
                                            1000000000000000000ULL,
                                            10000000000000000000ULL};

inline constexpr char PAIRS[] = "00010203040506070809101112131415161718192021222324252627282930"
                                "31323334353637383940414243444546474849505152535455565758596061"
                                "62636465666768697071727374757677787980818283848586878889909192"
                                "93949596979899";

inline constexpr int MAX_DECIMALS = 15;

inline constexpr double POW10_DOUBLE[MAX_DECIMALS + 1] = {1e0,  1e1,  1e2,  1e3, 1e4,  1e5,
                                                          1e6,  1e7,  1e8,  1e9, 1e10, 1e11,
                                                          1e12, 1e13, 1e14, 1e15};

// |value| * 10^decimals rounded half to even, as printf rounds, for the usual table numbers,
// with one multiplication. The product p is the exact one rounded; below 2^52 every half-integer
// is a double, so an exact product on one side of a half never rounds to the other side of it:
// truncating p and comparing its exact fraction with 0.5 rounds exactly as the exact product
// would be rounded. Only a p that is a half itself cannot tell (a true tie or a product rounded
// onto the half): false, as for NaN, infinity and p of 2^52 and more; the exact path decides.
// (Were p fused into the subtraction, the fraction would be the exact one: same decisions.)
[[gnu::always_inline]] inline bool rounded_product(double p, std::uint64_t& q);

[[gnu::always_inline]] inline bool quick_scaled(double value, int decimals, std::uint64_t& q) {
    const double p = std::fabs(value) * POW10_DOUBLE[decimals];
    if (!(p < 0x1p52)) return false;
    return rounded_product(p, q);
}

// quick_scaled's rounding of its product p, known to lie from 0 to below 2^52: false where p is
// a half.
[[gnu::always_inline]] inline bool rounded_product(double p, std::uint64_t& q) {
    const auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(p));
    const double fraction = p - static_cast<double>(whole);
    if (fraction == 0.5) return false;
    // (A quiet comparison, as the one above: one comparison of the fraction for both.)
    q = whole + (std::isgreater(fraction, 0.5) ? 1 : 0);
    return true;
}

// The least and the largest magnitude m (doubles, at least 0) whose digits q with D decimals are
// found without a look at m: every m between the two has |m| * 10^D exactly within q +- 1/2, so
// it rounds to q and to no tie. The halves' quotients are rounded to their nearest doubles c; the
// double next to c towards q lies strictly inside (c itself may lie on either side of the half,
// or on it, and is left to the rounding). For q below 10^9 and up to 4 decimals the two are at
// least 10^-4 apart, far more than a double's step there.
template <int D>
[[gnu::always_inline]] inline void digits_magnitudes(std::uint64_t q, double& low, double& high) {
    static_assert(D >= 0 && D <= 4);
    constexpr double scale = POW10_DOUBLE[D];
    const double whole = static_cast<double>(q);
    const double below = (whole - 0.5) / scale;
    const double above = (whole + 0.5) / scale;
    low = q == 0 ? 0.0 : std::bit_cast<double>(std::bit_cast<std::uint64_t>(below) + 1);
    high = std::bit_cast<double>(std::bit_cast<std::uint64_t>(above) - 1);
}

// The least and the largest value (doubles) whose digits q with D decimals (2 to 4) lie in
// base .. base + 99 (base a multiple of 100, below 10^9) on the side of the sign: the values whose
// field differs from base's only in its last two characters. As in digits_magnitudes, the halves'
// quotients fl((base - 1/2) / 10^D) and fl((base + 99 1/2) / 10^D) are stepped one double towards
// the digits, so every magnitude between lies strictly within base - 1/2 .. base + 99 1/2: its
// product with 10^D rounds to a double within or on those halves, which rounds to digits of the
// range or is a half (a tie, left to the exact path). With the sign the digits 0 have none (they
// print without it): the range starts at the half above them, fl(1/2 / 10^D) stepped up. Without
// it, the base 0 also takes the negative values of the digits 0, which print alike.
template <int D>
[[gnu::always_inline]] inline void hundred_values(std::uint64_t base, bool sign, double& low,
                                                  double& high) {
    static_assert(D >= 2 && D <= 4);
    constexpr double scale = POW10_DOUBLE[D];
    const auto up = [](double x) {
        return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + 1);
    };
    const auto down = [](double x) {
        return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) - 1);
    };
    const double whole = static_cast<double>(base);
    const double top = down((whole + 99.5) / scale);
    if (base == 0 && !sign) {
        low = -down(0.5 / scale);
        high = top;
        return;
    }
    const double bottom = up((base == 0 ? 0.5 : whole - 0.5) / scale);
    low = sign ? -top : bottom;
    high = sign ? -bottom : top;
}

// Writes the integer x backwards, its last digit at end[-1], and returns where it begins.
template <typename Unsigned>
[[gnu::always_inline]] inline char* put_integer_backward(char* end, Unsigned x) {
    char* p = end;
    while (x >= 100) {
        p -= 2;
        std::memcpy(p, PAIRS + 2 * (x % 100), 2);
        x /= 100;
    }
    if (x >= 10) {
        p -= 2;
        std::memcpy(p, PAIRS + 2 * x, 2);
    } else {
        *--p = static_cast<char>('0' + x);
    }
    return p;
}

// The largest field the short path writes: one store of blanks covers it.
inline constexpr int SHORT_FIELD = 16;

// fits[k]: q / 10^D written with D decimals takes at most k characters (no sign) exactly when
// q < fits[k]; 0 where not even one digit before the point has room.
template <int D>
constexpr std::array<std::uint64_t, SHORT_FIELD + 1> fitting_limits() {
    std::array<std::uint64_t, SHORT_FIELD + 1> fits{};
    for (int k = 0; k <= SHORT_FIELD; ++k) {
        const int integer_digits = k - (D > 0 ? D + 1 : 0);
        if (integer_digits < 1) continue;
        // At most 9 digits in all, so that the digits come from 32-bit arithmetic.
        const std::uint64_t limit = POW10[static_cast<std::size_t>(integer_digits + D)];
        fits[static_cast<std::size_t>(k)] = limit < POW10[9] ? limit : POW10[9];
    }
    return fits;
}

// What a field of one width holds with D decimals: q (the digits of |value| * 10^D) fits exactly
// when q < plain, or q < negative for a number with a sign; both 0 where the short path never
// fits (a field wider than SHORT_FIELD or too narrow for one digit).
struct FieldLimits {
    std::uint64_t plain = 0;
    std::uint64_t negative = 0;
};

template <int D>
[[gnu::always_inline]] inline FieldLimits field_limits(int width) {
    static constexpr std::array<std::uint64_t, SHORT_FIELD + 1> FITS = fitting_limits<D>();
    FieldLimits limits;
    if (width > SHORT_FIELD) return limits;
    if (width >= 0) limits.plain = FITS[static_cast<std::size_t>(width)];
    if (width >= 1) limits.negative = FITS[static_cast<std::size_t>(width - 1)];
    return limits;
}

// The usual table number with D decimals (0..15) in a field of width characters whose limits
// are field_limits<D>(width) (a table works them out once per column). The blanks go in with one
// store (out holds at least SHORT_FIELD characters) and the digits behind them, right-aligned,
// with no measuring of the number. Returns width, or -1 without writing anything for every other
// number (wider than the field, a wide field, NaN, infinity, large, or a product on a half).
template <int D>
[[gnu::always_inline]] inline int short_field_within(double value, int width, FieldLimits limits,
                                                     char* out);

// The field short_field_within writes for the digits q of |value| * 10^D and the sign, where
// they fit (q below the limit of the sign): a function of q, sign, D and width alone.
template <int D>
[[gnu::always_inline]] inline void put_short_field(std::uint64_t q, bool sign, int width,
                                                   char* out) {
    static_assert(D >= 0 && D <= MAX_DECIMALS);
    static constexpr char BLANKS[SHORT_FIELD] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                                 ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::memcpy(out, BLANKS, sizeof BLANKS);
    char* p = out + width;
    // q is below 10^9: 32-bit arithmetic, as long as 10^D fits it too.
    using Digits = std::conditional_t<(D <= 9), std::uint32_t, std::uint64_t>;
    const auto digits = static_cast<Digits>(q);
    constexpr auto scale = static_cast<Digits>(POW10[D]);
    if constexpr (D > 0) {
        Digits fraction = digits % scale;
        for (int k = D; k >= 2; k -= 2) {
            p -= 2;
            std::memcpy(p, PAIRS + 2 * (fraction % 100), 2);
            fraction /= 100;
        }
        if constexpr (D % 2 == 1) *--p = static_cast<char>('0' + fraction);
        *--p = '.';
    }
    p = put_integer_backward(p, digits / scale);
    if (sign) p[-1] = '-';
}

// The digits q of the usual table number with D decimals and whether it takes a sign, where its
// field of those limits holds it (see short_field_within); false for every other number.
template <int D>
[[gnu::always_inline]] inline bool short_field_key(double value, FieldLimits limits,
                                                   std::uint64_t& q, bool& sign) {
    if (!quick_scaled(value, D, q)) return false;
    sign = std::signbit(value) && q != 0;
    return q < (sign ? limits.negative : limits.plain);
}

// The usual table number with D decimals (0..15) in a field of width characters whose limits
// are field_limits<D>(width) (a table works them out once per column). The blanks go in with one
// store (out holds at least SHORT_FIELD characters) and the digits behind them, right-aligned,
// with no measuring of the number. Returns width, or -1 without writing anything for every other
// number (wider than the field, a wide field, NaN, infinity, large, or a product on a half).
template <int D>
[[gnu::always_inline]] inline int short_field_within(double value, int width, FieldLimits limits,
                                                     char* out) {
    std::uint64_t q;
    bool sign;
    if (!short_field_key<D>(value, limits, q, sign)) return -1;
    put_short_field<D>(q, sign, width, out);
    return width;
}

// The usual table number with D decimals: a field of at most SHORT_FIELD characters that holds
// the number and its sign, as format_fixed_field writes it (see short_field_within).
template <int D>
[[gnu::always_inline]] inline int short_field(double value, int width, char* out) {
    return short_field_within<D>(value, width, field_limits<D>(width), out);
}

} // namespace fixed_digits
