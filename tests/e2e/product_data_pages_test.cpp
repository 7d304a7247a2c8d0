// A connector whose product file holds no line, and one whose product file holds a line the user
// added, through the whole interactive program: the fastener page, the layout, the utilisations
// and "Ende" with saving.
#include "core/scripted_user.h"
#include "e2e/stored_position_runs.h"

#include "materials/catalogues.h"
#include "materials/material_codes.h"
#include "support/program_run.h"
#include "support/ring_a1_position.h"
#include "support/temp_folder.h"
#include "util/codepage.h"
#include "util/program_state.h"

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace frametest;

namespace {

using ProductDataPages = Frame;

// The first text item of the shown page that holds part.
const ScrollViewItem* text_holding(const std::string& part) {
    return find_on_page([&](const ScrollViewItem& it) {
        return it.type == SV_TEXT && it.text.find(part) != std::string::npos;
    });
}

// The page's texts joined by blanks in their order: a wrapped text reads as one.
std::string page_words() {
    std::string words;
    const ScrollViewArea* a = shown_page();
    for (const ScrollViewItem* it = a ? a->first : nullptr; it; it = it->next)
        if (it->type == SV_TEXT) words += (words.empty() ? "" : " ") + it->text;
    return words;
}

const std::string EMPTY_A1 =
    "Produktdatei ec5_ringduebel_a1.dat im Ordner 9R-Trn74/DATA enthält kein Produkt für "
    "Ringdübel A1: die Werte dc hc he t r db_min db_max F des verwendeten Produkts aus ETA, "
    "Leistungserklärung oder Datenblatt als Zeile eintragen und die Anzahl in "
    "der zweiten Wertzeile erhöhen"_cp437;

// The EXEC folder the program reads for the rest of the test.
class ExecFolder {
public:
    explicit ExecFolder(const std::string& folder) {
        if (const char* old = std::getenv("EXEC")) previous_ = old, had_ = true;
        setenv("EXEC", folder.c_str(), 1);
    }
    ~ExecFolder() {
        if (had_)
            setenv("EXEC", previous_.c_str(), 1);
        else
            unsetenv("EXEC");
    }

private:
    std::string previous_;
    bool had_ = false;
};

} // namespace

// The shipped ring-connector file holds no line: the kind is greyed and stays chosen, every page
// that designs says which file is empty, and the list states the refusal; no connector of
// another diameter is designed or printed.
TEST_F(ProductDataPages, AConnectorOfAnEmptyProductFileIsRefusedWithItsFileOnEveryPage) {
    test_support::write_file(position.path("KB1_01.inp"), test_support::ring_a1_position(0));
    ConnectionInput& in = g_state.input;
    {
        ScriptedUser user;
        user.then([] { click_tab(2); });
        user.then([&] {
            const ScrollViewItem* kind = toggle_labelled("Ringdübel A1"_cp437);
            ASSERT_NE(kind, nullptr);
            EXPECT_FALSE(kind->enable && *kind->enable); // greyed
            EXPECT_EQ(fastener_page_state().kind, RING_A1);
            EXPECT_EQ(in.fastener_type, RING_A1);
            EXPECT_NE(page_words().find(EMPTY_A1), std::string::npos) << page_words();
            // The kind's row names its product file, the note says what that means.
            EXPECT_NE(text_holding("ec5_ringduebel_a1.dat"), nullptr);
            EXPECT_NE(
                page_words().find("Grau mit Dateiname: Produktdatei in 9R-Trn74/DATA ohne Zeile"),
                std::string::npos);
            click_tab(3);
        });
        user.then([] {
            EXPECT_NE(page_words().find(EMPTY_A1), std::string::npos) << page_words();
            click_tab(7);
        });
        user.then([] {
            EXPECT_NE(page_words().find(EMPTY_A1), std::string::npos) << page_words();
            EXPECT_EQ(text_holding("Gesamtnachweis"), nullptr);
            click_toolbar(CMD_END);
            answer_end_dialog(true);
        });
        EXPECT_EQ(run_program(), EXIT_NORMAL_END);
        EXPECT_EQ(user.steps_left(), 0u);
    }
    EXPECT_EQ(in.fastener_type, RING_A1);
    const std::string list = read_all(position.path("KB1_01.zaz"));
    EXPECT_NE(list.find("Die Position kann nicht nachgewiesen werden:"), std::string::npos);
    // Longer than a line of the list (255 characters): in two lines, broken at a blank.
    ASSERT_GT(EMPTY_A1.size(), 255u);
    const std::size_t cut = EMPTY_A1.rfind(' ', 255);
    const std::size_t first = list.find(" " + EMPTY_A1.substr(0, cut) + "\n");
    EXPECT_NE(first, std::string::npos) << list;
    EXPECT_NE(list.find(" " + EMPTY_A1.substr(cut + 1) + "\n", first), std::string::npos) << list;
    EXPECT_EQ(list.find("Typ A1 dc"), std::string::npos);
}

