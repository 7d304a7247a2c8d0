#include "util/ttool.h"

#include <array>
#include <cctype>
#include <cstring>

namespace {
// Ring of returned slices: each stays valid for the next seven calls, so no reset is needed.
std::array<std::string, 8> g_slices;
int g_next_slice = 0;

char* next_slice(const char* from, std::size_t n) {
    std::string& slot = g_slices[g_next_slice];
    g_next_slice = (g_next_slice + 1) % 8;
    slot.assign(from, n);
    return slot.data();
}

bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
} // namespace

char* pad_to_width(char* text, int width) {
    if (!text || width < 0) return text;
    int len = static_cast<int>(strnlen(text, static_cast<std::size_t>(width)));
    for (int i = len; i < width; ++i)
        text[i] = ' ';
    text[width] = '\0';
    return text;
}

int escape_comment(char* text) {
    int n = 0;
    for (; text[n]; ++n) {
        if (text[n] == ' ')
            text[n] = '\xFE';
        else if (text[n] == '\n')
            text[n] = '\xFD';
        else if (text[n] == '\r')
            text[n] = '\xFC';
    }
    return n;
}

int unescape_comment(char* text) {
    int n = 0;
    for (; text[n]; ++n) {
        if (text[n] == '\xFE')
            text[n] = ' ';
        else if (text[n] == '\xFD')
            text[n] = '\n';
        else if (text[n] == '\xFC')
            text[n] = '\r';
    }
    return n;
}

int find_substring_from(int start, const char* text, const char* pattern) {
    if (!text || !pattern || start < 0) return -1;
    int len = static_cast<int>(std::strlen(text));
    if (start > len) return 0;
    const char* hit = std::strstr(text + start, pattern);
    return hit ? static_cast<int>(hit - text) : -1;
}

char* text_slice_mid(const char* text, int start, int n) {
    if (!text || start < 0) return nullptr;
    long len = static_cast<long>(std::strlen(text));
    if (start + 1L > len) return nullptr;
    unsigned long available = static_cast<unsigned long>(len - start - 1);
    unsigned long wanted = static_cast<unsigned int>(n); // negative: up to the end
    return next_slice(text + start, wanted < available ? wanted : available);
}

char* text_slice_left(const char* text, int n) {
    if (!text || n < 0) return nullptr;
    std::size_t len = std::strlen(text);
    return next_slice(text, static_cast<std::size_t>(n) < len ? n : len);
}

char* text_slice_right(const char* text, int n) {
    if (!text || n < 0) return nullptr;
    std::size_t len = std::strlen(text);
    std::size_t take = static_cast<std::size_t>(n) < len ? n : len;
    return next_slice(text + len - take, take);
}

void text_slice_free(const char* text) {
    for (std::string& slot : g_slices) {
        if (slot.data() == text) {
            slot.clear();
            slot.shrink_to_fit();
        }
    }
}

int split_words(const char* line, int* count, std::vector<std::string>* words) {
    *count = 0;
    words->clear();
    if (!line) return 0;
    const char* p = line;
    while (*p) {
        while (*p && is_space(*p))
            ++p;
        const char* begin = p;
        while (*p && !is_space(*p))
            ++p;
        if (p > begin) words->emplace_back(begin, p);
    }
    *count = static_cast<int>(words->size());
    return *count > 0 ? 1 : 0;
}

int count_words(const char* line) {
    int count = 0;
    std::vector<std::string> words;
    split_words(line, &count, &words);
    return count;
}

int trim_trailing_blanks(char* text) {
    int len = static_cast<int>(std::strlen(text));
    int cut = 0;
    while (len > 0 && text[len - 1] == ' ') {
        text[--len] = '\0';
        ++cut;
    }
    return cut;
}

char* collapse_white_space(char* text) {
    std::string collapsed = collapse_white_space_copy(text);
    std::memcpy(text, collapsed.c_str(), collapsed.size() + 1);
    return text;
}

std::string collapse_white_space_copy(const char* text) {
    std::string out;
    bool in_space = false;
    for (const char* p = text; *p; ++p) {
        if (is_space(*p)) {
            if (!in_space) out += ' ';
            in_space = true;
        } else {
            out += *p;
            in_space = false;
        }
    }
    return out;
}

std::string replace_char_by_text(const char* text, char c, const char* replacement, int* count) {
    std::string out;
    int n = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == c) {
            out += replacement;
            ++n;
        } else {
            out += *p;
        }
    }
    if (count) *count = n;
    return out;
}

char* trim_by_flags(char* text, int flags) {
    if (!text) return text;
    if (flags & 2) {
        std::size_t len = std::strlen(text);
        while (len > 0 && is_space(text[len - 1]))
            text[--len] = '\0';
    }
    if (flags & 1) {
        std::size_t lead = 0;
        while (text[lead] && is_space(text[lead]))
            ++lead;
        if (lead) std::memmove(text, text + lead, std::strlen(text + lead) + 1);
    }
    return text;
}

char* copy_trimmed_bounded(char* target, const char* text, int size, int flags) {
    if (!target || !text || size < 1) return target;
    std::string copy = text;
    trim_by_flags(copy.data(), flags & 3);
    copy.resize(std::strlen(copy.c_str()));
    std::size_t limit = static_cast<std::size_t>(size - 1);
    if (copy.size() > limit) copy.resize(limit);
    if (flags & 4) copy.resize(limit, ' ');
    std::memcpy(target, copy.c_str(), copy.size() + 1);
    return target;
}
