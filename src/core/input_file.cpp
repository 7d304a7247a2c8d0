// The position's input file: 27 records of formatted text.
#include "core/input_file.h"

#include "util/file_access.h"

#include "annex/nad_legacy.h"
#include "annex/nad_list.h"
#include "core/current_annex.h"
#include "core/handover_file.h"
#include "core/read_errors.h"
#include "core/save_file.h"
#include "materials/catalogue_access.h"
#include "materials/catalogues.h"
#include "materials/material_codes.h"
#include "materials/material_lists.h"
#include "materials/predicates.h"
#include "util/codepage.h"
#include "util/messages.h"
#include "util/program_state.h"
#include "util/ttool.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Longest remarks text a file may announce; anything longer is a damaged file.
constexpr int REMARKS_LIMIT = 1 << 20;
// Longest line of a file this program writes (the remarks with their length and blank included).
constexpr std::size_t LINE_LIMIT = 2 * REMARKS_LIMIT;
// The comment escapes: blank, line feed and carriage return each become one byte, so that the
// padded comment stays short; every other byte that would break the word or be taken for an
// escape (the tab, ², ⁿ, ■ and 0xFF among them) is written as ESCAPE and two hexadecimal digits.
// Older writers gave the tab the bare byte ESCAPE; a reader takes ESCAPE as a tab unless two
// digits follow that name a byte only the escape writes.
constexpr char ESC_BLANK = '\xFE';
constexpr char ESC_LF = '\xFD';
constexpr char ESC_CR = '\xFC';
constexpr char ESCAPE = '\xFF';

// Reads the file line by line. Every record stands on the line its writer gave it, so that a
// missing or an extra value is reported on its own line instead of shifting every later field.
class LineReader {
public:
    LineReader(std::FILE* f, const char* file_name) : f_(f), file_name_(file_name) {}

    int line() const { return line_no_; }

    // Starts the record what on the next line.
    bool begin(const char* what) {
        row_table_ = nullptr;
        return start(what);
    }
    bool begin(const std::string& what) {
        what_buffer_ = what;
        return begin(what_buffer_.c_str());
    }
    // Starts row k (from 0) of group g (from 0) of the table name; a file holds thousands of
    // rows, so their description is put together only for a message.
    bool begin_row(int k, int g, const char* name) {
        row_ = k;
        row_group_ = g;
        row_table_ = name;
        return start(nullptr);
    }
    // The record goes on on the next line when the current one holds no more values.
    bool continue_on_next_line_if_used_up() {
        if (failed_) return false;
        skip_blanks();
        if (pos_ < line_.size()) return true;
        if (!next_line()) return fail("die Datei endet vor dem Ende dieser Angaben");
        return true;
    }
    // The record ends with its line.
    bool end() {
        if (failed_) return false;
        skip_blanks();
        if (pos_ < line_.size()) return fail("mehr Werte als erwartet");
        return true;
    }

    bool word(std::string_view* out) {
        if (failed_) return false;
        ++value_;
        skip_blanks();
        if (pos_ >= line_.size())
            return fail("Wert " + std::to_string(value_) + " fehlt (zu wenige Werte)");
        const std::size_t start = pos_;
        while (pos_ < line_.size() && !blank(line_[pos_]))
            ++pos_;
        *out = std::string_view(line_).substr(start, pos_ - start);
        return true;
    }
    bool field(int* target) {
        std::string_view w;
        if (!word(&w)) return false;
        if (!parse_int_token(w, target))
            return fail("Wert " + std::to_string(value_) + " " + guillemets(w) +
                        " ist keine ganze Zahl");
        return true;
    }
    bool field(double* target) {
        std::string_view w;
        if (!word(&w)) return false;
        if (!parse_finite_token(w, target))
            return fail("Wert " + std::to_string(value_) + " " + guillemets(w) +
                        " ist keine endliche Zahl");
        return true;
    }
    template <typename... T> bool fields(T*... targets) { return (field(targets) && ...); }

    // n bytes of text after one separating byte; the text may hold line ends.
    bool text(int n, std::string* out) {
        if (failed_) return false;
        if (pos_ >= line_.size()) return fail("der Text fehlt");
        ++pos_;
        out->clear();
        const std::size_t wanted = static_cast<std::size_t>(n);
        while (true) {
            const std::size_t take = std::min(wanted - out->size(), line_.size() - pos_);
            out->append(line_, pos_, take);
            pos_ += take;
            if (out->size() == wanted) return true;
            if (!next_line()) return fail("die Datei endet vor dem Ende des Textes");
            out->push_back('\n');
            if (out->size() == wanted) return true;
        }
    }

