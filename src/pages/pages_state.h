// State of the input pages that lives past a call, and its one reset.
//
// clang-format off
// | file                       | state                                  | why it lives past a call                         |
// | -------------------------- | -------------------------------------- | ------------------------------------------------ |
// | fastener_page.cpp          | g_page                                 | fields point at its choices and texts            |
// | system_page.cpp            | g_page, g_fields                       | fields point at the switches; shown dimensions   |
// | forces_page_state.cpp      | requests, colours, k_mods, enable words| button requests run at the next build            |
// | forces_pictures.cpp        | colouring of the built pictures        | pictures are built once, coloured on first use   |
// | forces_handover_form.cpp   | toggles, enable word, shown classes    | fields and buttons point at them                 |
// | forces_table_form.cpp      | moment and k_mod enable words          | fields point at them                             |
// | layout_page.cpp            | switches, colours, preview box         | fields point at them                             |
// | print_settings.cpp         | working copy, sheet place              | edited until confirm; sheet opens where left     |
// | remarks_sheet.cpp          | sheet place, colours                   | sheet opens where the user left it               |
// | text_import_sheet.cpp      | file name, sheet place                 | offered again at the next import                 |
// | model_import_dialog.cpp    | import work and options, enable flags  | the dialog runs over several sheets              |
// | model_import_loadpick.cpp  | installed pick source                  | replaces the picking tool                        |
// | verification_cache.cpp     | page 7's kept verification, stop mark  | every build shows it; a stopped build is redone  |
// | page_work.cpp              | progress timing, lines shown           | tests shorten the timing and count the lines     |
// | page_position.cpp          | the user's entered values, what is said| the position is derived from them at every build |
// | page_notes.cpp             | what each page says of its position    | shown on every build until the next derivation   |
// clang-format on
//
// Deliberately not reset: constant tables built once (pictures' shapes, list texts, explanation
// texts), the returned-text buffer of the washer label, the picking tool object itself (it holds
// no case data), and colour indices looked up once in static locals (print settings bands,
// preview symbols, utilisation bar): the palette is fixed, so the same colours give the same
// indices on every screen.
#pragma once

// Every page's state back to program start.
void pages_state_reset();

// The parts pages_state_reset calls, one per page file that keeps state.
void forces_page_state_reset();
void forces_handover_form_state_reset();
void forces_table_form_state_reset();
void layout_page_state_reset();
void model_import_dialog_state_reset();
