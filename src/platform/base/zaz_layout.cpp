#include "platform/base/zaz_layout.h"
#include "platform/base/fixed_field.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

constexpr unsigned char MARKUP_BYTE = 0xCE;

int result_of(int written) {
    return written < 0 ? -1 : 0;
}

// printf's "%.6g" texts of the last lengths written, by the value's bits and the locale's decimal
// point: the lists use a handful of lengths thousands of times. A cache: forgetting it changes no
// output.
struct KeptLength {
    std::uint32_t bits = 0;
    char point = 0; // 0: empty
    char text[32] = {};
};
thread_local KeptLength g_kept_lengths[16];

// A directive line put together without printf: the layout calls come with every heading and
// check line of the list.
class DirectiveLine {
  public:
    explicit DirectiveLine(const char* name) { add(name); }
    DirectiveLine& add(const char* text) {
        const std::size_t n = std::min(std::strlen(text), sizeof line_ - length_);
        std::memcpy(line_ + length_, text, n);
        length_ += n;
        return *this;
    }
    DirectiveLine& add(int value) {
        length_ = static_cast<std::size_t>(
            std::to_chars(line_ + length_, line_ + sizeof line_, value).ptr - line_);
        return *this;
    }
    // printf's "%.6g" of the length, through the kept texts.
    DirectiveLine& add(float cm) {
        const auto bits = std::bit_cast<std::uint32_t>(cm);
        const char point = *std::localeconv()->decimal_point;
        KeptLength& k = g_kept_lengths[(bits ^ (bits >> 11) ^ (bits >> 23)) & 15];
        if (k.point != point || k.bits != bits || point == 0) {
            std::snprintf(k.text, sizeof k.text, "%.6g", static_cast<double>(cm));
            k.bits = bits;
            k.point = point;
        }
        return add(k.text);
    }
    int write(std::FILE* file) {
        if (length_ < sizeof line_) line_[length_++] = '\n';
        return std::fwrite(line_, 1, length_, file) == length_ ? 0 : -1;
    }

  private:
    char line_[96];
    std::size_t length_ = 0;
};

} // namespace

void zaz_layout_forget_kept_lengths() {
    for (KeptLength& k : g_kept_lengths)
        k = KeptLength{};
}

int ZAZ_setFlags(std::FILE* file, int flags) {
    if (!file) return -1;
    return result_of(std::fprintf(file, "#ZAZ_FLAGS 0x%x\n", static_cast<unsigned>(flags)));
}

int ZAZ_setLayout(std::FILE* file, int layout) {
    if (!file) return -1;
    return result_of(std::fprintf(file, "#ZAZ_LAYOUT 0x%x\n", static_cast<unsigned>(layout)));
}

int ZAZ_setMarginsCM(std::FILE* file, int mode, float left, float right) {
    if (!file) return -1;
    return DirectiveLine("#ZAZ_MARGINS ").add(mode).add(" ").add(left).add(" ").add(right).write(
        file);
}

int ZAZ_setYPositionCM(std::FILE* file, int mode, float cm) {
    if (!file) return -1;
    return DirectiveLine("#ZAZ_YPOS ").add(mode).add(" ").add(cm).write(file);
}

int ZAZ_reserveSpaceCM(std::FILE* file, float cm) {
    if (!file) return -1;
    return DirectiveLine("#ZAZ_RESERVE ").add(cm).write(file);
}

int ZAZ_storeYPosition(std::FILE* file, int slot) {
    if (!file) return -1;
    return result_of(std::fprintf(file, "#ZAZ_STORE_Y %d\n", slot));
}

int ZAZ_restoreYPosition(std::FILE* file, int slot) {
    if (!file) return -1;
    return result_of(std::fprintf(file, "#ZAZ_RESTORE_Y %d\n", slot));
}

