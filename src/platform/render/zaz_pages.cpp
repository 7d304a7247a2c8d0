#include "platform/render/zaz_pages.h"
#include "util/codepage.h"
#include "util/decimal_token.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>

#include "platform/render/zaz_markup.h"

namespace zazr {

int style_characters(int style) {
    switch (style) {
    case 0:
    case 1:
    case 6:
    case 7:
        return 106;
    case 2:
    case 10:
        return 165;
    case 3:
        return 125;
    case 5:
        return 73;
    case 8:
    case 9:
        return 132;
    default:
        return 96;
    }
}

double style_line_height(int style) {
    switch (style) {
    case 3:
        return 0.286; // the writers reserve 0.286 cm per note line
    case 0:
    case 1:
    case 6:
    case 7:
        return TEXT_LINE;
    default:
        return TEXT_LINE * 106.0 / style_characters(style);
    }
}

namespace {

constexpr double RULE = 0.018;      // table rules, cm
constexpr double HAIRLINE = 0.01;   // vertical separators, heading rule
constexpr double TABLE_AFTER = 0.6; // space the renderer leaves under a framed table
// Margin mode bit of a second column: the margins are set as with mode 1; the column stands
// beside the one that ended at the last "#ZAZ_RESTORE_Y".
constexpr int MARGINS_COLUMN = 0x10000;
const Rgb HEADER_BAND{0.925, 0.925, 0.925};
const Rgb RULE_GREY{0.35, 0.35, 0.35};

double clampd(double v, double lo, double hi) {
    return std::max(lo, std::min(hi, v));
}

struct TextStyle {
    double advance; // cm per character
    double size;    // font size, cm
    double line;    // line height, cm
    bool bold;
};

TextStyle text_style(int style, double factor = 1.0) {
    TextStyle s;
    s.advance = AREA_WIDTH / style_characters(style);
    s.size = s.advance / MONO_ADVANCE_EM;
    s.line = style_line_height(style) * factor;
    s.bold = style == 5;
    return s;
}

// Graphic state of a "#SHOWGRAFIC" block.
struct PenState {
    double width = 0.018;
    std::vector<double> dash;
    Rgb pen;
    Rgb fill;
    bool fill_set = false;
    int hatch = 64;
    double text_height = 0.25;
    double text_angle = 0; // degrees
};

double pen_width(int pen) {
    static constexpr std::array<double, 7> widths = {0.025, 0.018, 0.025, 0.035, 0.05, 0.07, 0.1};
    if (pen < 0 || pen >= static_cast<int>(widths.size())) return 0.025;
    return widths[static_cast<std::size_t>(pen)];
}

class Layouter {
public:
    // ALL: every page keeps its content (handed to the sink, when there is one, once no stored
    // position can lead back to it). SUMMARY: no page keeps content; the layout only counts
    // pages and notes the last block that draws on each. SCHEDULED: each page goes to the sink
    // once the last block that draws on it (by a SUMMARY of the same blocks) is done.
    enum class Keep { ALL, SUMMARY, SCHEDULED };

    Layouter(const PageSink* sink, Keep keep = Keep::ALL,
             const std::vector<std::uint32_t>* schedule = nullptr)
        : sink_(sink), keep_(keep), schedule_(schedule) {
        out_.pages.emplace_back();
        last_block_.push_back(0);
    }

    LaidOut run(const Document& doc) {
        for (const Block& b : doc.blocks)
            add(b);
        return finish(doc.title, doc.diagnostics);
    }

    void add(const Block& b) {
        if (const auto* d = std::get_if<Directive>(&b))
            directive(*d);
        else if (const auto* p = std::get_if<Paragraph>(&b))
            paragraph(*p);
        else if (const auto* t = std::get_if<Table>(&b))
            table(*t);
        else if (const auto* g = std::get_if<Graphic>(&b))
            graphic(*g);
        after_block();
        ++block_;
    }

    // The reader's diagnostics come first, then the layout's, a thousand at most.
    LaidOut finish(const std::string& title, const std::vector<Diagnostic>& reader_diagnostics) {
        hand_over_pages(out_.pages.size());
        out_.title = plain_text_utf8(title);
        out_.diagnostics = reader_diagnostics;
        for (Diagnostic& d : diagnostics_) {
            if (out_.diagnostics.size() >= 1000) break;
            out_.diagnostics.push_back(std::move(d));
        }
        return std::move(out_);
    }