    bool fail(const std::string& problem) {
        if (row_table_) {
            what_buffer_ = "Lastfall " + std::to_string(row_ + 1) + " der Lastgruppe " +
                           std::to_string(row_group_ + 1) + " " + row_table_;
            what_ = what_buffer_.c_str();
        }
        return fail_at(line_no_, what_, problem);
    }
    bool fail_at(int line, const char* what, const std::string& problem) {
        if (failed_) return false;
        failed_ = true;
        std::string message =
            std::string("Eingabedatei ") + file_name_ + ", Zeile " + std::to_string(line);
        if (what && *what) message += std::string(" (") + what + ")";
        report_read_error(message + ": " + problem);
        return false;
    }

    static std::string guillemets(std::string_view text) {
        return cp437::GUILLEMET_OPEN + quoted_token(text) + cp437::GUILLEMET_CLOSE;
    }

private:
    bool start(const char* what) {
        if (failed_) return false;
        what_ = what;
        value_ = 0;
        if (!next_line()) return fail("die Datei endet vor dieser Zeile");
        return true;
    }
    static bool blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }
    void skip_blanks() {
        while (pos_ < line_.size() && blank(line_[pos_]))
            ++pos_;
    }
    bool next_line() {
        line_.clear();
        pos_ = 0;
        ++line_no_;
        int ch;
        bool any = false;
        // One thread reads the file: the stream's lock per byte is left out. The bytes gather in
        // a chunk on the stack and go into the line a chunk at a time.
        char chunk[256];
        std::size_t n = 0;
        while ((ch = getc_unlocked(f_)) != EOF) {
            any = true;
            if (ch == '\n') break;
            if (line_.size() + n >= LINE_LIMIT) {
                line_.append(chunk, n);
                fail("die Zeile ist zu lang");
                return true;
            }
            chunk[n++] = static_cast<char>(ch);
            if (n == sizeof chunk) {
                line_.append(chunk, n);
                n = 0;
            }
        }
        line_.append(chunk, n);
        return any;
    }

    std::FILE* f_;
    const char* file_name_;
    std::string line_;
    std::size_t pos_ = 0;
    int line_no_ = 0;
    int value_ = 0;
    const char* what_ = nullptr;
    std::string what_buffer_;
    int row_ = 0, row_group_ = 0;
    const char* row_table_ = nullptr; // set while a table row is read
    bool failed_ = false;
};

int rows_in_file(int version) {
    if (version < 2) return 5;
    if (version < 5) return 6;
    if (version < 26) return 14;
    return LOAD_COMBINATIONS;
}

// Rows that are written as the same bytes (the doubles compared bit for bit, so that -0 and NaN
// are told apart as printf tells them).
bool same_row(const LoadCombination& a, const LoadCombination& b) {
    return a.used == b.used && a.accidental == b.accidental &&
           std::memcmp(&a.M, &b.M, sizeof a.M) == 0 && std::memcmp(&a.N, &b.N, sizeof a.N) == 0 &&
           std::memcmp(&a.V, &b.V, sizeof a.V) == 0 && std::strcmp(a.comment, b.comment) == 0;
}

// A row as a fresh table has it: unused, zero (not -0) and without comment. A blank comment is
// written as none.
bool unused_zero_row(const LoadCombination& c) {
    static const LoadCombination zero{};
    if (c.used != 0 || c.accidental != 0 || std::memcmp(&c.M, &zero.M, sizeof c.M) != 0 ||
        std::memcmp(&c.N, &zero.N, sizeof c.N) != 0 || std::memcmp(&c.V, &zero.V, sizeof c.V) != 0)
        return false;
    for (std::size_t i = 0; i < sizeof c.comment && c.comment[i]; ++i)
        if (c.comment[i] != ' ') return false;
    return true;
}