int ZAZ_setBookmark(std::FILE* file, int code, const char* text) {
    if (!file) return -1;
    if (code == ZAZ_BOOKMARK_CLOSE || !text) {
        return result_of(std::fprintf(file, "#ZAZ_BOOKMARK %d\n", code));
    }
    // The text is the rest of the line: control bytes (line breaks above all) become blanks.
    char head[32] = "#ZAZ_BOOKMARK ";
    char* end = std::to_chars(head + 14, head + sizeof head - 1, code).ptr;
    *end++ = ' ';
    const auto n = static_cast<std::size_t>(end - head);
    if (std::fwrite(head, 1, n, file) != n) return -1;
    const std::size_t length = std::strlen(text);
    const bool plain = std::none_of(text, text + length, [](char c) {
        return static_cast<unsigned char>(c) < 0x20;
    });
    if (plain) {
        if (std::fwrite(text, 1, length, file) != length) return -1;
    } else {
        for (const char* p = text; *p; ++p) {
            unsigned char c = static_cast<unsigned char>(*p);
            if (std::fputc(c < 0x20 ? ' ' : c, file) == EOF) return -1;
        }
    }
    return std::fputc('\n', file) == EOF ? -1 : 0;
}

int ZAZ_pushMargins(std::FILE* file) {
    if (!file) return -1;
    return result_of(std::fprintf(file, "#ZAZ_PUSH_MARGINS\n"));
}

int ZAZ_popMargins(std::FILE* file) {
    if (!file) return -1;
    return result_of(std::fprintf(file, "#ZAZ_POP_MARGINS\n"));
}

int ZAZ_resetMaxMargin(std::FILE* file) {
    return file ? 0 : -1;
}

int ZAZ_setConvertionFlags(std::FILE* file, int flags) {
    if (!file) return -1;
    return result_of(std::fprintf(file, "#ZAZ_CONVERSION %d\n", flags));
}

int MT_String_Length(const char* text) {
    if (!text) return 0;
    int length = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p != MARKUP_BYTE) {
            ++length;
            continue;
        }
        if (!p[1]) break; // a lone escape at the end takes no room
        ++p;
        if (*p == '{') { // inline graphic up to "}" (or the end of the line)
            while (p[1] && p[1] != '}' && p[1] != '\n')
                ++p;
            if (p[1] == '}') ++p;
        }
    }
    return length;
}

namespace {

__extension__ typedef unsigned __int128 u128;

using fixed_digits::MAX_DECIMALS;
using fixed_digits::PAIRS;
using fixed_digits::POW10;
using fixed_digits::put_integer_backward;
using fixed_digits::quick_scaled;
constexpr int MAX_FIELD = 255;

int clamp_decimals(int decimals) {
    return decimals < 0 ? 0 : decimals > MAX_DECIMALS ? MAX_DECIMALS : decimals;
}

// |value| * 10^decimals rounded to an integer half to even on the exact binary value, as printf
// rounds. False for NaN, infinity and values of 2^76 and more, whose exact digits do not fit the
// 128-bit arithmetic; they take the C library's path.
[[gnu::always_inline]] inline bool scaled_magnitude(double value, int decimals, u128& q, bool& negative) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased > 1023 + 75) return false;
    // |value| = m * 2^e exactly.
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int e = (biased == 0 ? 1 : biased) - 1075;
    // value * 10^decimals = m * 10^decimals * 2^e, with m * 10^decimals < 2^103.
    const u128 scaled = static_cast<u128>(m) * POW10[decimals];
    q = 0;
    if (e < 0 && e > -64 && (scaled >> 64) == 0) { // the common case, in 64 bits
        const auto small = static_cast<std::uint64_t>(scaled);
        const int s = -e;
        std::uint64_t whole = small >> s;
        const std::uint64_t rest = small & ((std::uint64_t{1} << s) - 1);
        const std::uint64_t half = std::uint64_t{1} << (s - 1);
        if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
        q = whole;
    } else if (e >= 0) {
        q = scaled << e; // below 2^126: e <= 23
    } else if (e > -127) {
        const int s = -e;
        q = scaled >> s;
        const u128 rest = scaled & ((static_cast<u128>(1) << s) - 1);
        const u128 half = static_cast<u128>(1) << (s - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    } // else below half a unit of the last decimal: zero
    return true;
}

