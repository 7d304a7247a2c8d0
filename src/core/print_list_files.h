// Helpers around print-list files: an error list shown as a table sheet, text blocks copied into
// a print list, a print-list header with the position, «»-texts, three fixed message boxes, a
// short position file and a full-screen picture.
#pragma once

#include <cstdio>

// ---- the position of a short position file ----

// Reads a position file: either one line "number:title", or a first line, the number in the
// second (at most 6 characters) and the title in the third (at most 50). 0 when the position
// was filled, 1 otherwise (a missing file, no colon in a one-line file, no third line; the
// number read stays then).
int read_position_file(const char* path);
// read_position_file on the file named by the first four characters of the component id
// followed by the extension set with position_file_set_extension (none by default).
int read_position_of_component(const char* component_id);
void position_file_set_extension(const char* extension);
const char* position_number();
const char* position_title();

// ---- an error list: a short table in a file of the working folder ----

// Opens name in the working folder ("w+") and writes the table's head; null when it cannot.
std::FILE* errlist_open(const char* name);
// One row " text" when the file is open; returns value.
int errlist_line(std::FILE* file, int value, const char* text);
// Ends the table, reads it back from the start and shows its rows in the sheet
// "Fehlermeldungen" until the user closes it.
void errlist_show(std::FILE* file);
// The rows of an error list file from its start (the three head lines and the end mark left
// out); the sheet shows these.
int errlist_rows(std::FILE* file, char rows[][200], int max_rows);

// ---- text blocks of a print list ----

// Copies every line of source (up to 199 characters each), from its start, into target and ends
// the block with "#END_OF_TEXT". 1 when a file is missing, else 0.
int copy_text_block(std::FILE* target, std::FILE* source);
// " ╬bDer Nachweis kann nicht geführt werden ==>╬r" as a block, then source's lines as a second
// block when a source is given. 1 without target.
int write_not_verifiable(std::FILE* target, std::FILE* source);

// ---- «» texts ----

// Reads one «text» (at most 100 characters, buffer of at least 101 bytes) after blanks. 0 when
// one was read, else 1.
int read_guillemet_text(std::FILE* file, char* buffer);
// Writes "«text»" and a line feed. 0, or 1 on a write error or a missing argument.
int write_guillemet_text(std::FILE* file, const char* text);

// ---- message boxes ----

// A one-line message box.
void message_box(const char* text);
int read_error_box();  // "Lesefehler !!!", returns 101
int write_error_box(); // "Schreibfehler !!!", returns 102
int data_error_box();  // "Datenfehler !!!", returns 103

// ---- print-list header with the position ----

// Opens the file set with print_list_header_set_file ("w"; null when none is set or it does not
// open), writes "#NEWPAGE" unless no_new_page, the print-list flags and layout, "#CONTENTS" and
// " POS. number: title".
std::FILE* print_list_position_header(const char* name, const char* number, const char* title,
                                      int no_new_page);
void print_list_header_set_file(const char* path);

// ---- a picture over the whole sheet ----

// Fills the sheet (7, 42)..(width - 8, height - 8) with a light green, draws name + ".BMP" of
// the product data folder into (5, 40)..(width - 6, height - 6) when it exists, and writes the
// name in grey at the bottom right. A missing picture is reported once by the window layer.
void show_picture(const char* name, int a, int b);
