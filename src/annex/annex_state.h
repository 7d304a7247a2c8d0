// The state the annex library keeps between calls, and its one reset.
//
// | file            | state                                    | why it lives past a call      |
// | --------------- | ---------------------------------------- | ----------------------------- |
// | nad_record      | the annex in force, active sections,     | every calculation reads its   |
// |                 | load failures reported                   | factors from it               |
// | nad_list        | the annexes on offer, the chosen one     | chosen once, used by each run |
// | nad_rules       | the application rules and the selection  | scanned once from the files   |
// | nad_legacy      | the old single-file list                 | read once                     |
// | nad_ec5_print   | the groups chosen for the timber print   | set before the print          |
// | nad_part_counts | the edition switches                     | set by the editor             |
// | nad_ec2         | the German annex's concrete defaults     | read once from DATA           |
// | nad_file        | the record old lists are converted with  | entries inherit load factors  |
// | nad_file        | the notes said on the user's folder      | each is said once per run     |
// | nad_file        | the last file read whole: its bytes and  | the same annex named twice in |
// |                 | the record before and after (a cache)    | one run is parsed once        |
//
// Not reset: the display switches of the concrete and steel prints (written whole before each
// use) and the returned texts (designations, literature, the display name).
#pragma once

// Everything listed above as at program start (no annex loaded, no file read yet).
void annex_state_reset();