    const std::vector<std::uint32_t>& last_blocks() const { return last_block_; }
    // A SCHEDULED layout drew on a page after handing it over: the blocks were not those of the
    // summary.
    bool off_schedule() const { return off_schedule_; }

private:
    const PageSink* sink_;
    Keep keep_;
    const std::vector<std::uint32_t>* schedule_;
    std::size_t handed_over_ = 0; // pages before this one went to the sink
    LaidOut out_;
    std::vector<Diagnostic> diagnostics_;
    std::uint32_t block_ = 0;               // number of the current block
    std::vector<std::uint32_t> last_block_; // per page: the last block that drew on it
    std::vector<std::size_t> touched_;      // SUMMARY: pages drawn on by the current block
    bool off_schedule_ = false;
    std::size_t page_ = 0;
    double y_ = AREA_TOP;
    double margin_left_ = 0, margin_right_ = 0;
    std::vector<std::pair<double, double>> margin_stack_;
    int flags_ = 0x380;
    struct Slot {
        bool set = false;
        std::size_t page = 0;
        double y = 0;
    };
    std::array<Slot, 10> slots_{};
    // The lowest position reached before the layout last went back up to a stored position:
    // the bottom of the columns laid out side by side, for "#ZAZ_YPOS 4".
    Slot lowest_{};
    int open_groups_ = 0;

    // The current page, to draw on.
    Page& page() {
        if (last_block_[page_] != block_) {
            last_block_[page_] = block_;
            if (keep_ == Keep::SUMMARY) touched_.push_back(page_);
        }
        if (keep_ == Keep::SCHEDULED && page_ < handed_over_) off_schedule_ = true;
        return out_.pages[page_];
    }
    void after_block() {
        if (keep_ == Keep::SUMMARY) {
            for (std::size_t p : touched_)
                out_.pages[p] = Page{};
            touched_.clear();
        } else if (keep_ == Keep::SCHEDULED) {
            hand_over_done(out_.pages.size());
        }
    }
    // SCHEDULED: hands over the pages before limit that no later block draws on.
    void hand_over_done(std::size_t limit) {
        std::size_t end = handed_over_;
        while (end < limit && end < schedule_->size() && (*schedule_)[end] <= block_)
            ++end;
        hand_over_pages(end);
    }
    void report(int line, std::string message) {
        if (diagnostics_.size() < 1000) diagnostics_.push_back({line, std::move(message)});
    }
    bool fresh() const { return y_ <= AREA_TOP + 1e-9; }
    void new_page() {
        const std::size_t left = page_;
        ++page_;
        if (out_.pages.size() <= page_) {
            out_.pages.emplace_back();
            last_block_.push_back(block_);
        }
        y_ = AREA_TOP;
        // Within a block the layout only moves on: a page it leaves is done with this block.
        if (keep_ == Keep::SUMMARY) out_.pages[left] = Page{};
        if (keep_ == Keep::SCHEDULED) hand_over_done(page_);
        if (keep_ != Keep::ALL) return;
        // A page is complete once the layout has left it and no stored position can lead
        // back to it.
        std::size_t complete = page_;
        for (const Slot& slot : slots_)
            if (slot.set) complete = std::min(complete, slot.page);
        hand_over_pages(complete);
    }
    void hand_over_pages(std::size_t end) {
        if (!sink_) return;
        for (; handed_over_ < end; ++handed_over_) {
            (*sink_)(handed_over_, out_.pages[handed_over_]);
            if (keep_ == Keep::SCHEDULED) out_.pages[handed_over_] = Page{};
        }
    }
    // The next h cm must fit on the page; otherwise a new page begins (unless this one is
    // still empty, where nothing better is possible).
    void need(double h) {
        if (y_ + h > AREA_BOTTOM + 1e-6 && !fresh()) new_page();
    }
    void note_lowest() {
        if (!lowest_.set || page_ > lowest_.page || (page_ == lowest_.page && y_ > lowest_.y))
            lowest_ = {true, page_, y_};
    }
    double left() const { return AREA_LEFT + margin_left_; }
    double right() const { return AREA_LEFT + AREA_WIDTH - margin_right_; }

