#include "util/statictext.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "util/codepage.h"
#include "util/messages.h"

namespace {
constexpr std::size_t STATIC_SIZE = 512;
// Returned-text buffers of the *_static calls: valid until the same call comes again, so they
// hold nothing between calls and need no reset.
char g_trim[STATIC_SIZE];
char g_pad[STATIC_SIZE];
char g_accents[STATIC_SIZE];
char g_cp437[STATIC_SIZE];
char g_cp1252[STATIC_SIZE];
char g_html[STATIC_SIZE];

// Ä Ö Ü ß ä ö ü in both code pages.
constexpr unsigned char CP1252_LETTERS[7] = {0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xF6, 0xFC};
constexpr unsigned char CP437_LETTERS[7] = {0x8E, 0x99, 0x9A, 0xE1, 0x84, 0x94, 0x81};

char* copy_static(char* buffer, const char* text) {
    std::size_t n = text ? strnlen(text, STATIC_SIZE - 1) : 0;
    if (n) std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return buffer;
}

char* translate_static(char* buffer, const char* text, const unsigned char* from,
                       const unsigned char* to) {
    copy_static(buffer, text);
    for (char* p = buffer; *p; ++p) {
        for (int k = 0; k < 7; ++k) {
            if (static_cast<unsigned char>(*p) == from[k]) {
                *p = static_cast<char>(to[k]);
                break;
            }
        }
    }
    return buffer;
}

using Clock = std::chrono::steady_clock;
// The end of the wait that timer_set_deadline started; each wait sets it anew (no reset).
Clock::time_point g_deadline = Clock::now();
} // namespace

char* trim_blanks_static(const char* text) {
    copy_static(g_trim, text);
    std::size_t len = std::strlen(g_trim);
    while (len > 0 && g_trim[len - 1] == ' ')
        g_trim[--len] = '\0';
    char* p = g_trim;
    while (*p == ' ')
        ++p;
    return p;
}

char* pad_blanks_static(const char* text, int width) {
    std::size_t limit = width < 0 ? 0 : static_cast<std::size_t>(width);
    if (limit > STATIC_SIZE - 1) limit = STATIC_SIZE - 1;
    std::size_t n = text ? strnlen(text, limit) : 0;
    if (n) std::memcpy(g_pad, text, n);
    std::memset(g_pad + n, ' ', limit - n);
    g_pad[limit] = '\0';
    return g_pad;
}

int trimmed_length(const char* text) {
    if (!text) return 0;
    int len = static_cast<int>(std::strlen(text));
    while (len > 0 && text[len - 1] == ' ')
        --len;
    return len;
}

int blanks_to_question_marks(char* text) {
    int n = 0;
    for (; text[n]; ++n)
        if (text[n] == ' ') text[n] = '?';
    return n;
}

int question_marks_to_blanks(char* text) {
    int n = 0;
    for (; text[n]; ++n)
        if (text[n] == '?') text[n] = ' ';
    return n;
}

char* apostrophes_to_accents_static(const char* text) {
    copy_static(g_accents, text);
    for (char* p = g_accents; *p; ++p)
        if (*p == '\'') *p = '\xB4';
    return g_accents;
}

char* cp1252_to_cp437_static(const char* text) {
    return translate_static(g_cp437, text, CP1252_LETTERS, CP437_LETTERS);
}

char* cp437_to_cp1252_static(const char* text) {
    return translate_static(g_cp1252, text, CP437_LETTERS, CP1252_LETTERS);
}

char* cp437_to_html_static(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p && out.size() <= 503; ++p) {
        switch (static_cast<unsigned char>(*p)) {
        case 0x81:
            out += "&uuml;";
            break;
        case 0x84:
            out += "&auml;";
            break;
        case 0x8E:
            out += "&Auml;";
            break;
        case 0x94:
            out += "&ouml;";
            break;
        case 0x99:
            out += "&Ouml;";
            break;
        case 0x9A:
            out += "&Uuml;";
            break;
        case 0xE1:
            out += "&szlig;";
            break;
        default:
            out += *p;
            break;
        }
    }
    if (out.size() > STATIC_SIZE - 1) out.resize(STATIC_SIZE - 1);
    std::memcpy(g_html, out.c_str(), out.size() + 1);
    return g_html;
}

int file_name_valid(const char* name, int show_message) {
    static constexpr const char* FORBIDDEN = "\\/:*?\"<>|";
    if (!name) return 0;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        if (show_message)
            message_box("Fehler", {"Eine Datei darf weder '.' noch '..' heißen!"_cp437.c_str()});
        return 0;
    }
    if (std::strpbrk(name, FORBIDDEN)) {
        if (show_message) {
            std::string text = "Unzulässige Zeichen ("_cp437;
            text += FORBIDDEN;
            text += ") im Dateinamen!";
            message_box("Fehler", {text});
        }
        return 0;
    }
    return 1;
}

int sign_of(double value) {
    return value >= 0 ? 1 : -1;
}

void fatal_out_of_memory() {
    message_box("Fehler", {"Die Aktion erfordert eine Speicherkapazität, die"_cp437.c_str(),
                           "vom Rechner zur Zeit nicht zur Verfügung gestellt"_cp437.c_str(),
                           "wird. Die Sitzung muß leider abgebrochen werden."_cp437.c_str()});
    std::exit(0);
}

void timer_set_deadline(double seconds) {
    g_deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(seconds));
}

int timer_deadline_passed() {
    return Clock::now() >= g_deadline ? 1 : 0;
}