void write_table(std::FILE* f, const LoadTable& table) {
    for (const LoadGroup& group : table.groups) {
        const LoadGroupHeader& h = group.header;
        std::fprintf(f, " %d %d %d %d %.2f\n", h.used, h.duration_class, h.expanded, h.kmod_auto,
                     h.kmod);
        // The file holds all 1000 rows of a group, most of them unused and alike: a row equal to
        // the one before is written as the same line, without formatting it again.
        const LoadCombination* previous = nullptr;
        // Room for three doubles of any size in "%f" (up to 317 characters each).
        char line[1280] = {};
        for (int k = 0; k < LOAD_COMBINATIONS; ++k) {
            const LoadCombination& c = group.combinations[k];
            if (!previous || !same_row(*previous, c)) {
                const std::string comment = encode_comment(c.comment);
                std::snprintf(line, sizeof line, "   %d %d %f %f %f %s\n", c.used, c.accidental,
                              c.M, c.N, c.V, comment.c_str());
                previous = &c;
            }
            std::fputs(line, f);
        }
    }
}

bool read_table(LineReader& r, LoadTable& table, int version, bool collar, const char* name) {
    const int rows = rows_in_file(version);
    for (int g = 0; g < LOAD_GROUPS; ++g) {
        LoadGroupHeader& h = table.groups[g].header;
        if (!r.begin("Lastgruppe " + std::to_string(g + 1) + " " + name) ||
            !r.fields(&h.used, &h.duration_class, &h.expanded, &h.kmod_auto, &h.kmod) || !r.end())
            return false;
        if (!duration_class_allowed(h))
            return r.fail("die Lasteinwirkungsdauer "_cp437.c_str() +
                          std::to_string(h.duration_class) +
                          " ist ungültig (0 bis 5)"_cp437.c_str());
        CombinationRows& combinations = table.groups[g].combinations;
        for (int k = 0; k < rows; ++k) {
            LoadCombination c{};
            if (!r.begin_row(k, g, name) ||
                !r.fields(&c.used, &c.accidental, &c.M, &c.N, &c.V))
                return false;
            if (version >= 26) {
                std::string_view word;
                if (!r.word(&word)) return false;
                if (!decode_comment(word, c.comment))
                    return r.fail("der Kommentar " + LineReader::guillemets(word) +
                                  " ist beschädigt"_cp437.c_str());
            }
            if (!r.end()) return false;
            if (collar) c.M = 0;
            // The unused rows after the last one entered are not held.
            if (k < combinations.size() || !unused_zero_row(c)) combinations[k] = c;
        }
    }
    if (version < 26) {
        for (LoadGroup& group : table.groups)
            for (LoadCombination& c : group.combinations) {
                std::memset(c.comment, ' ', COMMENT_LENGTH);
                c.comment[COMMENT_LENGTH] = '\0';
            }
    }
    return true;
}

int fastener_entries(int version) {
    if (version < 20) return 7;
    if (version < 29) return 34;
    if (version < 32) return 43;
    if (version < 40) return 45;
    return FASTENER_TYPE_COUNT;
}

// A material family code of the lists; files before format 29 count one family less from 2 on.
bool family_known(int family, int version) {
    const int last = version < 29 ? STEICO_LVL - 1 : STEICO_LVL;
    return (family >= SOFTWOOD && family <= last) ||
           (family >= STEICO_JOIST && family <= SOFTWOOD_C24) || family == USER_VALUES;
}

double diameter_entry(const DiameterList& list, int index) {
    if (index < 0 || index >= list.count || index >= DIAMETER_LIST_SIZE) return 0;
    return list.diameters[index];
}