    void directive(const Directive& d) {
        switch (d.kind) {
        case DirectiveKind::FLAGS:
            flags_ = d.mode;
            break;
        case DirectiveKind::LAYOUT:
            if (d.mode != 0x1013) report(d.line, "unbekanntes Seitenlayout, A4 hoch verwendet");
            break;
        case DirectiveKind::MARGINS:
            if (d.mode != 1 && d.mode != (MARGINS_COLUMN | 1)) {
                report(d.line, "unbekannte Art der Ränder");
                break;
            }
            margin_left_ = clampd(d.a, 0, AREA_WIDTH);
            margin_right_ = clampd(d.b, 0, AREA_WIDTH);
            break;
        case DirectiveKind::YPOS:
            if (d.mode == 1) {
                y_ += clampd(d.a, -AREA_BOTTOM, AREA_BOTTOM);
            } else if (d.mode == 4) {
                // cm below all columns: below the lower of the current position and the
                // lowest one reached before going back up.
                note_lowest();
                page_ = lowest_.page;
                y_ = lowest_.y + clampd(d.a, 0, AREA_BOTTOM);
            } else {
                report(d.line, "unbekannte Art der Höhenposition");
            }
            if (y_ < AREA_TOP) y_ = AREA_TOP;
            if (y_ > AREA_BOTTOM) new_page();
            break;
        case DirectiveKind::RESERVE:
            need(clampd(d.a, 0, AREA_BOTTOM));
            break;
        case DirectiveKind::STORE_Y:
            slots_[static_cast<std::size_t>(d.mode)] = {true, page_, y_};
            break;
        case DirectiveKind::RESTORE_Y: {
            const Slot& s = slots_[static_cast<std::size_t>(d.mode)];
            if (!s.set) {
                report(d.line, "Positionsspeicher ohne gespeicherte Position");
                break;
            }
            note_lowest();
            page_ = s.page;
            y_ = s.y;
            break;
        }
        case DirectiveKind::BOOKMARK:
            bookmark(d);
            break;
        case DirectiveKind::PUSH_MARGINS:
            if (margin_stack_.size() < 64) margin_stack_.emplace_back(margin_left_, margin_right_);
            break;
        case DirectiveKind::POP_MARGINS:
            if (margin_stack_.empty()) {
                report(d.line, "Ränder wiederhergestellt, aber keine gespeichert");
                break;
            }
            std::tie(margin_left_, margin_right_) = margin_stack_.back();
            margin_stack_.pop_back();
            break;
        case DirectiveKind::CONVERSION:
            break; // the parser marks the tables it affects
        case DirectiveKind::NEW_PAGE:
            if (!fresh()) new_page();
            break;
        }
    }

    void bookmark(const Directive& d) {
        if (d.mode == 15) return; // older heading form
        if (d.mode == 17) {
            if (open_groups_ == 0)
                report(d.line, "Lesezeichengruppe geschlossen, aber keine offen");
            else
                --open_groups_;
            return;
        }
        if (d.mode != 0 && d.mode != 16) {
            report(d.line, "unbekannter Lesezeichencode " + std::to_string(d.mode));
            return;
        }
        OutlineEntry e;
        e.title = plain_text_utf8(d.text);
        e.page = static_cast<int>(page_);
        e.y = y_;
        e.level = std::min(open_groups_, 16);
        e.group = d.mode == 16;
        out_.outline.push_back(std::move(e));
        if (d.mode == 16) ++open_groups_;
    }

    // Column edges of a table cell for "fill the whole cell".
    struct Columns {
        std::vector<double> edges; // x of every separator, sorted
        double left = 0, right = 0;
        std::pair<double, double> cell_of(double x) const {
            double l = left, r = right;
            for (double e : edges) {
                if (e <= x) l = e;
                if (e > x) {
                    r = e;
                    break;
                }
            }
            return {l, r};
        }
    };

