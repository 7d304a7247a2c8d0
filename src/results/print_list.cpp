// The two drivers of the position's print list "%s_%02d.zaz": the complete report and the list
// without results.
#include "results/print_list.h"
#include "materials/design_standard.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "annex/nad_list.h"
#include "annex/nad_record.h"
#include "design/check_texts.h"
#include "design/input_check.h"
#include "design/layout_errors.h"
#include "platform/base/zaz_layout.h"
#include "printlist/graphic_state.h"
#include "printlist/headings.h"
#include "printlist/paragraph.h"
#include "printlist/printlist_format.h"
#include "results/input_tables.h"
#include "results/remarks_text.h"
#include "results/run_input.h"
#include "results/system_presentation.h"
#include "results/verification_run.h"
#include "util/codepage.h"
#include "util/file_access.h"
#include "util/messages.h"
#include "util/program_state.h"

namespace {

constexpr int PRINT_LIST_FLAGS = 896;
constexpr int PRINT_LIST_LAYOUT = 4115;

void set_print_list_settings(std::FILE* file) {
    ZAZ_setFlags(file, PRINT_LIST_FLAGS);
    ZAZ_setLayout(file, PRINT_LIST_LAYOUT);
    plot_set_colour_mode(1);
}

void report_unwritable() {
    const std::string& reason = output_group_failure();
    if (reason.empty())
        message_box("Fehler", {"Die Druckliste kann nicht erzeugt werden!"});
    else
        message_box("Fehler", {"Die Druckliste kann nicht erzeugt werden!", reason});
}

void show_layout_error(const PrintListInput& li, int code) {
    message_box("Fehler", {layout_refusal_text(code, li.in.connection_type)});
}

// The list states the refusal in the box's words instead of standing empty or keeping an older
// result.
void write_refusal(const PrintListInput& li, std::FILE* file, int code) {
    if (li.title_line[0] != '\0') zaz_write_text_line(file, "%s", li.title_line);
    zaz_write_text_line(file, "%s",
                        "╬bDie Position kann nicht nachgewiesen werden:╬r"_cp437.c_str());
    // A reason longer than a line of the list (a product file's, which says what to enter) goes
    // on in the next lines, broken at a blank, so that no word of it is cut.
    const std::string reason = layout_refusal_text(code, li.in.connection_type);
    std::string_view rest = reason;
    while (rest.size() > static_cast<std::size_t>(ZAZ_LINE_LIMIT)) {
        std::size_t cut = rest.rfind(' ', ZAZ_LINE_LIMIT);
        if (cut == std::string_view::npos || cut == 0) cut = ZAZ_LINE_LIMIT;
        zaz_write_text_line(file, "%s", std::string(rest.substr(0, cut)).c_str());
        rest.remove_prefix(cut);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
    }
    zaz_write_text_line(file, "%s", std::string(rest).c_str());
}

void write_frame(const PrintListInput& li, std::FILE* file) {
    zaz_init_headings(3, 2, 1);
    std::fputs("#CONTENTS\n", file);
    std::fprintf(file, " %s", li.title_line);
    std::fputs(" \n", file);
}

void write_input_data(const PrintListInput& li, const RunInput& ri, std::FILE* file) {
    zaz_write_heading(file, 1, "Eingabedaten");
    // How the position was read (the page rules' replacements of stored values, sections a
    // hand-over file left out) stands before the input it concerns.
    for (const auto* lines : {&li.input_notes, &li.stored_replacements})
        for (const std::string& line : *lines)
            zaz_write_text_line(file, "%s", line.c_str());
    write_fastener_summary(ri, file);
    write_collar_beam_forces_table(ri, file);
    write_system_presentation(ri, file);
}

void write_code_heading(const DesignCode& dc, std::FILE* file) {
    if (dc.ec5)
        zaz_write_heading(file, 1, "Nachweise nach DIN EN 1995, %s", nad_display_name());
    else
        zaz_write_heading(file, 1, "Nachweise nach DIN 1052:2008");
}

} // namespace

void report_print_list_unwritable() {
    report_unwritable();
}