// The user added the line of a ring connector d_c 65 (docs/product-data.md): the kind is offered
// with that diameter, the pages design it, and "Ende" writes the batch run's print list.
TEST_F(ProductDataPages, AConnectorOfAUserAddedLineIsDesignedAsInTheBatchRun) {
    test_support::TempFolder environment;
    const std::filesystem::path exec =
        test_support::exec_with_a1_lines(environment, test_support::USER_A1_LINE, 1);
    ExecFolder use(exec.string());
    catalogues_reset_for_tests(); // the start reads the product files of this EXEC folder
    const std::string input = test_support::ring_a1_position(0);
    test_support::write_file(position.path("KB1_01.inp"), input);
    ConnectionInput& in = g_state.input;
    {
        ScriptedUser user;
        user.then([] { click_tab(2); });
        user.then([&] {
            const ScrollViewItem* kind = toggle_labelled("Ringdübel A1"_cp437);
            ASSERT_NE(kind, nullptr);
            EXPECT_TRUE(!kind->enable || *kind->enable);
            EXPECT_NE(toggle_labelled("65 mm"), nullptr);
            EXPECT_DOUBLE_EQ(in.fastener_d, 65.0);
            EXPECT_EQ(text_holding("Produktdatei ec5_ringduebel_a1.dat"), nullptr);
            click_tab(3);
        });
        user.then([] { click_tab(7); });
        user.then([] {
            EXPECT_NE(text_holding("Gesamtnachweis"), nullptr);
            click_toolbar(CMD_END);
            answer_end_dialog(true);
        });
        EXPECT_EQ(run_program(), EXIT_NORMAL_END);
        EXPECT_EQ(user.steps_left(), 0u);
    }
    const std::string list = read_all(position.path("KB1_01.zaz"));
    EXPECT_NE(list.find(" Ringd\x81"
                        "bel Typ A1 dc 65"),
              std::string::npos);

    // The batch run of the same files with the same product data.
    test_support::TempFolder batch;
    test_support::write_file(batch.path / "KB1_01.inp", input);
    test_support::write_file(batch.path / "KB1_01.x", "#CALL\nStatik 0\n#EUROCODE\n\xAE"
                                                      "Deutschland\xAF\n");
    const test_support::Outcome r =
        test_support::run(batch, {"KB1", "0", "1", "0"}, {}, exec.string());
    EXPECT_EQ(r.exit_code, 1) << r.err;
    // The input made above stores no bolt for the connector: the batch run names the bolt it
    // takes, which the save stored.
    EXPECT_EQ(without_replacements(read_all(batch.path / "KB1_01.zaz")), list);
}

// The user's A1 line with F written 97.5 in place of 975 mm²: the pages that design and the print
// list refuse the position with the file, its line and the value, as the batch run does.
TEST_F(ProductDataPages, AConnectorLineWithAnImplausibleValueIsRefusedOnEveryPage) {
    test_support::TempFolder environment;
    int first_added = 0;
    const std::filesystem::path exec = test_support::exec_with_a1_lines(
        environment, "# Ringduebel A1 dc 65, F verschrieben\n65 30 15 5 0 12 24 97.5\n", 1,
        &first_added);
    ExecFolder use(exec.string());
    catalogues_reset_for_tests(); // the start reads the product files of this EXEC folder
    test_support::write_file(position.path("KB1_01.inp"), test_support::ring_a1_position(0));
    // (The list writes the square of mm² as its own mark-up.)
    const std::string reason = "Produktdatei ec5_ringduebel_a1.dat, Zeile " +
                               std::to_string(first_added + 1) +
                               " (Produkt Nr. 1): Fehlfläche F = 97.5 mm"_cp437.c_str();
    {
        ScriptedUser user;
        user.then([] { click_tab(3); });
        user.then([&] {
            EXPECT_NE(page_words().find(reason), std::string::npos) << page_words();
            click_tab(7);
        });
        user.then([&] {
            EXPECT_NE(page_words().find(reason), std::string::npos) << page_words();
            EXPECT_EQ(text_holding("Gesamtnachweis"), nullptr);
            click_toolbar(CMD_END);
            answer_end_dialog(true);
        });
        EXPECT_EQ(run_program(), EXIT_NORMAL_END);
        EXPECT_EQ(user.steps_left(), 0u);
    }
    const std::string list = read_all(position.path("KB1_01.zaz"));
    EXPECT_NE(list.find("Die Position kann nicht nachgewiesen werden:"), std::string::npos);
    EXPECT_NE(list.find(reason), std::string::npos);
    EXPECT_EQ(list.find("Typ A1 dc"), std::string::npos);
}