    // Places one marked-up line with its top at y_ and its left end at x0.
    void emit_line(const MarkedLine& m, double x0, const TextStyle& st, bool bold,
                   const Columns* columns = nullptr, double line_right = -1) {
        Page& pg = page();
        double top = y_, lh = st.line;
        double baseline = top + lh / 2 + 0.36 * st.size;
        double rule_left = columns ? columns->left : x0;
        double rule_right = columns ? columns->right : (line_right > 0 ? line_right : right());
        std::vector<Item> strokes;
        for (const InlineGraphic& g : m.graphics) {
            double at = x0 + g.column * st.advance;
            if (g.kind == 'L') {
                Item it;
                it.kind = Item::STROKE;
                it.width = RULE * 0.8;
                it.colour = RULE_GREY;
                double y1 = clampd(g.v[2], -1, 2), y2 = clampd(g.v[4], -1, 2);
                if (g.v[1] == -1 && g.v[2] == -1) {
                    y1 = clampd(g.v[3], 0, 1);
                    y2 = clampd(g.v[4], 0, 1);
                    it.points = {{rule_left, top + y1 * lh}, {rule_right, top + y2 * lh}};
                } else {
                    y1 = clampd(g.v[2], 0, 1);
                    it.points = {{at + clampd(g.v[1], -30, 30), top + y1 * lh},
                                 {at + clampd(g.v[3], -30, 30), top + clampd(y2, 0, 1) * lh}};
                }
                strokes.push_back(std::move(it));
            } else { // 'R'
                Item it;
                it.kind = Item::FILL;
                int p = static_cast<int>(g.v[0]);
                if (p >= 3840) p -= 3840;
                it.pattern = p < 0 || p > 64 ? 0 : p;
                double l, r, t, b;
                if (g.v[1] == -1 && g.v[2] == -1 && g.v[3] == -1 && g.v[4] == -1) {
                    auto cell = columns ? columns->cell_of(at + 0.5 * st.advance)
                                        : std::pair<double, double>{rule_left, rule_right};
                    l = cell.first;
                    r = cell.second;
                    t = top;
                    b = top + lh;
                } else {
                    l = at + clampd(g.v[1], -30, 30);
                    r = at + clampd(g.v[3], -30, 30);
                    t = top + clampd(g.v[2], 0, 1) * lh;
                    b = top + clampd(g.v[4], 0, 1) * lh;
                }
                it.points = {{l, t}, {r, t}, {r, b}, {l, b}};
                it.closed = true;
                pg.items.push_back(std::move(it)); // fillings lie under the text
            }
        }
        // Runs of equal emphasis and consecutive columns.
        std::string dump;
        unsigned dump_em = 0;
        int dump_col = 0;
        std::size_t i = 0;
        while (i < m.cells.size()) {
            std::size_t j = i + 1;
            while (j < m.cells.size() && m.cells[j].emphasis == m.cells[i].emphasis &&
                   m.cells[j].column == m.cells[j - 1].column + 1)
                ++j;
            unsigned em = m.cells[i].emphasis;
            Item it;
            it.kind = Item::TEXT;
            it.face = (bold || (em & EM_BOLD)) ? Face::MONO_BOLD : Face::MONO;
            it.size = st.size;
            it.advance = st.advance;
            it.at = {x0 + m.cells[i].column * st.advance, baseline};
            if (em & (EM_SUBSCRIPT | EM_SUPERSCRIPT)) {
                it.size = st.size * 0.7;
                it.advance = st.advance * 0.7;
                it.at.y += (em & EM_SUBSCRIPT) ? 0.22 * st.size : -0.36 * st.size;
            }
            it.decoration = em & (EM_UNDERLINE | EM_DOUBLE_UNDERLINE | EM_STRIKE);
            bool visible = false;
            for (std::size_t k = i; k < j; ++k) {
                cp437::append_utf8(it.text, m.cells[k].glyph);
                visible = visible || m.cells[k].glyph != U' ';
            }
            // Dump: blanks for column gaps, _{..} and ^{..} around indices.
            while (dump_col < m.cells[i].column) {
                dump += ' ';
                ++dump_col;
            }
            unsigned script = em & (EM_SUBSCRIPT | EM_SUPERSCRIPT);
            if (script != (dump_em & (EM_SUBSCRIPT | EM_SUPERSCRIPT))) {
                if (dump_em & (EM_SUBSCRIPT | EM_SUPERSCRIPT)) dump += '}';
                if (script) dump += (script & EM_SUBSCRIPT) ? "_{" : "^{";
            }
            dump_em = em;
            dump += it.text;
            dump_col = m.cells[j - 1].column + 1;
            if (visible || it.decoration) pg.items.push_back(std::move(it));
            i = j;
        }
        if (dump_em & (EM_SUBSCRIPT | EM_SUPERSCRIPT)) dump += '}';
        while (!dump.empty() && dump.back() == ' ')
            dump.pop_back();
        pg.text_lines.push_back(std::move(dump));
        for (Item& s : strokes)
            pg.items.push_back(std::move(s));
    }

    static double horizontal_cm(const UnitValue& u, double advance) {
        double v = clampd(u.value, -AREA_WIDTH, AREA_WIDTH * 4);
        return u.unit == 4 ? v * advance : v;
    }
    static double vertical_cm(const UnitValue& u, double line) {
        double v = clampd(u.value, -AREA_BOTTOM, AREA_BOTTOM);
        return u.unit == 4 ? v * line : v;
    }

