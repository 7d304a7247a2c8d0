// The environment's user settings: lines "key=value" of the file that QEL_USER_SETTINGS names,
// read once, at the first question.
//
// The file is the user's, and the program asks it at start-up: whatever the variable names must
// neither stop nor swell the start. A FIFO would block the reading for ever and /dev/zero is one
// endless line, so only a regular file of at most USER_SETTINGS_LIMIT bytes is read (a link is
// followed: nothing is written to the file, and the check is made on what was opened). Anything
// else is said on standard error, naming the file and the reason, and the defaults stand.
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

#include "util/codepage.h"
#include "util/decimal_token.h"
#include "util/file_access.h"
#include "util/messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using win::st;
using win::State;

namespace {

// A settings file holds a few lines; a thousand times more is no settings file.
constexpr long long USER_SETTINGS_LIMIT = 1LL << 20;

const char* const VARIABLE = "QEL_USER_SETTINGS";

// The lines of the file; the first line of a key counts.
void take_lines(State& s, const std::string& text) {
    int line = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        ++line;
        std::string_view l(text.data() + at, end - at);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        const std::size_t equals = l.find('=');
        if (equals != std::string_view::npos)
            s.user_file_values.emplace(std::string(l.substr(0, equals)),
                                       std::make_pair(std::string(l.substr(equals + 1)), line));
        at = end + 1;
    }
}

void read_user_file(State& s) {
    if (s.user_file_read) return;
    s.user_file_read = true;
    const char* path = std::getenv(VARIABLE);
    if (!path || !*path) return;
    s.user_file = path;
    int problem = INPUT_OK;
    std::FILE* file = open_input_file_limited(path, USER_SETTINGS_LIMIT, &problem);
    if (!file) {
        write_to_terminal((std::string("Benutzereinstellungen (") + VARIABLE +
                           "): " + input_problem_text(path, problem) +
                           (problem == INPUT_TOO_LARGE ? " (mehr als 1 MB)" : "") +
                           "; es gelten die Vorgaben.\n")
                              .c_str());
        return;
    }
    // A file that grows while it is read is read up to the limit.
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while (text.size() < static_cast<std::size_t>(USER_SETTINGS_LIMIT) &&
           (n = std::fread(buffer, 1,
                           std::min(sizeof buffer,
                                    static_cast<std::size_t>(USER_SETTINGS_LIMIT) - text.size()),
                           file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    take_lines(s, text);
}

// The value of key and the line of the file that holds it (0: set by a test); false when the
// key has none.
bool find_setting(const char* key, std::string* value, int* line) {
    State& s = st();
    const auto set = s.user_strings.find(key);
    if (set != s.user_strings.end()) {
        *value = set->second;
        *line = 0;
        return true;
    }
    read_user_file(s);
    const auto in_file = s.user_file_values.find(key);
    if (in_file == s.user_file_values.end()) return false;
    *value = in_file->second.first;
    *line = in_file->second.second;
    return true;
}

} // namespace

int QELGetUserString(const char* key, char* buffer, int size) {
    if (!key || !buffer || size <= 0) return 0;
    std::string value;
    int line = 0;
    if (!find_setting(key, &value, &line)) return 0;
    const std::size_t n = std::min(value.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return 1;
}

int win_user_int(const char* key, int* value) {
    if (!key || !value) return 0;
    std::string text;
    int line = 0;
    if (!find_setting(key, &text, &line)) return 0;
    int read = 0;
    const DecimalRead result = read_decimal_int(text, &read);
    if (result == DecimalRead::Number) {
        *value = read;
        return 1;
    }
    const std::string where = line > 0 ? "Benutzereinstellungen " + st().user_file + ", Zeile " +
                                             std::to_string(line) + ": "
                                       : std::string("Benutzereinstellung ");
    write_to_terminal((where + key + " " + cp437::GUILLEMET_OPEN + quoted_token(text) +
                       cp437::GUILLEMET_CLOSE + decimal_refusal(result, true) +
                       "; es gilt die Vorgabe " + std::to_string(*value) + "\n")
                          .c_str());
    return -1;
}

void win_set_user_string(const char* key, const char* value) {
    if (!key) return;
    if (value)
        st().user_strings[key] = value;
    else
        st().user_strings.erase(key);
}

void win_clear_user_strings() {
    State& s = st();
    s.user_strings.clear();
    s.user_file_read = false;
    s.user_file.clear();
    s.user_file_values.clear();
}