// Files before format 20 name the fastener by a size index of the old lists. Ring and disc
// connectors, dowels and bolts keep their lists; the old nail list is not known any more and the
// files store no nail diameter or length, so an old nail is refused rather than replaced by
// whichever nail stands at its old position now.
bool legacy_upgrade(LineReader& r, int fastener_line, int service_line) {
    ConnectionInput& in = g_state.input;
    in.design_code_choice = CHOICE_DIN_1052;
    const int old = in.fastener_type;
    const char* what = "Art des Verbindungsmittels";
    if (old >= 0 && old <= 3) {
        in.fastener_type = 25 + old;
        in.catalogue_record = in.legacy_record;
        in.free_parameters = 0;
        in.connector_bolt_index = in.legacy_index2;
        if (in.legacy_record < 0 || in.legacy_record >= CATALOGUE_RECORDS)
            return r.fail_at(fastener_line, what,
                             "die Dübelnummer "_cp437.c_str() + std::to_string(in.legacy_record) +
                                 " der alten Liste ist ungültig"_cp437.c_str());
        in.fastener_d = connector_value(in.fastener_type, in.catalogue_record, "dc");
        in.fastener_d2 = diameter_entry(bolt_diameter_list(), in.connector_bolt_index);
        if (in.fastener_d2 <= 0)
            return r.fail_at(fastener_line, what,
                             "die Bolzennummer "_cp437.c_str() +
                                 std::to_string(in.connector_bolt_index) +
                                 " der alten Liste ist ungültig"_cp437.c_str());
    } else if (old == 4 || old == 6) {
        in.fastener_type = old == 4 ? 29 : 30;
        in.free_parameters = 0;
        in.catalogue_record = in.legacy_record;
        in.fastener_d = diameter_entry(old == 4 ? dowel_diameter_list() : bolt_diameter_list(),
                                       in.legacy_record);
        if (in.fastener_d <= 0)
            return r.fail_at(fastener_line, what,
                             "die Durchmessernummer "_cp437.c_str() +
                                 std::to_string(in.legacy_record) +
                                 " der alten Liste ist ungültig"_cp437.c_str());
    } else if (old == 5) {
        return r.fail_at(
            fastener_line, what,
            "der Nagel Nr. " + std::to_string(in.legacy_record) +
                " der alten Nagelliste (Dateiformat " +
                std::to_string(g_state.session.input_version) +
                ") ist ohne Durchmesser und Länge gespeichert und kann keinem Nagel "
                "des Katalogs zugeordnet werden; bitte den Nagel neu wählen"_cp437.c_str());
    }
    // Old files count the service class from 0.
    if (in.service_class < 0 || in.service_class > 2)
        return r.fail_at(service_line, "Nutzungsklasse und Teilsicherheitsbeiwerte",
                         "die Nutzungsklasse " + std::to_string(in.service_class) +
                             " ist ungültig (0 bis 2)"_cp437.c_str());
    in.service_class += 1;
    in.as_fitted_bolt = 1;
    in.fastener_fuk = 600.0;
    return true;
}

// Catalogue positions outside the tables would be read outside them later.
bool check_indices(LineReader& r, int catalogue_line, int fastener_line, int service_line) {
    const ConnectionInput& in = g_state.input;
    const char* catalogue = "Katalogauswahl";
    auto bad = [&](int line, const char* what, const char* name, int value) {
        return r.fail_at(line, what,
                         std::string(name) + " " + std::to_string(value) +
                             " liegt außerhalb der Liste"_cp437.c_str());
    };
    if (in.catalogue_record < 0 || in.catalogue_record >= CATALOGUE_RECORDS)
        return bad(catalogue_line, catalogue, "die Katalognummer", in.catalogue_record);
    if (in.catalogue_length < 0 || in.catalogue_length >= NAIL_LENGTHS)
        return bad(catalogue_line, catalogue, "die Längennummer"_cp437.c_str(),
                   in.catalogue_length);
    if (in.connector_bolt_index < 0 || in.connector_bolt_index >= DIAMETER_LIST_SIZE)
        return bad(catalogue_line, catalogue, "die Bolzennummer", in.connector_bolt_index);
    if (in.fastener_type < -2 || in.fastener_type >= FASTENER_TYPE_COUNT)
        return bad(fastener_line, "Art des Verbindungsmittels", "die Verbindungsmittelart",
                   in.fastener_type);
    if (in.service_class < 1 || in.service_class > 3)
        return r.fail_at(service_line, "Nutzungsklasse und Teilsicherheitsbeiwerte",
                         "die Nutzungsklasse " + std::to_string(in.service_class) +
                             " ist ungültig (1 bis 3)"_cp437.c_str());
    return true;
}

bool read_remarks(LineReader& r) {
    int n = 0;
    if (!r.begin("Vorbemerkungen") || !r.field(&n)) return false;
    if (n < 0 || n > REMARKS_LIMIT)
        return r.fail("die Länge "_cp437.c_str() + std::to_string(n) +
                      " ist ungültig"_cp437.c_str());
    std::string text;
    if (n > 0 && !r.text(n, &text)) return false;
    if (!r.end()) return false;
    for (char& ch : text)
        if (ch == '~') ch = ' ';
    g_state.print_options.remarks_text = std::move(text);
    return true;
}

int hex_digit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// The bytes a comment field writes as ESCAPE and two digits.
bool written_as_hex(unsigned char byte) {
    return byte < 0x21 || byte == 0x7F || byte >= 0xFC;
}

int write_to_stream(std::FILE* file, void*) {
    return input_file_write(file);
}

} // namespace

