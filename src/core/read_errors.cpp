// The read error of a position.
#include "core/read_errors.h"

#include "util/messages.h"
#include "util/program_state.h"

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