int write_print_list(const DesignCode& dc, int write, PositionLayout layout,
                     std::optional<VerificationResult>* verified) {
    if (!write) {
        const int code = layout(dc);
        zaz_close_bookmarks(nullptr);
        return code;
    }
    const PrintListInput li = make_print_list_input();
    std::FILE* file = zaz_open_print_list(li.path);
    if (!file) {
        report_unwritable();
        zaz_abandon_print_list(nullptr);
        set_print_list_settings(nullptr);
        const int code = write == PRINT_LIST_AFTER_LAYOUT ? 0 : layout(dc);
        // Nothing was written: no caller may show or hand over an old list as current.
        return code != 0 ? code : PRINT_LIST_NOT_WRITTEN;
    }
    set_print_list_settings(file);
    // The layout is a function of the input alone: a caller that has just run it with result 0
    // gets the same layout again, so it is not repeated.
    const int code = write == PRINT_LIST_AFTER_LAYOUT ? 0 : layout(dc);
    if (code != 0) {
        show_layout_error(li, code);
        // The list says why there is no verification, so that no older result stands in it.
        write_refusal(li, file, code);
        if (zaz_close_print_list(file) != 0) {
            report_unwritable();
            return PRINT_LIST_NOT_WRITTEN;
        }
        return code;
    }
    // Taken after the layout design, which may have sized the side members.
    const RunInput ri = make_run_input(dc);
    write_frame(li, file);
    const std::string& remarks = li.remarks;
    if (!remarks.empty() && remarks[0] != '\0') {
        zaz_printf(file, "%s", "╬HVorbemerkungen\n"_cp437.c_str());
        write_wrapped_text(file, remarks.c_str());
        zaz_end_paragraph(file);
    }
    write_input_data(li, ri, file);
    write_code_heading(dc, file);
    if (ri.in.connection_type == CONNECTION_ONE_SIDED_TONG) {
        zaz_write_text_line(file, "%s",
                            "╬bEinseitige Zangen, Achtung Biegung in Querrichtung wird "
                            "rechnerisch nicht berücksichtigt!"_cp437.c_str());
        zaz_write_text_line(
            file, "%s", "╬bDie Zangen sind in Querrichtung konstruktiv zu halten!"_cp437.c_str());
    }
    // The verification, which also gives the CheckSummary, with the list's run input: one run
    // input for the whole list.
    VerificationResult result = calculate_results(ri, file);
    if (verified) *verified = std::move(result);
    zaz_close_bookmarks(file);
    if (zaz_close_print_list(file) != 0) {
        report_unwritable();
        return PRINT_LIST_NOT_WRITTEN;
    }
    return 0;
}

int write_print_list_without_results(const DesignCode& dc, int write) {
    if (!write) return 0;
    const PrintListInput li = make_print_list_input();
    std::FILE* file = zaz_open_print_list(li.path);
    if (!file) {
        report_unwritable();
        zaz_abandon_print_list(nullptr);
        set_print_list_settings(nullptr);
        return 0;
    }
    set_print_list_settings(file);
    write_frame(li, file);
    write_input_data(li, make_run_input(dc), file);
    write_code_heading(dc, file);
    zaz_write_text_line(file, "%s",
                        "╬bKeine aktuellen Nachweisergebnisse vorhanden!"_cp437.c_str());
    // Close the bookmark groups the level-1 headings opened, as the full list does.
    zaz_close_bookmarks(file);
    if (zaz_close_print_list(file) != 0) report_unwritable();
    return 0;
}

int write_print_list(int write, PositionLayout layout,
                     std::optional<VerificationResult>* verified) {
    const PrintListInput li = make_print_list_input();
    if (write &&
        (check_product_data(li.in) != 0 ||
         (!li.stored_refusal.empty() && refuse_input("%s", li.stored_refusal.c_str()) != 0))) {
        // A fastener without its product line, or a stored value that refuses the position: the
        // list states why, as the pages do.
        std::FILE* file = zaz_open_print_list(li.path);
        if (!file) {
            report_unwritable();
            zaz_abandon_print_list(nullptr);
            return PRINT_LIST_NOT_WRITTEN;
        }
        set_print_list_settings(file);
        show_layout_error(li, CHECK_INPUT_REFUSED);
        write_refusal(li, file, CHECK_INPUT_REFUSED);
        if (zaz_close_print_list(file) != 0) {
            report_unwritable();
            return PRINT_LIST_NOT_WRITTEN;
        }
        return CHECK_INPUT_REFUSED;
    }
    return write_print_list(current_design_code(), write, layout, verified);
}