// Number of decimal digits of x (1 for 0).
[[gnu::always_inline]] inline int digit_count(std::uint64_t x) {
    x |= 1; // as many digits (10^t is even for t > 0), and one for 0
    const int t = (std::bit_width(x) * 1233) >> 12; // floor(log10) or one more
    return t + 1 - (x < POW10[t] ? 1 : 0);
}

// Length of q / 10^decimals written with `decimals` decimals (at least one digit before the
// point), without a sign.
[[gnu::always_inline]] inline int fixed_length(std::uint64_t q, int decimals) {
    const int integer_digits = std::max(digit_count(q) - decimals, 1);
    return decimals > 0 ? integer_digits + 1 + decimals : integer_digits;
}

// Writes q / 10^decimals with `decimals` decimals backwards, its last character at end[-1], and
// returns where it begins (fixed_length(q, decimals) characters before end).
[[gnu::always_inline]] inline char* put_fixed_backward(char* end, std::uint64_t q, int decimals) {
    char* p = end;
    int k = decimals;
    for (; k >= 2; k -= 2) {
        const std::uint64_t pair = q % 100;
        q /= 100;
        p -= 2;
        std::memcpy(p, PAIRS + 2 * pair, 2);
    }
    if (k == 1) {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    }
    if (decimals > 0) *--p = '.';
    while (q >= 100) {
        const std::uint64_t pair = q % 100;
        q /= 100;
        p -= 2;
        std::memcpy(p, PAIRS + 2 * pair, 2);
    }
    if (q >= 10) {
        p -= 2;
        std::memcpy(p, PAIRS + 2 * q, 2);
    } else {
        *--p = static_cast<char>('0' + q);
    }
    return p;
}

// The digits of q of 2^64 and more (below 2^126), with the point before the last `decimals`.
int put_wide_fixed(u128 q, int decimals, char* out) {
    constexpr std::uint64_t TEN_19 = POW10[19];
    const std::uint64_t upper = static_cast<std::uint64_t>(q / TEN_19); // below 2^64
    const std::uint64_t lower = static_cast<std::uint64_t>(q % TEN_19);
    char digits[48];
    char* end = digits + sizeof digits;
    char* p = put_fixed_backward(end, lower, 0);
    while (end - p < 19) // the lower part has exactly 19 digits
        *--p = '0';
    p = put_fixed_backward(p, upper, 0);
    const int n = static_cast<int>(end - p); // 20 or more: the point lies inside
    const int integer_digits = n - decimals;
    std::memcpy(out, p, static_cast<std::size_t>(integer_digits));
    int length = integer_digits;
    if (decimals > 0) {
        out[length++] = '.';
        std::memcpy(out + length, p + integer_digits, static_cast<std::size_t>(decimals));
        length += decimals;
    }
    return length;
}

// The field of q / 10^D with D decimals, right-aligned in width characters; a number that rounds
// to zero has no sign. D is a constant, so that the split and the decimals take no loop.
template <int D>
[[gnu::always_inline]] inline int put_field(std::uint64_t q, bool negative, int width, char* out) {
    constexpr std::uint64_t scale = POW10[D];
    const std::uint64_t whole = q / scale;
    std::uint64_t fraction = q % scale;
    const bool sign = negative && q != 0;
    const int length = digit_count(whole) + (D > 0 ? D + 1 : 0) + (sign ? 1 : 0);
    const int total = std::max(width, length);
    // Blanks in front, 16 at a time; the digits overwrite the rest.
    static constexpr char BLANKS[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                        ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::memcpy(out, BLANKS, sizeof BLANKS);
    for (int i = 16; i < total - length; i += 16)
        std::memcpy(out + i, BLANKS, sizeof BLANKS);
    char* p = out + total;
    for (int k = D; k >= 2; k -= 2) {
        p -= 2;
        std::memcpy(p, PAIRS + 2 * (fraction % 100), 2);
        fraction /= 100;
    }
    if constexpr (D % 2 == 1) *--p = static_cast<char>('0' + fraction);
    if constexpr (D > 0) *--p = '.';
    p = put_integer_backward(p, whole);
    if (sign) p[-1] = '-';
    return total;
}

} // namespace

