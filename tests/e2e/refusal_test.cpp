// Whole-program runs on positions that cannot be designed: the hand-over file gets the error
// form with the reason, and the print list states it instead of a result.
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "util/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

using test_support::read_file;
using test_support::TempFolder;
using test_support::write_file;

namespace {

// The shipped example in folder, with a copy of the shipped DATA tree under folder/DATA.
std::filesystem::path example_with_own_data(const TempFolder& folder) {
    for (const char* name : {"KB1_01.inp", "KB1_01.x", "KB1_01.txt"})
        std::filesystem::copy_file(std::string(TRN74_DATA) + "/example/" + name,
                                   folder.path / name);
    const std::filesystem::path data = folder.path / "DATA";
    std::filesystem::copy(std::string(TRN74_DATA) + "/DATA", data,
                          std::filesystem::copy_options::recursive);
    return data;
}

std::string run_example(const TempFolder& folder, const std::filesystem::path& data) {
    test_support::run_program(TRN74_EXE, TRN74_DATA, folder, {"KB1", "0", "1", "0"}, {},
                              data.string());
    return read_file(folder.path / "KB1_01.x");
}

} // namespace

// One changed byte in the annex file ("1.300000" -> "1.=00000" for gamma_M of joints) used to
// be read as 1.0 with no message.
TEST(ProgramRefusal, ADamagedAnnexFileEndsTheExampleWithTheFileAndLine) {
    TempFolder folder;
    const std::filesystem::path data = example_with_own_data(folder);
    const std::filesystem::path annex = data / "NAD" / "Deutschland.NAD";
    std::string text = read_file(annex);
    const std::size_t joints = text.find("1.300000 1.250000 1.000000"); // third of line 214
    ASSERT_EQ(text.compare(joints, 8, "1.300000"), 0);
    text[joints + 2] = '=';
    write_file(annex, text);
    // The annex is named in its folder of the environment, not in the machine's folders: the
    // text leaves the machine with the hand-over file and the print list.
    const std::string expected = "Nationaler Anhang \xAE"
                                 "Deutschland\xAF konnte nicht geladen werden: Datei "
                                 "NAD/Deutschland.NAD, Zeile 214: Abschnitt #EC5 "
                                 "unvollst\x84ndig oder fehlerhaft";
    EXPECT_EQ(run_example(folder, data), "#AUSNUTZUNG\n -1.0\n " + expected + "\n");
    const std::string list = read_file(folder.path / "KB1_01.zaz");
    EXPECT_NE(list.find(expected), std::string::npos) << list;
    EXPECT_EQ(list.find("Ausnutzung"), std::string::npos) << list;
}

