// The read error of a position and the strict field conversions of its readers.
#include "core/read_errors.h"

#include "util/messages.h"
#include "util/numbers.h"
#include "util/program_state.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

void report_read_error(const std::string& text) {
    std::string& kept = g_state.session.read_error;
    if (!kept.empty()) return;
    kept = text;
    // The hand-over file takes the text as one line.
    for (char& ch : kept)
        if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
    msg_print("%s", kept.c_str());
}

const std::string& read_error_text() {
    return g_state.session.read_error;
}

bool parse_int_token(std::string_view token, int* value) {
    if (token.empty() || token.size() > 32) return false;
    // A sign and at most nine digits, the files' whole numbers: the value strtol gives, at once.
    {
        std::size_t i = token[0] == '+' || token[0] == '-' ? 1 : 0;
        const std::size_t digits = token.size() - i;
        int v = 0;
        if (digits >= 1 && digits <= 9) {
            for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
                v = v * 10 + (token[i] - '0');
            if (i == token.size()) {
                *value = token[0] == '-' ? -v : v;
                return true;
            }
        }
    }
    const std::string text(token);
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    *value = static_cast<int>(v);
    return true;
}

bool parse_finite_token(std::string_view token, double* value) {
    if (token.empty() || token.size() > 64) return false;
    double plain = 0;
    if (plain_decimal_value(token.data(), token.data() + token.size(), &plain)) {
        *value = plain;
        return true;
    }
    const std::string text(token);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

std::string quoted_token(std::string_view token) {
    std::string out(token.substr(0, 24));
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == '\x7F') ch = '?';
    if (token.size() > 24) out += "...";
    return out;
}
