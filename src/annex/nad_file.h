// Annex files (NadFile): writer, reader, load by file number or name, the section search of the
// legacy texts and the one-time migration of the old annex list.
//
// File layout (code page 437, «» as 0xAE 0xAF):
//   "NAD/Version 1", a blank line, " %d «%s» %d" (flag id, name, national-rules flag), then the
//   blocks "#EC0", "#EC2", "#EC3", "#EC5", "#EC6", "#EC9", each searched from the start of the
//   file.
#pragma once

#include <cstdio>
#include <string>

#include "annex/nad_sections.h"

// Why an annex file was not taken: the file, the line (0 when the problem has none) and the
// problem, in code page 437.
struct NadReadError {
    std::string path; // on this machine
    std::string name; // in the environment's folder: "NAD/<name>.NAD" (DATA), "NADS/<n>.NAD" (DRAM)
    int line = 0;
    std::string what;
    // 1 when the file was read completely and only a value outside the design's range refused
    // it: the record then holds the whole file (an editor may open it for repair).
    int design_values_only = 0;
};

// Writes the whole annex file. 1 when every output succeeded.
int nad_file_write(std::FILE* file, const NationalAnnex* annex);
// Reads header and sections into annex; 1 when the header and all six sections were read to
// their last number, else 0 with the reason in error (when given). A section that is missing or
// stops at a malformed number (a damaged byte, a file cut short) makes the whole file unreadable;
// the record then holds what was read up to there and must not be used.
int nad_file_read(std::FILE* file, NationalAnnex* annex, NadReadError* error = nullptr);
// n > 0: the user file "NADS/<n>.NAD" under DRAM; n == 0: "NAD/<file_name>.NAD" under DATA.
// 1 when the annex was read completely and every value the design reads lies within its range;
// else 0 with the file and the reason in error (when given).
int nad_file_load(int n, const char* file_name, NationalAnnex* annex,
                  NadReadError* error = nullptr);
// nad_file_load keeps the result of the last complete read and takes it again for the same bytes
// read into the same record; this forgets it (program start).
void nad_file_forget_last_read();
// The path nad_file_load reads; empty when the folder variable is missing.
std::string nad_file_path(int n, const char* file_name);
// The same file named in its environment folder ("NADS/<n>.NAD", "NAD/<file_name>.NAD"): what a
// text handed out of the program names rather than the machine's folder.
std::string nad_file_name(int n, const char* file_name);

// Writes the active annex to path + "_EC2.NAD" (through a temporary file renamed over it); 0
// when it cannot be written completely, the old file then stays.
int nad_write_active_copy(const char* path);
// Writes annex to user file n, or deletes user file n when annex is null. The annex goes into a
// temporary file of the same folder, checked on every write and the close, and is renamed over
// the old file: on any failure the old file stays. An annex the loader would refuse
// (nad_check_design_values) is not written. 1 on success; else 0 with the reason in code page
// 437 in reason (when given): no DRAM, a value out of range, or the file that cannot be written
// and why.
int nad_user_file_save(int n, const NationalAnnex* annex, std::string* reason = nullptr);

// The one-time migration of DRAM/NADs-EC2.DEF into DRAM/NADS/1.NAD, 2.NAD, ...; the folder NADS
// marks it as done.
void Safeguard_Proper_Version();
// The conversion record of Safeguard_Proper_Version starts from zero again, and its notes on the
// user's annex folder (no DRAM, a folder NADS that cannot be made), said once per run, may be
// said again.
void nad_conversion_reset();

// The folder of an environment variable (DATA, DRAM, EXEC), or null when it is missing or empty.
const char* nad_env_folder(const char* variable);

// The range of a partial factor gamma_M, as the annex sheets let a user enter it. No design value
// lies above the characteristic one (1.0 in the accidental and fire situations), and the national
// annexes ask for 1.0 to about 1.5; 2.0 leaves room above them and still catches a slipped digit
// (1.3 become 13, 5.3 or 0.13), which would design every capacity with another factor. A factor
// of 0 or less would make a capacity infinite or negative.
inline constexpr double NAD_PARTIAL_FACTOR_LOW = 1.0;
inline constexpr double NAD_PARTIAL_FACTOR_HIGH = 2.0;

// The values the design reads or an annex print shows as partial factors, checked after every
// load: every gamma_M of the timber section and the gamma_M the design reads of the steel and
// aluminium sections within NAD_PARTIAL_FACTOR_LOW to _HIGH, k_mod in (0, 1.1], k_cr in (0, 1],
// switches within their codes. Returns the number of values out of range; reason (when given)
// describes the first. A load with such a value is refused with the file's line that holds it,
// never repaired with defaults: the engineer must see that the annex file is wrong.
int nad_check_design_values(const NationalAnnex* annex, std::string* reason);
