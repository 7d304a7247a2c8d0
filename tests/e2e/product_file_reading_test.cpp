// When the product files are read: a batch run reads the file of its position's fastener kind
// when it first needs it, with the messages and refusals every file gave when all were read at
// the start, and none of the others; the interactive program reads all of them before its window
// opens and lists their problems among the start's messages.
#include "core/frame_fixture.h"

#include "materials/catalogues.h"
#include "support/program_run.h"
#include "support/ring_a1_position.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using test_support::exec_with_a1_lines;
using test_support::Outcome;
using test_support::read_file;
using test_support::ring_a1_position;
using test_support::run;
using test_support::TempFolder;
using test_support::USER_A1_LINE;
using test_support::write_file;

namespace {

// Every product file of the EXEC copy but `keep` starts with a version that is no number: read,
// each would report "Katalog FILE, Zeile N: Wert nicht lesbar, Katalog unvollständig".
void break_product_files(const fs::path& exec, const std::string& keep) {
    for (const auto& entry : fs::directory_iterator(exec / "9R-Trn74" / "DATA")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".dat" || name == keep) continue;
        write_file(entry.path(), "x\n" + read_file(entry.path()));
    }
}

std::string catalogue_messages(const Outcome& r) {
    std::string lines;
    for (std::size_t at = r.err.find("Katalog "); at != std::string::npos;
         at = r.err.find("Katalog ", at + 1))
        lines += r.err.substr(at, r.err.find('\n', at) - at) + "\n";
    return lines;
}

} // namespace

TEST(ProductFileReading, ABatchRunReadsOnlyTheFileOfItsFastener) {
    const std::string example = std::string(TRN74_DATA) + "/example/";
    struct Case {
        const char* what;
        std::string input;          // the position's input file
        const char* a1_lines;       // lines added to the A1 file (null: the file is removed)
        std::string messages;       // the product files' messages on standard error
        std::string result_begins;  // the hand-over file's result (a utilisation unless -1.0)
    };
    const Case cases[] = {
        {"bolts: no product file", read_file(example + "KB1_01.inp"), "", "",
         "#AUSNUTZUNG\n 0.600911\n"},
        {"ring connector: its file, broken line and all", ring_a1_position(1),
         "# vergessen\n80 30 15 6 0 12 24\n",
         // The comment lines and the version come before the broken line.
         "Katalog ec5_ringduebel_a1.dat, Zeile LINE: die Zeile hat 7 statt mindestens 8 Werte; "
         "Zeile übergangen\n",
         "#AUSNUTZUNG\n "},
        {"ring connector without its file", ring_a1_position(0), nullptr, "",
         "#AUSNUTZUNG\n -1.0\n Produktdatei ec5_ringduebel_a1.dat fehlt im Ordner "
         "9R-Trn74/DATA\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        int first_added = 0;
        const fs::path exec = exec_with_a1_lines(
            folder, std::string(c.a1_lines ? c.a1_lines : "") + USER_A1_LINE,
            c.a1_lines && *c.a1_lines ? 2 : 1, &first_added);
        break_product_files(exec, "ec5_ringduebel_a1.dat");
        if (!c.a1_lines) fs::remove(exec / "9R-Trn74" / "DATA" / "ec5_ringduebel_a1.dat");
        write_file(folder.path / "KB1_01.inp", c.input);
        fs::copy_file(example + "KB1_01.x", folder.path / "KB1_01.x");
        const Outcome r = run(folder, {"KB1", "0", "1", "0"}, {}, exec.string());
        EXPECT_EQ(r.exit_code, 1);
        std::string messages = c.messages;
        if (const std::size_t at = messages.find("LINE"); at != std::string::npos)
            messages.replace(at, 4, std::to_string(first_added + 1));
        EXPECT_EQ(messages, catalogue_messages(r)) << r.err; // standard error speaks UTF-8
        const std::string result = read_file(folder.path / "KB1_01.x");
        EXPECT_EQ(result.rfind(c.result_begins, 0), 0u) << result;
        EXPECT_EQ(result.find("-1.0") != std::string::npos,
                  c.result_begins.find("-1.0") != std::string::npos)
            << result;
    }
}

namespace {

using ProductFilesAtTheStart = frametest::Frame;

} // namespace

TEST_F(ProductFilesAtTheStart, TheInteractiveProgramReportsEveryBrokenFile) {
    msg_set_output_mode(MSG_OUT_ENVIRONMENT); // as in the program (the test tree collects)
    // The files of the environment this start sees, nothing read yet.
    catalogues_reset_for_tests();
    const fs::path data = fs::path(std::getenv("EXEC")) / "9R-Trn74" / "DATA";
    fs::create_directories(data);
    write_file(data / "ec5_schduebel_c11.dat", "# C11\nx\n0\n");
    win_script_idle(1);
    EXPECT_EQ(run_program(), EXIT_ABANDONED);
    const std::string boxes = frametest::message_boxes();
    EXPECT_NE(boxes.find("Hinweis: Katalog ec5_schduebel_c11.dat, Zeile 2: Wert nicht lesbar, "
                         "Katalog unvollst\x84ndig"),
              std::string::npos)
        << boxes;
}