    // Splits a line into pieces of at most `first` and then `rest` columns, at blanks where
    // possible.
    static std::vector<MarkedLine> wrap(const MarkedLine& m, int first, int rest) {
        std::vector<MarkedLine> out;
        int start = 0;
        int cap = first;
        std::size_t ci = 0, gi = 0;
        for (int guard = 0; guard < 100000; ++guard) {
            int end = m.width; // exclusive
            int next_start = end;
            if (cap > 0 && m.width - start > cap) {
                int limit = start + cap;
                int cut = -1;
                for (const Cell& c : m.cells)
                    if (c.glyph == U' ' && c.column > start && c.column <= limit) cut = c.column;
                if (cut > start) {
                    end = cut;
                    next_start = cut + 1;
                } else {
                    end = limit;
                    next_start = limit;
                }
            }
            MarkedLine piece;
            while (ci < m.cells.size() && m.cells[ci].column < next_start) {
                if (m.cells[ci].column < end) {
                    Cell c = m.cells[ci];
                    c.column -= start;
                    piece.cells.push_back(c);
                }
                ++ci;
            }
            while (gi < m.graphics.size() &&
                   (m.graphics[gi].column < next_start || next_start >= m.width)) {
                InlineGraphic g = m.graphics[gi++];
                g.column = std::max(0, g.column - start);
                piece.graphics.push_back(g);
            }
            piece.width = end - start;
            out.push_back(std::move(piece));
            if (next_start >= m.width) break;
            start = next_start;
            cap = rest;
        }
        return out;
    }

    void paragraph(const Paragraph& p) {
        for (const ParagraphPart& part : p.parts) {
            TextStyle st = text_style(part.style, part.line_factor);
            y_ += std::max(0.0, vertical_cm(part.space_before, st.line));
            if (y_ > AREA_BOTTOM) new_page();
            double first = horizontal_cm(part.first_indent, st.advance);
            double rest = horizontal_cm(part.rest_indent, st.advance);
            std::vector<int> tabs;
            for (const UnitValue& t : part.tabs)
                tabs.push_back(static_cast<int>(
                    std::lround(std::max(0.0, horizontal_cm(t, st.advance)) / st.advance)));
            std::sort(tabs.begin(), tabs.end());
            unsigned emphasis = 0;
            bool first_line = true;
            for (const std::string& line : part.lines) {
                MarkedLine m = mark_up_line(line, emphasis, tabs);
                auto columns = [&](double indent) {
                    double w = right() - left() - indent;
                    return w < st.advance ? 0 : static_cast<int>(std::floor(w / st.advance + 1e-6));
                };
                int cap_first = columns(first_line ? first : rest);
                int cap_rest = columns(rest);
                if (cap_first == 0 || cap_rest == 0) cap_first = cap_rest = 0;
                std::vector<MarkedLine> pieces = wrap(m, cap_first, cap_rest);
                for (const MarkedLine& piece : pieces) {
                    need(st.line);
                    double indent = first_line ? first : rest;
                    emit_line(piece, left() + std::max(-left() + 0.5, indent), st, st.bold);
                    y_ += st.line;
                    first_line = false;
                }
            }
            if (part.style == 5 && !part.lines.empty()) {
                // A fine rule under a first-level heading.
                Item it;
                it.kind = Item::STROKE;
                it.width = HAIRLINE;
                it.colour = RULE_GREY;
                it.points = {{left(), y_ - 0.02}, {right(), y_ - 0.02}};
                page().items.push_back(std::move(it));
            }
            y_ += std::max(0.0, vertical_cm(part.space_after, st.line));
            if (y_ > AREA_BOTTOM) new_page();
        }
    }

    // Caption and plain table lines: wrapped at the right margin like paragraph lines.
    void plain_lines(const std::vector<std::string>& lines, int style, bool bold, bool literal) {
        TextStyle st = text_style(style);
        double w = right() - left();
        int cap = w < st.advance ? 0 : static_cast<int>(std::floor(w / st.advance + 1e-6));
        for (const std::string& line : lines) {
            unsigned em = 0;
            MarkedLine m = mark_up_line(line, em, {}, literal);
            for (const MarkedLine& piece : wrap(m, cap, cap)) {
                need(st.line);
                emit_line(piece, left(), st, bold);
                y_ += st.line;
            }
        }
    }