// A partial factor of the annex outside what its sheet lets a user enter, 1,0 to 2,0: gamma_M of
// punched metal plates -1.25 was taken as it stood, gamma_M of connections 5.0 designed the
// example with capacities divided by 5.0.
TEST(ProgramRefusal, AnAnnexPartialFactorOutOfRangeEndsTheExampleWithTheFileLineAndFactor) {
    const struct {
        std::size_t column; // of the value in line 214: mdf, softboard, joints, punched plates
        const char* value;
        const char* said;
    } cases[] = {
        {3, "-1.250000", "EC5 gamma_M Nagelplatten = -1.25"},
        {2, "5.000000", "EC5 gamma_M Verbindungen = 5"},
        {2, "0.000000", "EC5 gamma_M Verbindungen = 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        TempFolder folder;
        const std::filesystem::path data = example_with_own_data(folder);
        const std::filesystem::path annex = data / "NAD" / "Deutschland.NAD";
        std::string text = read_file(annex);
        const std::string line = "\n 1.300000 1.300000 1.300000 1.250000 1.000000\n";
        const std::size_t at = text.find(line); // line 214
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(std::count(text.begin(), text.begin() + at + 1, '\n'), 213);
        const std::size_t value = at + 2 + 9 * c.column;
        text.replace(value, 8, c.value);
        write_file(annex, text);
        const std::string expected = "Nationaler Anhang \xAE"
                                     "Deutschland\xAF konnte nicht geladen werden: Datei "
                                     "NAD/Deutschland.NAD, Zeile 214: " +
                                     std::string(c.said) +
                                     " liegt au\xE1"
                                     "erhalb des Bereichs von 1,0 bis 2,0";
        EXPECT_EQ(run_example(folder, data), "#AUSNUTZUNG\n -1.0\n " + expected + "\n");
        const std::string list = read_file(folder.path / "KB1_01.zaz");
        EXPECT_NE(list.find(expected), std::string::npos) << list;
        EXPECT_EQ(list.find("Ausnutzung"), std::string::npos) << list;
    }
}

TEST(ProgramRefusal, AMissingAnnexFileEndsTheExampleWithAnError) {
    TempFolder folder;
    const std::filesystem::path data = example_with_own_data(folder);
    std::filesystem::remove(data / "NAD" / "Deutschland.NAD");
    const std::string result = run_example(folder, data);
    EXPECT_EQ(result, "#AUSNUTZUNG\n -1.0\n Nationaler Anhang \xAE"
                      "Deutschland\xAF konnte nicht geladen werden: Datei NAD/Deutschland.NAD: "
                      "fehlt oder ist nicht lesbar\n");
    EXPECT_EQ(read_file(folder.path / "KB1_01.zaz").find(folder.path.string()), std::string::npos);
}

// Four bolt columns on the example's rafter of 20 cm: the layout refuses the position. The print
// list named the reason after either design code; the hand-over file said "unbekannter Fehler"
// after DIN 1052:2008, where the calculation's check texts have none for the layout's code.
TEST(ProgramRefusal, ALayoutRefusalReachesTheCallingProgramInThePrintListsWords) {
    const std::string words = "Sparren nicht hoch genug => Verbindungsmittel k\x94nnen nicht "
                              "untergebracht werden";
    for (const bool annex : {true, false}) {
        SCOPED_TRACE(annex ? "DIN EN 1995" : "DIN 1052:2008");
        TempFolder folder;
        const std::filesystem::path data = example_with_own_data(folder);
        // Value 151 of the line of counts: the bolts' "Anzahl der Spalten am Sparren", 2 -> 4.
        std::string input = read_file(folder.path / "KB1_01.inp");
        std::size_t line = 0;
        for (std::size_t end; (end = input.find('\n', line)) != std::string::npos; line = end + 1)
            if (end - line > 300) break;
        std::size_t at = line;
        for (int value = 0; value <= 151; ++value) {
            at = input.find_first_not_of(' ', at);
            if (value < 151) at = input.find(' ', at);
        }
        ASSERT_EQ(input.compare(at, 2, "2 "), 0);
        input[at] = '4';
        write_file(folder.path / "KB1_01.inp", input);
        if (!annex) {
            // Without "#EUROCODE" the hand-over file designs after DIN 1052:2008.
            std::string request = read_file(folder.path / "KB1_01.x");
            const std::size_t eurocode = request.find("#EUROCODE");
            ASSERT_NE(eurocode, std::string::npos);
            write_file(folder.path / "KB1_01.x", request.substr(0, eurocode));
        }
        EXPECT_EQ(run_example(folder, data), "#AUSNUTZUNG\n -1.0\n " + words + "\n");
        const std::string list = read_file(folder.path / "KB1_01.zaz");
        EXPECT_NE(list.find(words), std::string::npos) << list;
    }
}

// One damaged number in the shipped example's files, each still a number the readers take: the
// position is refused before the layout, naming the field, the value and what is allowed.
TEST(ProgramRefusal, AStoredValueNoPageOffersIsRefusedWithItsField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected; // UTF-8
    };
    const Case cases[] = {
        // The bolts' steel grade (record 19) of the input file.
        {"KB1_01.inp", " 0 0 1 0 23   0\n", " 0 0 1 0 99   0\n",
         "Stahlgüte der Bolzen/Gewindestange 99 (zulässig: 22 bis 27 (FK 3.6 bis FK 8.8) oder 29 "
         "bis 31 (S235 (1052) bis S355 (1052)))"},
        // The bolt's diameter (record 21): M13 is no bolt of the list.
        {"KB1_01.inp", " 12.0 400.0 12.0 160.0", " 12.0 400.0 13.0 160.0",
         "Durchmesser d 13 mm (zulässig: 6, 8, 10, 12, 16, 20, 24, 30 mm, passend zur "
         "Durchmessernummer 3)"},
        // The fitted-bolt switch (record 19) holding 2.
        {"KB1_01.inp", " 1 3 0 0   0 0 0 ", " 1 3 0 0   0 2 0 ",
         "als Passbolzen 2 (zulässig: 0 (aus) oder 1 (ein))"},
        // The connection angle of the hand-over file.
        {"KB1_01.x", "\n0 45\n", "\n0 95\n", "Anschlusswinkel 95 (zulässig: 10 bis 90 Grad)"},
        // The collar beam's grade of the hand-over file.
        {"KB1_01.x", "\n0 5 22 12\n", "\n0 50 22 12\n",
         "Festigkeitsklasse Sparren/Kehlbalken 50 (zulässig: 0 bis "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        TempFolder folder;
        const std::filesystem::path data = example_with_own_data(folder);
        std::string text = read_file(folder.path / c.file);
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        write_file(folder.path / c.file, text);
        const std::string result = run_example(folder, data);
        const std::string expected =
            "#AUSNUTZUNG\n -1.0\n " +
            cp437::from_utf8(std::string("Ungültiger Wert in der Position: ") + c.expected);
        EXPECT_EQ(result.compare(0, expected.size(), expected), 0) << result;
    }
}
