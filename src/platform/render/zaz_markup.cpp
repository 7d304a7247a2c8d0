#include "platform/render/zaz_markup.h"

#include <cmath>

#include "platform/base/font_glyphs.h"
#include "util/codepage.h"
#include "util/decimal_token.h"

namespace zazr {

namespace {
constexpr unsigned char MARKUP = 0xCE;
}

char32_t print_glyph(unsigned char b) {
    if (char32_t special = font_special_glyph(b)) return special;
    if (b < 0x20) return U' ';
    if (b < 0x80) return b;
    return cp437::HIGH_HALF[b - 0x80];
}

std::string print_text_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (unsigned char c : text)
        cp437::append_utf8(out, print_glyph(c));
    return out;
}

std::string plain_text_utf8(std::string_view text) {
    unsigned emphasis = 0;
    MarkedLine m = mark_up_line(text, emphasis);
    std::string out;
    for (const Cell& c : m.cells)
        cp437::append_utf8(out, c.glyph);
    return out;
}

MarkedLine mark_up_line(std::string_view text, unsigned& emphasis,
                        const std::vector<int>& tab_columns, bool literal) {
    MarkedLine out;
    int column = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != MARKUP || literal) {
            out.cells.push_back({print_glyph(c), emphasis, column++});
            ++i;
            continue;
        }
        if (i + 1 >= text.size()) break; // a lone escape at the end of the line
        char code = text[i + 1];
        i += 2;
        switch (code) {
        case 'r':
            emphasis = 0;
            break;
        case '\\':
            emphasis = (emphasis & ~EM_SUPERSCRIPT) | EM_SUBSCRIPT;
            break;
        case '/':
            emphasis = (emphasis & ~EM_SUBSCRIPT) | EM_SUPERSCRIPT;
            break;
        case 'b':
        case 'H':
            emphasis |= EM_BOLD;
            break;
        case 'u':
            emphasis |= EM_UNDERLINE;
            break;
        case '_':
            emphasis |= EM_DOUBLE_UNDERLINE;
            break;
        case 's':
            emphasis |= EM_STRIKE;
            break;
        case 't': {
            int next = -1;
            for (int t : tab_columns)
                if (t > column) {
                    next = t;
                    break;
                }
            if (next < 0) next = column + 1;
            next = std::min(next, column + 400);
            column = next;
            break;
        }
        case '{': {
            // "╬{╬L 0 x1 y1 x2 y2 }" or "╬{╬R p x1 y1 x2 y2 }" up to the next '}'.
            std::size_t close = text.find('}', i);
            std::string_view body =
                text.substr(i, close == std::string_view::npos ? text.size() - i : close - i);
            i = close == std::string_view::npos ? text.size() : close + 1;
            InlineGraphic g;
            g.column = column;
            std::size_t k = 0;
            while (k < body.size() && body[k] == ' ')
                ++k;
            if (k + 1 < body.size() && static_cast<unsigned char>(body[k]) == MARKUP) {
                g.kind = body[k + 1];
                k += 2;
            } else {
                break;
            }
            while (k < body.size() && g.v.size() < 8) {
                while (k < body.size() && body[k] == ' ')
                    ++k;
                std::size_t e = k;
                while (e < body.size() && body[e] != ' ')
                    ++e;
                if (e == k) break;
                double v = 0;
                if (!decimal_value(body.substr(k, e - k), DecimalForm::WithExponent, &v) ||
                    std::fabs(v) > 1e4)
                    break;
                g.v.push_back(v);
                k = e;
            }
            if ((g.kind == 'L' || g.kind == 'R') && g.v.size() >= 5) out.graphics.push_back(g);
            break;
        }
        default:
            break; // '@' (heading number) and unknown codes take no room
        }
    }
    out.width = column;
    return out;
}

} // namespace zazr
