// Working folder, temporary files and array readers.
//
// File names are joined to a stored working-folder prefix before files are opened, tested,
// removed, copied, renamed or deleted by pattern. The prefix is plain text put in front of the
// name (it may end in a folder separator or in the beginning of a file name). Nothing sets the
// prefix in the normal run, so joined names are the names themselves.
//
// Temporary files live in the folder named by TEMP; a table of five entries keeps the open ones
// so that closing deletes them.
#pragma once

#include <cstddef>
#include <cstdio>

// Longest prefix, folder part and joined path in characters (the buffers hold one more).
inline constexpr std::size_t WORK_PATH_MAX = 260;
// Number of temporary files that can be open at the same time.
inline constexpr int TEMP_FILE_SLOTS = 5;

// Stores the prefix (cut to WORK_PATH_MAX characters; NULL clears it) and derives its folder
// part: the prefix up to its last '/', or the current directory when it has none.
void work_folder_set_prefix(const char* prefix);
const char* work_folder_prefix();
const char* work_folder_directory();

// Writes prefix + name into buffer (size bytes). When the join does not fit, the buffer holds
// its first size - 1 characters and the result is NULL.
char* work_folder_path(char* buffer, const char* name, std::size_t size);
// The join in a static buffer (valid until the next call); NULL when longer than WORK_PATH_MAX.
const char* work_folder_path_static(const char* name);

// fopen of the joined name; NULL when the join is too long or the file does not open.
std::FILE* work_folder_fopen(const char* name, const char* mode);
// 1 when the joined name exists, else 0.
int work_folder_exists(const char* name);
// 0 when the joined file was removed, else 1.
int work_folder_remove(const char* name);
// 1 when the joined file from took the joined name to, else 0.
int work_folder_rename(const char* from, const char* to);
// Copies the joined file from to the joined name to, byte for byte; with fail_if_exists set an
// existing target is left alone and the copy fails. 1 on success, else 0.
int work_folder_copy(const char* from, const char* to, int fail_if_exists);
// Removes every file matching the joined shell pattern; the number removed.
int work_folder_remove_matching(const char* pattern);

// A unique file name "QEL_XXXXXX" in the folder TEMP (/tmp when TEMP is not set or not usable)
// written into buffer; the file does not exist afterwards. NULL when no name could be made or it
// does not fit into size bytes.
char* make_temp_file_name(char* buffer, std::size_t size);
// Opens a new temporary file with mode in the first free table entry; NULL when all five are in
// use or the file does not open.
std::FILE* temp_file_open(const char* mode);
// Closes a file of the table, frees its entry and deletes the file; false when the file is not in
// the table.
bool temp_file_close(std::FILE* file);
// Closes and removes the open temporary files and forgets the prefix, as at program start.
void work_folder_reset();

// Reads one line (up to 199 characters; the rest of a longer line is skipped) and converts its
// first n blank-separated values into values, each a whole number of the decimal form
// (util/decimal_token.h: "010" is 10; "0x10", "1.5" and a value cut with the line are no whole
// numbers). Values the line does not hold become 0, and so does everything from a value that is
// not a whole number on. 1 when a line was read and held whole numbers only (as far as it held
// n values); -1 when one of its first n values was not a whole number; 0 without a line or a file
// (the whole array then 0).
int read_int_line(std::FILE* file, int* values, int n);