    void table(const Table& t) {
        plain_lines(t.captions[0], 7, true, t.conversion_off);
        plain_lines(t.captions[1], 7, false, t.conversion_off);
        plain_lines(t.captions[2], 3, false, t.conversion_off);
        if (t.caption_only) return;
        if (t.text_rows) {
            plain_lines(t.rows, 7, false, t.conversion_off);
            // A block of lines without any line still takes the room of a table: its one
            // (empty) row and the space under it. The writers step back over that room after
            // a caption written this way (0.5 cm, 0.8 cm under the literature list caption).
            if (t.rows.empty()) {
                y_ += TEXT_LINE + TABLE_AFTER;
                if (y_ > AREA_BOTTOM) new_page();
            }
            return;
        }
        TextStyle st = text_style(7);
        std::vector<MarkedLine> header;
        int width = 0;
        for (const std::string& h : t.header) {
            unsigned em = 0;
            header.push_back(mark_up_line(h, em, {}, t.conversion_off));
            width = std::max(width, header.back().width);
        }
        // Rows are marked up once for the width and again when they are set, so that a long
        // table never holds all of its marked-up rows at once.
        auto marked_row = [&](const std::string& r) {
            unsigned em = 0;
            return mark_up_line(r, em, {}, t.conversion_off);
        };
        for (const std::string& r : t.rows)
            width = std::max(width, marked_row(r).width);
        for (double s : t.separators)
            width = std::max(width, static_cast<int>(std::ceil(s)) + 1);
        // Rows never wrap: a table wider than the text area is set in a narrower font.
        double avail = AREA_LEFT + AREA_WIDTH - left();
        if (width > 0 && width * st.advance > avail && avail > 1.0) {
            st.advance = avail / width;
            st.size = st.advance / MONO_ADVANCE_EM;
        }
        double x0 = left();
        Columns cols;
        cols.left = x0;
        cols.right = x0 + width * st.advance;
        for (double s : t.separators)
            cols.edges.push_back(x0 + (s + 0.5) * st.advance);
        std::sort(cols.edges.begin(), cols.edges.end());

        double head_h = static_cast<double>(header.size()) * st.line;
        double total = head_h + static_cast<double>(t.rows.size()) * st.line;
        bool keep_together = (flags_ & 0x100) != 0;
        if (keep_together && y_ + total > AREA_BOTTOM && total <= AREA_BOTTOM - AREA_TOP)
            new_page();
        else
            need(head_h + st.line);

        double segment_top = y_;
        auto draw_header = [&]() {
            if (header.empty()) return;
            Item band;
            band.kind = Item::FILL;
            band.pattern = 64;
            band.colour = HEADER_BAND;
            band.closed = true;
            band.points = {{cols.left, y_},
                           {cols.right, y_},
                           {cols.right, y_ + head_h},
                           {cols.left, y_ + head_h}};
            page().items.push_back(std::move(band));
            for (std::size_t k = 0; k < header.size(); ++k) {
                bool unit = t.unit_line && k + 1 == header.size();
                emit_line(header[k], x0, st, !unit, &cols);
                y_ += st.line;
            }
        };
        auto close_segment = [&]() {
            Page& pg = page();
            auto hline = [&](double y, double w) {
                Item it;
                it.kind = Item::STROKE;
                it.width = w;
                it.points = {{cols.left, y}, {cols.right, y}};
                pg.items.push_back(std::move(it));
            };
            hline(segment_top, RULE);
            if (!header.empty()) hline(segment_top + head_h, RULE * 0.6);
            hline(y_, RULE);
            for (double e : cols.edges) {
                if (e >= cols.right - 1e-9) continue;
                Item it;
                it.kind = Item::STROKE;
                it.width = HAIRLINE;
                it.colour = RULE_GREY;
                it.points = {{e, segment_top}, {e, y_}};
                pg.items.push_back(std::move(it));
            }
        };
        draw_header();
        for (const std::string& r : t.rows) {
            if (y_ + st.line > AREA_BOTTOM + 1e-6 && y_ > segment_top + head_h + 1e-9) {
                close_segment();
                new_page();
                segment_top = y_;
                draw_header(); // header lines are repeated on the next page
            }
            emit_line(marked_row(r), x0, st, false, &cols);
            y_ += st.line;
        }
        close_segment();
        y_ += TABLE_AFTER;
        if (y_ > AREA_BOTTOM) new_page();
    }