std::string encode_comment(const char* comment) {
    char field[64] = {};
    std::strncpy(field, comment, COMMENT_LENGTH);
    pad_to_width(field, COMMENT_LENGTH);
    constexpr const char* HEX = "0123456789ABCDEF";
    char out[3 * sizeof field];
    std::size_t n = 0;
    for (int i = 0; field[i]; ++i) {
        const char ch = field[i];
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == ' ') {
            out[n++] = ESC_BLANK;
        } else if (ch == '\n') {
            out[n++] = ESC_LF;
        } else if (ch == '\r') {
            out[n++] = ESC_CR;
        } else if (written_as_hex(byte)) {
            out[n++] = ESCAPE;
            out[n++] = HEX[byte >> 4];
            out[n++] = HEX[byte & 15];
        } else {
            out[n++] = ch;
        }
    }
    return std::string(out, n);
}

bool decode_comment(std::string_view word, char out[64]) {
    std::string text;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char ch = word[i];
        if (ch == ESC_BLANK) {
            text += ' ';
        } else if (ch == ESC_LF) {
            text += '\n';
        } else if (ch == ESC_CR) {
            text += '\r';
        } else if (ch == ESCAPE) {
            const int hi = i + 2 < word.size() ? hex_digit(word[i + 1]) : -1;
            const int lo = hi >= 0 ? hex_digit(word[i + 2]) : -1;
            const int byte = lo >= 0 ? hi * 16 + lo : -1;
            if (byte > 0 && written_as_hex(static_cast<unsigned char>(byte))) {
                text += static_cast<char>(byte);
                i += 2;
            } else {
                text += '\t';
            }
        } else {
            text += ch;
        }
    }
    // Older files were read as one word of at most 63 bytes.
    if (text.size() > 63) return false;
    std::memset(out, 0, 64);
    std::memcpy(out, text.data(), text.size());
    return true;
}

