// Object headers and parameter records of the environment's exchange-block format.
//
// Every exchange object carries a header (type, ID, flags, name, optional comment) and a
// ParamRecord: three growable arrays of ints, doubles and texts. Arrays, name and texts come from
// the tracked allocator; the comment is an ordinary heap text (it comes from the text-block
// reader) and is freed with the ordinary free.
//
// Counts read from a file are refused when negative or above QXP_PARAM_MAX_COUNT, so a damaged
// file can neither make a record huge nor index outside it.
#pragma once

#include <cstdio>

struct QxpObjectHeader {
    int type;      // 1 block end marker, 2 block header, 3 beam cut, 4 coordinate system
    int id;        // object ID
    int flags;     // -1 for the end marker, 0 for the header object
    char* name;    // owned (tracked) or NULL
    char* comment; // owned (ordinary heap) or NULL
};

// Invariant: an array is NULL exactly when its count is 0; new slots are 0, 0.0 or NULL.
struct ParamRecord {
    int int_count;
    int double_count;
    int text_count;
    int* ints;
    double* doubles;
    char** texts; // each slot owned (tracked) or NULL
};

// Largest count of one kind that a record read from a file may announce.
inline constexpr int QXP_PARAM_MAX_COUNT = 65536;

// The static empty text that stands in for a missing text wherever a text must be returned.
const char* qxp_empty_text();

// ---- header ----
int qxp_header_clear(QxpObjectHeader* header); // all fields 0 / NULL; 1 (0 for NULL)
// Sets the numbers and a copy of the name (NULL leaves NULL); 0 when the copy fails.
int qxp_header_set(int type, int id, int flags, const char* name, QxpObjectHeader* header);
// Frees name and comment; the fields are not cleared.
void qxp_header_free_texts(QxpObjectHeader* header);
// Takes ownership of comment (ordinary heap), freeing the old one; 1.
int qxp_header_set_comment(char* comment, QxpObjectHeader* header);
// "0x%x %d «%s» %d %d\n" (type, ID, name, flags, comment mark), then the comment as a text block
// and "#EOC". 1, or 0 on a write error.
int qxp_header_write(std::FILE* file, const QxpObjectHeader* header);
// Reads the header lines into a header that holds no texts; 1, or 0 on a format or allocation
// error (the texts read so far stay in the header for its owner to free). The type is read in
// the writer's "0x%x" or as a decimal whole number, the ID, flags and comment mark as decimal
// whole numbers (util/decimal_token.h); missing flags and comment mark are 0.
int qxp_header_read(std::FILE* file, QxpObjectHeader* header);

// ---- parameter record ----
int qxp_param_init(ParamRecord* record); // all fields 0 / NULL, nothing freed; 1
// Sets the three counts (negative counts count as 0); new slots are zero, texts above a smaller
// text count are freed. 1, or 0 when an allocation fails (kinds already handled stay changed).
int qxp_param_resize(ParamRecord* record, int n_ints, int n_doubles, int n_texts);
void qxp_param_free(ParamRecord* record); // frees arrays and texts, clears the fields
void qxp_param_zero(ParamRecord* record); // values 0 / 0.0, texts freed; counts stay
// Target becomes a copy of source (NULL source empties it); 0 when a text copy failed.
int qxp_param_copy(ParamRecord* target, const ParamRecord* source);
// Fills the caller's arrays of n entries: min(n, count) from the record, the rest from the
// defaults or 0 / 0.0 / the static empty text. A NULL target or n <= 0 skips that kind. 1.
int qxp_param_get_arrays(const ParamRecord* record, int* int_target, const int* int_defaults,
                         int n_ints, double* double_target, const double* double_defaults,
                         int n_doubles, const char** text_target, const char* const* text_defaults,
                         int n_texts);
// Stores n values of each kind: source slot source_map[i] (or i) into target slot
// target_map[i] (or i); negative map entries are skipped. The record grows as needed and never
// shrinks. 1, or 0 when an allocation or a text copy fails.
int qxp_param_set_arrays(ParamRecord* record, const int* ints, const int* int_source_map,
                         int n_ints, const int* int_target_map, const double* doubles,
                         const int* double_source_map, int n_doubles, const int* double_target_map,
                         const char* const* texts, const int* text_source_map, int n_texts,
                         const int* text_target_map);
int qxp_param_has_values(const ParamRecord* record);
int qxp_param_int(const ParamRecord* record, int index);       // 0 outside
double qxp_param_double(const ParamRecord* record, int index); // 0.0 outside
// The text slot (may be NULL); the static empty text when the index is outside.
const char* qxp_param_text(const ParamRecord* record, int index);
// "%d %d %d\n", the ints (" %d"), the doubles (" %.6e"), one «text» line per text. 1 or 0.
int qxp_param_write(std::FILE* file, const ParamRecord* record);
// Reads the record lines. For each kind whose n_ argument is >= 0 a count is read from the file
// (negative or too large: the read fails); with bit 0 of mode the counts read are the sizes,
// otherwise the arguments. Values beyond the size are read and dropped. The record's fields are
// cleared first without freeing (pass an empty record). 1 when every counted value was read.
int qxp_param_read(std::FILE* file, int n_ints, int n_doubles, int n_texts, ParamRecord* record,
                   int mode);