    void graphic(const Graphic& g) {
        TextStyle st = text_style(7);
        double w = std::fabs(g.x2 - g.x1), h = std::fabs(g.y2 - g.y1);
        double avail = AREA_LEFT + AREA_WIDTH - left();
        double scale = 1.0;
        if (w > avail && w > 0) scale = avail / w;
        if (h * scale > AREA_BOTTOM - AREA_TOP && h > 0)
            scale = std::min(scale, (AREA_BOTTOM - AREA_TOP) / h);
        double captions_h = static_cast<double>(g.captions_top.size()) * st.line;
        need(captions_h + h * scale);
        plain_lines(g.captions_top, 7, true, false);
        double ox = left(), oy = y_;
        double sx = g.x2 >= g.x1 ? 1.0 : -1.0, sy = g.y2 >= g.y1 ? 1.0 : -1.0;
        // About one item per command: room for a long drawing at once instead of doubling
        // into it (short ones keep the vector's own growth).
        std::vector<Item>& items = page().items;
        const std::size_t wanted = items.size() + g.commands.size() + 8;
        if (wanted > items.capacity()) items.reserve(std::max(wanted, 2 * items.capacity()));
        auto map = [&](double x, double y) {
            double px = w > 0 ? (x - std::min(g.x1, g.x2)) : 0;
            if (sx < 0) px = w - px;
            double py = h > 0 ? (std::max(g.y1, g.y2) - y) : 0;
            if (sy < 0) py = h - py;
            return Point{ox + px * scale, oy + py * scale};
        };
        if (g.picture) {
            Item frame;
            frame.kind = Item::STROKE;
            frame.closed = true;
            frame.width = HAIRLINE;
            frame.colour = RULE_GREY;
            frame.points = {map(g.x1, g.y1), map(g.x2, g.y1), map(g.x2, g.y2), map(g.x1, g.y2)};
            page().items.push_back(std::move(frame));
            for (const std::string& path : g.picture_paths) {
                Item t;
                t.kind = Item::TEXT;
                t.face = Face::SANS;
                t.size = 0.3;
                t.text = "[Bild: " + print_text_utf8(path) + "]";
                t.at = {ox + 0.2, oy + 0.5};
                page().text_lines.push_back(t.text);
                page().items.push_back(std::move(t));
            }
        } else {
            draw_commands(g, map, sx, sy, scale);
        }
        y_ = oy + h * scale;
        plain_lines(g.captions_bottom, 7, false, false);
        if (y_ > AREA_BOTTOM) new_page();
    }

    template <class Map>
    void draw_commands(const Graphic& g, const Map& map, double sx, double sy, double scale) {
        PenState state;
        std::vector<PenState> stack;
        Page& pg = page();
        auto stroke = [&](std::vector<Point> pts, bool closed) {
            Item it;
            it.kind = Item::STROKE;
            it.points = std::move(pts);
            it.closed = closed;
            it.width = state.width * scale;
            for (double d : state.dash)
                it.dash.push_back(d * scale);
            it.colour = state.pen;
            pg.items.push_back(std::move(it));
        };
        auto fill = [&](std::vector<Point> pts) {
            Item it;
            it.kind = Item::FILL;
            it.points = std::move(pts);
            it.closed = true;
            it.pattern = state.hatch;
            it.colour = state.fill_set ? state.fill : state.pen;
            pg.items.push_back(std::move(it));
        };
        auto text = [&](double x, double y, double angle, int anchor, const std::string& s) {
            Item it;
            it.kind = Item::TEXT;
            it.face = Face::SANS;
            it.size = clampd(state.text_height, 0.02, 5) / 0.73 * scale;
            it.at = map(x, y);
            double a = angle * std::numbers::pi / 180.0;
            it.angle = std::atan2(std::sin(a) * sy, std::cos(a) * sx) * 180.0 / std::numbers::pi;
            it.colour = state.pen;
            if (anchor >= 192) {
                // 192 + V + H: V 8 top, 16 middle, 32 base line; H 1 left, 2 centre, 4 right.
                int code = anchor - 192;
                it.anchor_h = (code & 2) ? 1 : (code & 4) ? 2 : 0;
                it.anchor_v = (code & 8) ? 3 : (code & 16) ? 2 : 0;
            }
            it.text = print_text_utf8(s);
            pg.text_lines.push_back("[Grafik] " + it.text);
            pg.items.push_back(std::move(it));
        };
        for (const GraphicCommand& c : g.commands) {
            const auto& v = c.values;
            switch (c.code) {
            case 1:
                stroke({map(v[0], v[1]), map(v[2], v[3])}, false);
                break;
            case 2:
                text(v[0], v[1], 0, 0, c.text);
                break;
            case 3:
                text(v[0], v[1], state.text_angle, 0, c.text);
                break;
            case 4:
                state.width = pen_width(static_cast<int>(v[0]));
                break;
            case 6:
                state.width = clampd(v[0], 0.003, 1.0);
                break;
            case 9:
            case 10: {
                int a = static_cast<int>(v[4]);
                double angle = c.code == 10 ? state.text_angle : 0.0;
                if (a >= 256) {
                    a -= 256;
                    angle = 90;
                }
                text(v[0], v[1], angle, a, c.text);
                break;
            }
            case 13:
                state.text_height = clampd(v[0], 0.02, 5);
                break;
            case 14:
                state.text_angle = std::fmod(v[0], 360.0);
                break;
            case 18: {
                std::size_t n = static_cast<std::size_t>(v[0]);
                std::vector<Point> pts;
                for (std::size_t k = 0; k < n; ++k)
                    pts.push_back(map(v[1 + 2 * k], v[2 + 2 * k]));
                if (pts.size() >= 3) fill(std::move(pts));
                break;
            }
            case 20: {
                int p = static_cast<int>(v[0]);
                if (p >= 3840) p -= 3840;
                state.hatch = p < 0 || p > 64 ? 0 : p;
                break;
            }
            case 24:
                fill({map(v[0], v[1]), map(v[2], v[1]), map(v[2], v[3]), map(v[0], v[3])});
                break;
            case 27:
                if (c.text.find("DURCHM") != std::string::npos) text(v[0], v[1], 0, 0, "\x8C");
                break;
            case 30:
            case 52:
                if (stack.size() < 256) stack.push_back(state);
                break;
            case 31:
            case 53:
                if (!stack.empty()) {
                    state = stack.back();
                    stack.pop_back();
                }
                break;
            case 38: {
                state.dash.clear();
                if (static_cast<int>(v[0]) == 0) break;
                auto nums = split_numbers(c.text);
                double sum = 0;
                for (double d : nums)
                    sum += d;
                if (sum > 0.01 && nums.size() <= 16) {
                    for (double d : nums)
                        state.dash.push_back(clampd(d, 0.0, 10.0));
                    if (state.dash.size() % 2) state.dash.push_back(state.dash.back());
                }
                break;
            }
            case 50:
            case 51: {
                Rgb rgb{clampd(v[0], 0, 255) / 255, clampd(v[1], 0, 255) / 255,
                        clampd(v[2], 0, 255) / 255};
                if (c.code == 50) {
                    state.pen = rgb;
                } else {
                    state.fill = rgb;
                    state.fill_set = true;
                }
                break;
            }
            default:
                break; // 7, 8, 16, 23, 59 to 62: no visible effect here
            }
        }
    }