int input_file_write(std::FILE* f) {
    const ConnectionInput& in = g_state.input;
    const PrintOptions& po = g_state.print_options;
    std::fprintf(f, " %d", INPUT_FILE_VERSION);
    std::fprintf(f, " %d %d", in.connection_type, in.main_family);
    std::fprintf(f, " %d %d %d %d", in.side_family, in.main_grade, in.side_grade, in.calc_method);
    std::fprintf(f, " %.2f %.2f %.2f %.2f %.2f %.2f %d %d\n", in.member_width, in.collar_height,
                 in.side_thickness, in.side_length, in.rafter_height, in.connection_angle,
                 in.side_size_entered, in.side_length_entered);
    write_table(f, g_state.collar_beam_forces);
    std::fprintf(f, " %lf %lf\n", in.kc_spare, in.kc_lower);
    write_table(f, g_state.rafter_lower_forces);
    std::fprintf(f, " %lf %lf\n", in.notch_depth, in.kc_upper);
    write_table(f, g_state.rafter_upper_forces);
    for (int t = 0; t < FASTENER_TYPE_COUNT; ++t)
        std::fprintf(f, " %.0lf %.0lf %.0lf %d %d", in.collar_columns[t], in.rafter_columns[t],
                     in.rows[t], in.type_flag_a[t], in.grouped[t]);
    std::fprintf(f, " %.0lf %lf\n", in.side_member_count, in.plate_thickness);
    const double* cs = in.collar_spacing;
    const int* ce = in.collar_spacing_entered;
    std::fprintf(f, " %lf %lf %lf %lf  %d %d %d %d\n", cs[0], cs[1], cs[2], cs[3], ce[0], ce[1],
                 ce[2], ce[3]);
    const double* rs = in.rafter_spacing;
    const int* re = in.rafter_spacing_entered;
    std::fprintf(f, " %lf %lf %lf %lf  %d %d %d %d\n", rs[0], rs[1], rs[2], rs[3], re[0], re[1],
                 re[2], re[3]);
    std::fprintf(f, "%d %d %d %d %d %d %d %d %d %d\n", in.fastener_type, in.spare_int_d,
                 in.legacy_record, in.legacy_index2, in.predrilled, in.stainless_steel,
                 in.two_sided, po.all_fasteners, po.all_combinations, po.options);
    std::fprintf(f, " %d %d %d %.2f %.2f %d %d\n", in.service_class, in.spare_int_e, in.spare_int_f,
                 in.gamma_m_side, in.gamma_m_steel, in.fastener_steel_grade, in.plate_steel_grade);
    std::fprintf(f, " %lf %lf %lf %lf %lf %lf\n", po.view_plot_width, po.view_plot_height,
                 po.spare_plot_width, po.spare_plot_height, po.section_plot_width,
                 po.section_plot_height);
    std::fprintf(f, " %lf %d\n", g_state.spacing_a1, in.a1_entered);
    std::fprintf(f, "0\n");
    std::fprintf(f, " %d %d %d %d   %d %d %d    %d %d    %d %d %d %d %d   %d\n",
                 in.design_code_choice, in.catalogue_record, in.catalogue_length,
                 in.connector_bolt_index, in.as_threaded_rod, in.as_fitted_bolt, in.douglas_fir,
                 in.min_thickness_rule, in.with_washer, in.predrilled_core, in.spare_int_a,
                 in.calc_method, in.rope_effect_increase, in.bolt_steel_grade, in.free_parameters);
    std::fprintf(f, " %d %d %d    %d %d %d    %d %d %d\n", in.catalogue_record, in.catalogue_length,
                 in.connector_bolt_index, in.nails_offset_1d, in.spare_int_b, in.resin_coated,
                 in.spruce_fir_pine, in.wet_timber, in.spare_int_c);
    std::fprintf(f, " %lf %lf %lf %lf    %lf %lf %lf    %lf %lf %lf    %lf %lf\n",
                 in.moisture_content, in.fastener_fuk, in.fastener_d, in.fastener_length,
                 in.fastener_d2, in.gamma_m_main, in.staple_back_angle, in.angle_less_back_angle,
                 in.washer_outer_d, in.fastener_d1, in.fastener_dk, in.fastener_lef);
    std::fprintf(f, " %d %d  %d %d\n", in.screw_choice_a, in.screw_choice_b, in.washer_d_auto,
                 in.washer_kind);
    int versions[CATALOGUE_COUNT];
    catalogue_versions(versions);
    for (int v : versions)
        std::fprintf(f, " %d", v);
    std::fprintf(f, "\n");
    const double* ld = in.layout_distances;
    const double* rx = in.rafter_extra;
    std::fprintf(f, " %lf %lf %lf %lf  %lf %lf %lf  %lf %d\n", in.layout_option_value,
                 in.plate_height, ld[0], ld[1], ld[2], rx[0], rx[1], rx[2],
                 in.plate_end_distance_entered);
    const int* w = g_state.import_options.words;
    std::fprintf(f, " %d %d %d    %d %d %d    %d %d %d\n", w[0], w[1], w[2], w[4], w[3], w[5], w[7],
                 w[6], w[8]);
    const std::string& remarks = po.remarks_text;
    std::fprintf(f, " %d", static_cast<int>(remarks.size()));
    if (!remarks.empty()) {
        std::string encoded = remarks;
        for (char& ch : encoded)
            if (ch == ' ') ch = '~';
        std::fprintf(f, " %s", encoded.c_str());
    }
    std::fprintf(f, "\n");
    nad_write_active_name(f);
    return std::ferror(f) ? -1 : 0;
}

