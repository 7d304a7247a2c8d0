#include "qellib/qelparam.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qellib/qelexport.h"
#include "util/codepage.h"
#include "util/decimal_token.h"
#include "util/tamo.h"
#include "util/textfile.h"
#include "util/workdir.h"

namespace {
constexpr const char* SOURCE = "qelparam";
const char g_empty_text[1] = {'\0'};

char* copy_text(const char* text) {
    return text ? mem_strdup(SOURCE, __LINE__, "text", text) : nullptr;
}

void free_text(char* text) {
    if (text) mem_free(SOURCE, __LINE__, "text", text);
}

// Grows or shrinks one value array to n slots, zero-filling new ones.
template <typename T> bool resize_array(T*& array, int& count, int n) {
    if (n == count) return true;
    if (n <= 0) {
        if (array) mem_free(SOURCE, __LINE__, "array", array);
        array = nullptr;
        count = 0;
        return true;
    }
    void* grown = mem_realloc(SOURCE, __LINE__, "array", array, sizeof(T) * std::size_t(n));
    if (!grown) return false;
    array = static_cast<T*>(grown);
    for (int i = count; i < n; ++i)
        array[i] = T{};
    count = n;
    return true;
}

bool is_blank_or_line_end(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The name between « and », at most size - 1 characters kept, the rest up to » skipped. When
// the first non-white byte is not «, it is consumed and the name is empty.
void read_name(std::FILE* file, char* buffer, int size) {
    buffer[0] = '\0';
    int c;
    do
        c = std::fgetc(file);
    while (is_blank_or_line_end(c));
    if (c != static_cast<unsigned char>(cp437::GUILLEMET_OPEN)) return;
    int n = 0;
    while ((c = std::fgetc(file)) != EOF &&
           c != static_cast<unsigned char>(cp437::GUILLEMET_CLOSE)) {
        if (n < size - 1) buffer[n++] = static_cast<char>(c);
    }
    buffer[n] = '\0';
}

// The object type, which the format writes "0x%x": hexadecimal after "0x", or a whole number of
// the decimal form. Octal is no form of the file ("010" is 10).
bool read_type(std::FILE* file, int* type) {
    std::string token;
    return scan_decimal_int(file, type, &token) || hex_int_value(token, type);
}

// One count of a record: present, not negative and not above the limit.
bool read_count(std::FILE* file, int& count) {
    if (!scan_decimal_int(file, &count)) return false;
    return count >= 0 && count <= QXP_PARAM_MAX_COUNT;
}
} // namespace

const char* qxp_empty_text() {
    return g_empty_text;
}

int qxp_header_clear(QxpObjectHeader* header) {
    if (!header) return 0;
    header->type = 0;
    header->id = 0;
    header->flags = 0;
    header->name = nullptr;
    header->comment = nullptr;
    return 1;
}

int qxp_header_set(int type, int id, int flags, const char* name, QxpObjectHeader* header) {
    if (!header) return 0;
    header->type = type;
    header->id = id;
    header->flags = flags;
    free_text(header->name);
    header->name = nullptr;
    if (name) {
        header->name = copy_text(name);
        if (!header->name) return 0;
    }
    return 1;
}

void qxp_header_free_texts(QxpObjectHeader* header) {
    if (!header) return;
    free_text(header->name);
    std::free(header->comment);
}

int qxp_header_set_comment(char* comment, QxpObjectHeader* header) {
    if (!header) return 0;
    if (header->comment != comment) std::free(header->comment);
    header->comment = comment;
    return 1;
}

int qxp_header_write(std::FILE* file, const QxpObjectHeader* header) {
    if (!file || !header) return 0;
    if (std::fprintf(file, "0x%x %d %c%s%c %d %d\n", static_cast<unsigned>(header->type),
                     header->id, cp437::GUILLEMET_OPEN, header->name ? header->name : "",
                     cp437::GUILLEMET_CLOSE, header->flags, header->comment ? 1 : 0) < 0)
        return 0;
    if (header->comment) {
        if (!text_block_write(file, header->comment)) return 0;
        if (std::fputs("#EOC\n", file) < 0) return 0;
    }
    return std::ferror(file) ? 0 : 1;
}

int qxp_header_read(std::FILE* file, QxpObjectHeader* header) {
    if (!qxp_header_clear(header) || !file) return 0;
    int type = 0, id = 0;
    if (!read_type(file, &type) || !scan_decimal_int(file, &id)) return 0;
    char name[200];
    read_name(file, name, sizeof name);
    // Flags and comment mark, written with "%d"; missing ones are 0, a damaged one refuses the
    // header.
    int rest[2] = {0, 0};
    if (read_int_line(file, rest, 2) < 0) return 0;
    header->type = type;
    header->id = id;
    header->flags = rest[0];
    header->name = copy_text(name);
    if (!header->name) return 0;
    if (rest[1] & 1) {
        header->comment = text_block_read(file);
        find_section_line(file, "#EOC", 0);
    }
    return 1;
}

int qxp_param_init(ParamRecord* record) {
    if (!record) return 0;
    record->int_count = record->double_count = record->text_count = 0;
    record->ints = nullptr;
    record->doubles = nullptr;
    record->texts = nullptr;
    return 1;
}

int qxp_param_resize(ParamRecord* record, int n_ints, int n_doubles, int n_texts) {
    if (!record) return 0;
    if (n_ints < 0) n_ints = 0;
    if (n_doubles < 0) n_doubles = 0;
    if (n_texts < 0) n_texts = 0;
    if (!resize_array(record->ints, record->int_count, n_ints)) return 0;
    if (!resize_array(record->doubles, record->double_count, n_doubles)) return 0;
    if (n_texts < record->text_count) {
        for (int i = n_texts; i < record->text_count; ++i) {
            free_text(record->texts[i]);
            record->texts[i] = nullptr;
        }
    }
    if (!resize_array(record->texts, record->text_count, n_texts)) return 0;
    return 1;
}

void qxp_param_free(ParamRecord* record) {
    if (!record) return;
    for (int i = 0; i < record->text_count && record->texts; ++i)
        free_text(record->texts[i]);
    if (record->ints) mem_free(SOURCE, __LINE__, "ints", record->ints);
    if (record->doubles) mem_free(SOURCE, __LINE__, "doubles", record->doubles);
    if (record->texts) mem_free(SOURCE, __LINE__, "texts", record->texts);
    qxp_param_init(record);
}

void qxp_param_zero(ParamRecord* record) {
    if (!record) return;
    for (int i = 0; i < record->int_count; ++i)
        record->ints[i] = 0;
    for (int i = 0; i < record->double_count; ++i)
        record->doubles[i] = 0.0;
    for (int i = 0; i < record->text_count; ++i) {
        free_text(record->texts[i]);
        record->texts[i] = nullptr;
    }
}

int qxp_param_copy(ParamRecord* target, const ParamRecord* source) {
    if (!target) return 0;
    if (target == source) return 1;
    if (!source) {
        qxp_param_free(target);
        return 1;
    }
    if (!qxp_param_resize(target, source->int_count, source->double_count, source->text_count))
        return 0;
    for (int i = 0; i < source->int_count; ++i)
        target->ints[i] = source->ints[i];
    for (int i = 0; i < source->double_count; ++i)
        target->doubles[i] = source->doubles[i];
    int result = 1;
    for (int i = 0; i < source->text_count; ++i) {
        free_text(target->texts[i]);
        target->texts[i] = nullptr;
        if (source->texts[i]) {
            target->texts[i] = copy_text(source->texts[i]);
            if (!target->texts[i]) result = 0;
        }
    }
    return result;
}

int qxp_param_get_arrays(const ParamRecord* record, int* int_target, const int* int_defaults,
                         int n_ints, double* double_target, const double* double_defaults,
                         int n_doubles, const char** text_target, const char* const* text_defaults,
                         int n_texts) {
    if (int_target)
        for (int i = 0; i < n_ints; ++i)
            int_target[i] = record && i < record->int_count && record->ints ? record->ints[i]
                            : int_defaults                                  ? int_defaults[i]
                                                                            : 0;
    if (double_target)
        for (int i = 0; i < n_doubles; ++i)
            double_target[i] = record && i < record->double_count && record->doubles
                                   ? record->doubles[i]
                               : double_defaults ? double_defaults[i]
                                                 : 0.0;
    if (text_target)
        for (int i = 0; i < n_texts; ++i)
            text_target[i] = record && i < record->text_count && record->texts ? record->texts[i]
                             : text_defaults                                   ? text_defaults[i]
                                                                               : g_empty_text;
    return 1;
}

namespace {
int needed_size(int n, const int* target_map) {
    if (n <= 0) return 0;
    if (!target_map) return n;
    int size = 0;
    for (int i = 0; i < n; ++i)
        if (target_map[i] >= 0 && target_map[i] + 1 > size) size = target_map[i] + 1;
    return size;
}

// Slot pair i of an optional source and target map; false when the entry is skipped.
bool map_slots(int i, const int* source_map, const int* target_map, int& source, int& target) {
    source = source_map ? source_map[i] : i;
    target = target_map ? target_map[i] : i;
    return source >= 0 && target >= 0;
}
} // namespace

int qxp_param_set_arrays(ParamRecord* record, const int* ints, const int* int_source_map,
                         int n_ints, const int* int_target_map, const double* doubles,
                         const int* double_source_map, int n_doubles, const int* double_target_map,
                         const char* const* texts, const int* text_source_map, int n_texts,
                         const int* text_target_map) {
    if (!record) return 0;
    if (!ints) n_ints = 0;
    if (!doubles) n_doubles = 0;
    if (!texts) n_texts = 0;
    int ni = needed_size(n_ints, int_target_map);
    int nd = needed_size(n_doubles, double_target_map);
    int nt = needed_size(n_texts, text_target_map);
    if (ni < record->int_count) ni = record->int_count;
    if (nd < record->double_count) nd = record->double_count;
    if (nt < record->text_count) nt = record->text_count;
    if (!qxp_param_resize(record, ni, nd, nt)) return 0;
    int source = 0, target = 0;
    for (int i = 0; i < n_ints; ++i)
        if (map_slots(i, int_source_map, int_target_map, source, target))
            record->ints[target] = ints[source];
    for (int i = 0; i < n_doubles; ++i)
        if (map_slots(i, double_source_map, double_target_map, source, target))
            record->doubles[target] = doubles[source];
    int result = 1;
    for (int i = 0; i < n_texts; ++i) {
        if (!map_slots(i, text_source_map, text_target_map, source, target)) continue;
        free_text(record->texts[target]);
        record->texts[target] = nullptr;
        if (texts[source]) {
            record->texts[target] = copy_text(texts[source]);
            if (!record->texts[target]) result = 0;
        }
    }
    return result;
}

int qxp_param_has_values(const ParamRecord* record) {
    if (!record) return 0;
    for (int i = 0; i < record->int_count; ++i)
        if (record->ints[i] != 0) return 1;
    for (int i = 0; i < record->double_count; ++i)
        if (record->doubles[i] != 0.0) return 1;
    for (int i = 0; i < record->text_count; ++i)
        if (record->texts[i]) return 1;
    return 0;
}

int qxp_param_int(const ParamRecord* record, int index) {
    if (!record || !record->ints || index < 0 || index >= record->int_count) return 0;
    return record->ints[index];
}

double qxp_param_double(const ParamRecord* record, int index) {
    if (!record || !record->doubles || index < 0 || index >= record->double_count) return 0.0;
    return record->doubles[index];
}

const char* qxp_param_text(const ParamRecord* record, int index) {
    if (!record || !record->texts || index < 0 || index >= record->text_count) return g_empty_text;
    return record->texts[index];
}

int qxp_param_write(std::FILE* file, const ParamRecord* record) {
    if (!file || !record) return 0;
    int ni = record->ints ? record->int_count : 0;
    int nd = record->doubles ? record->double_count : 0;
    int nt = record->texts ? record->text_count : 0;
    if (std::fprintf(file, "%d %d %d\n", ni, nd, nt) < 0) return 0;
    if (ni > 0) {
        for (int i = 0; i < ni; ++i)
            if (std::fprintf(file, " %d", record->ints[i]) < 0) return 0;
        if (std::fputc('\n', file) == EOF) return 0;
    }
    if (nd > 0) {
        for (int i = 0; i < nd; ++i)
            if (std::fprintf(file, " %.6e", record->doubles[i]) < 0) return 0;
        if (std::fputc('\n', file) == EOF) return 0;
    }
    for (int i = 0; i < nt; ++i) {
        if (write_guillemet(file, record->texts[i]) != 0) return 0;
        if (std::fputc('\n', file) == EOF) return 0;
    }
    return std::ferror(file) ? 0 : 1;
}

int qxp_param_read(std::FILE* file, int n_ints, int n_doubles, int n_texts, ParamRecord* record,
                   int mode) {
    if (!qxp_param_init(record) || !file) return 0;
    const int args[3] = {n_ints, n_doubles, n_texts};
    int counts[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k)
        if (args[k] >= 0 && !read_count(file, counts[k])) return 0;
    int sizes[3];
    for (int k = 0; k < 3; ++k)
        sizes[k] = (mode & 1) ? counts[k] : args[k];
    if (!qxp_param_resize(record, sizes[0], sizes[1], sizes[2])) return 0;
    for (int i = 0; i < counts[0]; ++i) {
        int value = 0;
        if (!scan_decimal_int(file, &value)) return 0;
        if (i < record->int_count) record->ints[i] = value;
    }
    for (int i = 0; i < counts[1]; ++i) {
        double value = 0.0;
        // A value that is not a decimal number ("%e" writes a power of ten) is refused with the
        // record.
        if (!scan_decimal(file, DecimalForm::WithExponent, &value)) return 0;
        if (i < record->double_count) record->doubles[i] = value;
    }
    for (int i = 0; i < counts[2]; ++i) {
        char text[100];
        read_guillemet_field(file, text);
        if (i < record->text_count) {
            record->texts[i] = copy_text(text);
            if (!record->texts[i]) return 0;
        }
    }
    return 1;
}