    static std::vector<double> split_numbers(const std::string& s) {
        std::vector<double> out;
        std::size_t i = 0;
        while (i < s.size() && out.size() < 32) {
            while (i < s.size() && s[i] == ' ')
                ++i;
            std::size_t e = i;
            while (e < s.size() && s[e] != ' ')
                ++e;
            if (e == i) break;
            // The decimal reader of the program's files: a value that is none makes the whole
            // line none, as a part of a number ("1.5abc") does.
            double d = 0;
            if (!decimal_value(std::string_view(s).substr(i, e - i), DecimalForm::WithExponent, &d))
                return {};
            out.push_back(d);
            i = e;
        }
        return out;
    }
};

} // namespace

LaidOut lay_out_pages(const Document& document) {
    return Layouter(nullptr).run(document);
}

LaidOut lay_out_pages(const Document& document, const PageSink& sink) {
    return Layouter(&sink).run(document);
}

LaidOut lay_out_counting(BlockReader& reader, std::vector<std::uint32_t>& last_blocks) {
    Layouter layouter(nullptr, Layouter::Keep::SUMMARY);
    Block block;
    while (reader.next(block))
        layouter.add(block);
    last_blocks = layouter.last_blocks();
    return layouter.finish(reader.title(), reader.diagnostics());
}

bool lay_out_scheduled(BlockReader& reader, const std::vector<std::uint32_t>& last_blocks,
                       const PageSink& sink) {
    Layouter layouter(&sink, Layouter::Keep::SCHEDULED, &last_blocks);
    Block block;
    while (reader.next(block))
        layouter.add(block);
    const LaidOut laid = layouter.finish(reader.title(), reader.diagnostics());
    return !layouter.off_schedule() && laid.pages.size() == last_blocks.size();
}

std::string text_dump(const LaidOut& laid) {
    std::string out;
    if (!laid.title.empty()) out += "Titel: " + laid.title + "\n";
    for (std::size_t p = 0; p < laid.pages.size(); ++p) {
        out += "=== Seite " + std::to_string(p + 1) + " von " + std::to_string(laid.pages.size()) +
               "\n";
        for (const std::string& line : laid.pages[p].text_lines)
            out += line + "\n";
    }
    out += "=== Lesezeichen\n";
    for (const OutlineEntry& e : laid.outline)
        out += std::string(2 * static_cast<std::size_t>(e.level), ' ') + e.title + " (Seite " +
               std::to_string(e.page + 1) + ")\n";
    return out;
}

} // namespace zazr