namespace {

// Records 1 to 26 (the annex name of record 27 is read by the annex list); false at the first
// problem, which the reader has reported.
bool read_records(LineReader& r, int v) {
    ConnectionInput& in = g_state.input;
    PrintOptions& po = g_state.print_options;
    const int first_line = r.line();
    if (!r.fields(&in.connection_type, &in.main_family, &in.side_family, &in.main_grade,
                  &in.side_grade, &in.calc_method, &in.member_width, &in.collar_height,
                  &in.side_thickness, &in.side_length, &in.rafter_height, &in.connection_angle,
                  &in.side_size_entered, &in.side_length_entered) ||
        !r.end())
        return false;
    if (in.connection_type < CONNECTION_SIDE_TIMBERS || in.connection_type > CONNECTION_SIDE_PLATES)
        return r.fail_at(first_line, nullptr,
                         "die Anschlussart " + std::to_string(in.connection_type) +
                             " ist ungültig (0 bis 3)"_cp437.c_str());
    for (int family : {in.main_family, in.side_family})
        if (!family_known(family, v))
            return r.fail_at(first_line, nullptr,
                             "die Baustoffgruppe " + std::to_string(family) + " ist unbekannt");

    if (!read_table(r, g_state.collar_beam_forces, v, true, "Kehlbalken")) return false;
    if (v >= 4) {
        if (!r.begin("Knickbeiwerte k_c") || !r.fields(&in.kc_spare, &in.kc_lower) || !r.end() ||
            !read_table(r, g_state.rafter_lower_forces, v, false, "Sparren unten") ||
            !r.begin("Versatztiefe und Knickbeiwert k_c") ||
            !r.fields(&in.notch_depth, &in.kc_upper) || !r.end() ||
            !read_table(r, g_state.rafter_upper_forces, v, false, "Sparren oben"))
            return false;
    }

    // One entry per fastener type on one line; the two values after them may follow on the next.
    constexpr int OLD_TYPES[7] = {25, 26, 27, 28, 29, 0, 30};
    const int entries = fastener_entries(v);
    if (!r.begin("Anzahlen der Verbindungsmittel")) return false;
    for (int j = 0; j < entries; ++j) {
        const int t = v < 20 ? OLD_TYPES[j] : j;
        if (!r.fields(&in.collar_columns[t], &in.rafter_columns[t], &in.rows[t], &in.type_flag_a[t],
                      &in.grouped[t]))
            return false;
        in.type_flag_a[t] = 0;
    }
    if (!r.continue_on_next_line_if_used_up() ||
        !r.fields(&in.side_member_count, &in.plate_thickness) || !r.end())
        return false;

    double* cs = in.collar_spacing;
    int* ce = in.collar_spacing_entered;
    if (!r.begin("Abstände im Kehlbalken"_cp437.c_str()) ||
        !r.fields(&cs[0], &cs[1], &cs[2], &cs[3], &ce[0], &ce[1], &ce[2], &ce[3]) || !r.end())
        return false;
    if (v >= 3) {
        double* rs = in.rafter_spacing;
        int* re = in.rafter_spacing_entered;
        if (!r.begin("Abstände im Sparren"_cp437.c_str()) ||
            !r.fields(&rs[0], &rs[1], &rs[2], &rs[3], &re[0], &re[1], &re[2], &re[3]) || !r.end())
            return false;
    }
    if (!r.begin("Art des Verbindungsmittels")) return false;
    const int fastener_line = r.line();
    if (!r.fields(&in.fastener_type, &in.spare_int_d, &in.legacy_record, &in.legacy_index2,
                  &in.predrilled, &in.stainless_steel, &in.two_sided, &po.all_fasteners,
                  &po.all_combinations, &po.options) ||
        !r.end())
        return false;
    if (!r.begin("Nutzungsklasse und Teilsicherheitsbeiwerte")) return false;
    const int service_line = r.line();
    if (!r.fields(&in.service_class, &in.spare_int_e, &in.spare_int_f, &in.gamma_m_side,
                  &in.gamma_m_steel, &in.fastener_steel_grade, &in.plate_steel_grade) ||
        !r.end())
        return false;
    if (!r.begin("Plotgrößen"_cp437.c_str()) ||
        !r.fields(&po.view_plot_width, &po.view_plot_height, &po.spare_plot_width,
                  &po.spare_plot_height, &po.section_plot_width, &po.section_plot_height) ||
        !r.end())
        return false;
    if (v >= 6 &&
        (!r.begin("Abstand a1") || !r.fields(&g_state.spacing_a1, &in.a1_entered) || !r.end()))
        return false;
    int unused = 0;
    if (!r.begin("Trennzeile") || !r.field(&unused) || !r.end()) return false;

    if (v < 20) return legacy_upgrade(r, fastener_line, service_line);

    const int method = in.calc_method;
    if (!r.begin("Bemessungsoptionen") ||
        !r.fields(&in.design_code_choice, &in.catalogue_record, &in.catalogue_length,
                  &in.connector_bolt_index, &in.as_threaded_rod, &in.as_fitted_bolt,
                  &in.douglas_fir, &in.min_thickness_rule, &in.with_washer, &in.predrilled_core,
                  &in.spare_int_a, &in.calc_method, &in.rope_effect_increase, &in.bolt_steel_grade,
                  &in.free_parameters) ||
        !r.end())
        return false;
    in.calc_method = method;
    if (!r.begin("Katalogauswahl")) return false;
    const int catalogue_line = r.line();
    if (!r.fields(&in.catalogue_record, &in.catalogue_length, &in.connector_bolt_index,
                  &in.nails_offset_1d, &in.spare_int_b, &in.resin_coated, &in.spruce_fir_pine,
                  &in.wet_timber, &in.spare_int_c) ||
        !r.end())
        return false;
    if (!r.begin("Abmessungen des Verbindungsmittels") ||
        !r.fields(&in.moisture_content, &in.fastener_fuk, &in.fastener_d, &in.fastener_length,
                  &in.fastener_d2, &in.gamma_m_main, &in.staple_back_angle,
                  &in.angle_less_back_angle, &in.washer_outer_d, &in.fastener_d1, &in.fastener_dk,
                  &in.fastener_lef) ||
        !r.end())
        return false;
    if ((v == 21 || v == 22 || v >= 24) &&
        (!r.begin("Schrauben- und Scheibenauswahl") ||
         !r.fields(&in.screw_choice_a, &in.screw_choice_b, &in.washer_d_auto, &in.washer_kind) ||
         !r.end()))
        return false;
    if (v >= 23) {
        int* sv = g_state.saved_catalogue_versions;
        if (!r.begin("Katalogversionen")) return false;
        for (int i = 0; i < CATALOGUE_COUNT; ++i)
            if (!r.field(&sv[i])) return false;
        if (!r.end()) return false;
        if (v >= 27) {
            double* ld = in.layout_distances;
            double* rx = in.rafter_extra;
            if (!r.begin("Anordnung") ||
                !r.fields(&in.layout_option_value, &in.plate_height, &ld[0], &ld[1], &ld[2], &rx[0],
                          &rx[1], &rx[2], &in.plate_end_distance_entered) ||
                !r.end())
                return false;
        }
        if (v >= 28) {
            int* w = g_state.import_options.words;
            if (!r.begin("Importoptionen") ||
                !r.fields(&w[0], &w[1], &w[2], &w[4], &w[3], &w[5], &w[7], &w[6], &w[8]) ||
                !r.end())
                return false;
        }
        if (v >= 41 && !read_remarks(r)) return false;
    }
    if (!check_indices(r, catalogue_line, fastener_line, service_line)) return false;

    // The countersunk ASSY-plus VG catalogue gained a record and two lengths with version 2.
    if (g_state.saved_catalogue_versions[CAT_ASSY_VG_S] == 1 &&
        catalogue_version(CAT_ASSY_VG_S) == 2) {
        if (in.fastener_type == ASSY_VG_CSK) in.catalogue_record += 1;
        if (in.fastener_type == ASSY_VG_CYLINDER_HEAD && in.catalogue_record == 1)
            in.catalogue_length += 2;
        if (!check_indices(r, catalogue_line, fastener_line, service_line)) return false;
    }
    return true;
}

} // namespace