int format_fixed(double value, int decimals, char* out) {
    decimals = clamp_decimals(decimals);
    std::uint64_t quick;
    if (quick_scaled(value, decimals, quick)) {
        int length = 0;
        if (std::signbit(value)) out[length++] = '-';
        length += fixed_length(quick, decimals);
        put_fixed_backward(out + length, quick, decimals);
        out[length] = '\0';
        return length;
    }
    u128 q;
    bool negative;
    if (!scaled_magnitude(value, decimals, q, negative))
        return std::snprintf(out, FIXED_TEXT_SIZE, "%.*f", decimals, value);
    int length = 0;
    if (negative) out[length++] = '-';
    if ((q >> 64) == 0) {
        const auto small = static_cast<std::uint64_t>(q);
        length += fixed_length(small, decimals);
        put_fixed_backward(out + length, small, decimals);
    } else {
        length += put_wide_fixed(q, decimals, out + length);
    }
    out[length] = '\0';
    return length;
}

namespace {

// The field of a value the quick path leaves (a product on a half, large and non-finite values):
// format_fixed's text without the sign of a zero, padded.
[[gnu::noinline]] int exact_field(double value, int decimals, int width, char* out) {
    char text[FIXED_TEXT_SIZE];
    int n = std::clamp(format_fixed(value, decimals, text), 0, FIXED_TEXT_SIZE - 1);
    const char* digits = text;
    if (text[0] == '-' && std::strspn(text + 1, "0.") == static_cast<std::size_t>(n - 1)) {
        ++digits;
        --n;
    }
    const int pad = width > n ? width - n : 0;
    std::memset(out, ' ', static_cast<std::size_t>(pad));
    std::memcpy(out + pad, digits, static_cast<std::size_t>(n));
    return pad + n;
}


// Every field the short path leaves: a number wider than its field or a wide field, and the
// values of the exact path. Apart from the usual path, so that this one saves no registers.
template <int D>
[[gnu::noinline]] int other_field(double value, int width, char* out) {
    width = std::clamp(width, 0, MAX_FIELD);
    std::uint64_t q;
    if (quick_scaled(value, D, q)) return put_field<D>(q, std::signbit(value), width, out);
    return exact_field(value, D, width, out);
}

template <int D>
int fixed_field(double value, int width, char* out) {
    const int n = fixed_digits::short_field<D>(value, width, out);
    if (n >= 0) [[likely]]
        return n;
    return other_field<D>(value, width, out);
}

template <std::size_t... D>
constexpr std::array<FixedFieldWriter, sizeof...(D)> fixed_field_writers(std::index_sequence<D...>) {
    return {&fixed_field<static_cast<int>(D)>...};
}
constexpr std::array<FixedFieldWriter, MAX_DECIMALS + 1> FIXED_FIELD_WRITERS =
    fixed_field_writers(std::make_index_sequence<MAX_DECIMALS + 1>());

} // namespace

FixedFieldWriter fixed_field_writer(int decimals) {
    return FIXED_FIELD_WRITERS[static_cast<std::size_t>(clamp_decimals(decimals))];
}

int format_fixed_field(double value, int decimals, int width, char* out) {
    return fixed_field_writer(decimals)(value, width, out);
}

int formatNumber(double value, int style, int width, int /*reserved*/, int decimals, char* out,
                 std::size_t out_size) {
    if (!out || out_size == 0) return 0;
    if (style == 16) decimals = 0;
    char field[FIXED_FIELD_SIZE];
    const int n = format_fixed_field(value, decimals, width, field);
    // A field longer than out keeps its beginning: the padding first, then the digits.
    const auto copied = std::min(static_cast<std::size_t>(n), out_size - 1);
    std::memcpy(out, field, copied);
    out[copied] = '\0';
    return static_cast<int>(copied);
}