int input_file_read(std::FILE* f, const char* file_name) {
    LineReader r(f, file_name ? file_name : "");
    int v = 0;
    if (!r.begin("Formatversion und Abmessungen") || !r.field(&v)) return 0;
    if (v < 1 || v > INPUT_FILE_VERSION) {
        r.fail("die Formatversion " + std::to_string(v) + " ist unbekannt (1 bis " +
               std::to_string(INPUT_FILE_VERSION) + ")");
        return 0;
    }
    g_state.session.input_version = v;
    if (read_records(r, v)) {
        if (v == 21 || v == 22) {
            nad_legacy_read_embedded(f);
            nad_activate_by_name(nad_legacy_current_name());
        } else if (v >= 23) {
            // The annex name decides only outside a hand-over, where a missing or unknown name
            // falls back to "Deutschland" with a warning.
            nad_read_active_name(f);
        }
        if (v <= 21) g_state.print_options.options &= ~(1 << PRINT_ANNEX_PARAMETERS);
    }
    load_current_annex();
    return v;
}

void input_file_after_reading(int version) {
    if (version <= 0) return;
    ConnectionInput& in = g_state.input;
    if (version < 25 && is_wood_screw_type(in.fastener_type)) in.fastener_steel_grade = -1;
    if (version < 29) {
        // Only codes of the old lists are renumbered; the reader refuses any other.
        for (int* family : {&in.main_family, &in.side_family})
            if (family_known(*family, version)) renumber_old_material_family(family);
    }
}

int write_input_file_to(const char* path) {
    return save_file_replacing(path, write_to_stream, nullptr);
}

int write_input_file_to(const char* path, std::string* failure) {
    return output_replace(path, write_to_stream, nullptr, failure);
}

void input_file_saved() {
    g_state.session.read_error.clear();
}

int write_input_file() {
    int result = write_input_file_to(g_state.session.input_path);
    if (result == 0) input_file_saved();
    if (g_state.session.run_mode != RUN_MODE_STANDALONE) run_batch();
    return result;
}
