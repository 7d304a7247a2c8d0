#include "util/textfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// An in-memory file with the given content.
struct MemFile {
    explicit MemFile(const std::string& content) {
        file = std::tmpfile();
        std::fwrite(content.data(), 1, content.size(), file);
        std::rewind(file);
    }
    ~MemFile() { std::fclose(file); }
    std::string rest() {
        std::string out;
        int c;
        while ((c = std::fgetc(file)) != EOF)
            out += static_cast<char>(c);
        return out;
    }
    std::FILE* file;
};

TEST(FindSectionLine, MatchesOnlyWholeKeywordAtLineStart) {
    MemFile f("#LOAD\nx #LOADS\n#LOADS und mehr\nnext\n");
    EXPECT_EQ(find_section_line(f.file, "#LOADS", 1), 1);
    EXPECT_EQ(f.rest(), "next\n");
    MemFile g("#LOAD\n  #LOADS\n");
    EXPECT_EQ(find_section_line(g.file, "#LOADS", 1), 0);
}

TEST(FindSectionLine, CrLfLines) {
    MemFile f("#CALL\r\n#SYSTEM\r\n1 2\r\n");
    EXPECT_EQ(find_section_line(f.file, "#SYSTEM", 1), 1);
    EXPECT_EQ(f.rest(), "1 2\r\n");
}

TEST(FindKeywordLine, NumberBehindKeyword) {
    MemFile f("RESULTS 5\nMULTICUT 2\nafter\n");
    int n = 0;
    EXPECT_EQ(find_keyword_line("MULTICUT", f.file, &n), 1);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(f.rest(), "after\n");
    EXPECT_EQ(find_keyword_line("CUT", f.file, nullptr), 0); // only at a line's beginning
}

TEST(FindKeywordLine, LongLinesAreTestedPieceByPiece) {
    std::string line(510, 'a');
    MemFile f(line + "KEY 7\nz\n");
    int n = 0;
    EXPECT_EQ(find_keyword_line("KEY", f.file, &n), 1);
    EXPECT_EQ(n, 7);
}

// The search as the reader first did it: each part of a line of at most 510 bytes read whole
// and compared. find_keyword_line finds the same line, leaves the file at the same place and reads
// the same number, whatever the lines look like.
TEST(FindKeywordLine, FindsWhatReadingEveryPartWholeFinds) {
    const auto reference = [](const char* keyword, std::FILE* file, int* number) {
        std::rewind(file);
        const std::size_t len = std::strlen(keyword);
        while (true) {
            std::string part;
            bool line_done = false;
            int c = 0;
            while (part.size() < 510 && (c = std::fgetc(file)) != EOF) {
                if (c == '\n') {
                    line_done = true;
                    break;
                }
                part += static_cast<char>(c);
            }
            if (c == EOF) {
                line_done = true;
                if (part.empty()) return 0;
            }
            if (!part.empty() && part.back() == '\r' && line_done) part.pop_back();
            if (part.compare(0, len, keyword) == 0 && part.size() >= len) {
                if (!line_done)
                    while ((c = std::fgetc(file)) != EOF && c != '\n') {
                    }
                if (number) {
                    char* end = nullptr;
                    const long value = std::strtol(part.c_str() + len, &end, 10);
                    if (end != part.c_str() + len) *number = static_cast<int>(value);
                }
                return 1;
            }
        }
    };
    const std::string a510(510, 'a'), k509 = "K" + std::string(509, 'k');
    const std::string texts[] = {
        "KEY 3\n",
        "x\nKEY 4",
        "\n\n\r\nKEY 5\r\nKEY 6\n",
        "KEX 1\nKE\nK\nKEY\n",
        a510 + "KEY 7\n",
        a510 + "\nKEY 8\n",
        a510 + "a\nKEY 9\n",
        a510 + a510 + "KEY 10\nKEY 11\n",
        k509 + "KEY 12\n",
        "K" + a510 + "\nKEY 13",
        a510,
        "",
        "KEY",
        "KEY\r",
        "KEY 14\r",
        "aaa\nbbb\nccc",
    };
    for (const char* keyword : {"KEY", "K", "", "KEY 1", "Z"}) {
        for (const std::string& text : texts) {
            MemFile expected_file(text), got_file(text);
            int expected_number = -1, got_number = -1;
            EXPECT_EQ(reference(keyword, expected_file.file, &expected_number),
                      find_keyword_line(keyword, got_file.file, &got_number))
                << keyword << " in " << text.substr(0, 40);
            EXPECT_EQ(expected_number, got_number) << keyword << " in " << text.substr(0, 40);
            EXPECT_EQ(expected_file.rest(), got_file.rest())
                << keyword << " in " << text.substr(0, 40);
        }
    }
}

// The one-pass search stands where find_keyword_line stands for each keyword: the first line, a
// later piece of a long line that begins with another keyword, a keyword on no line.
TEST(FindKeywordLines, EachKeywordWhereTheSearchFromTheStartFindsIt) {
    const std::string text = std::string(510, 'a') + "#B 1\n" + "#A" + std::string(508, 'x') +
                             "#C\nrest\n#B 2\n#A\nend";
    const char* const keys[] = {"#A", "#B", "#C", "#D"};
    long positions[4];
    MemFile f(text);
    find_keyword_lines(f.file, keys, 4, positions);
    for (int k = 0; k < 4; ++k) {
        MemFile g(text);
        const long expected = find_keyword_line(keys[k], g.file, nullptr) ? std::ftell(g.file) : -1;
        EXPECT_EQ(positions[k], expected) << keys[k];
    }
    EXPECT_GT(positions[2], positions[1]);
    EXPECT_EQ(positions[3], -1);
}

TEST(ReadGuillemetField, SkipsWhiteSpace) {
    MemFile f("  \xAE"
              "Deutschland\xAF rest");
    char buffer[100];
    EXPECT_EQ(read_guillemet_field(f.file, buffer), 11);
    EXPECT_STREQ(buffer, "Deutschland");
    MemFile g("  x");
    EXPECT_EQ(read_guillemet_field(g.file, buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(ReadGuillemetField, OverlongTextIsCutAndSkipped) {
    MemFile f("\xAE" + std::string(150, 'b') +
              "\xAF\xAE"
              "next\xAF");
    char buffer[100];
    EXPECT_EQ(read_guillemet_field(f.file, buffer), 99);
    EXPECT_EQ(read_guillemet_field(f.file, buffer), 4);
    EXPECT_STREQ(buffer, "next");
}

TEST(ReadGuillemetLong, LimitsAndErrors) {
    char buffer[256];
    MemFile f("\n\t\xAE" + std::string(300, 'c') + "\xAF");
    EXPECT_EQ(read_guillemet_long(f.file, buffer), 255);
    MemFile g(" x");
    EXPECT_EQ(read_guillemet_long(g.file, buffer), -1);
    MemFile h("\xAE"
              "abc"); // unterminated: up to the end of the file
    EXPECT_EQ(read_guillemet_long(h.file, buffer), 3);
}

TEST(ReadDelimitedText, Cases) {
    char buffer[5];
    MemFile f(" [abcdefg] x");
    EXPECT_EQ(read_delimited_text(f.file, buffer, 5, '[', ']'), 4);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(skip_white_space(f.file), 'x');
    EXPECT_EQ(read_delimited_text(nullptr, buffer, 5, '[', ']'), -1);
    EXPECT_EQ(read_delimited_text(f.file, buffer, 0, '[', ']'), -1);
}

TEST(ReadLine, BoundedAndCrLf) {
    MemFile f("abcdef\r\nxy\n");
    char buffer[4];
    EXPECT_EQ(read_line_bounded(f.file, buffer, 4), 8);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_NE(read_line_no_newline(buffer, 4, f.file), nullptr);
    EXPECT_STREQ(buffer, "xy");
    EXPECT_EQ(read_line_no_newline(buffer, 4, f.file), nullptr);
}

TEST(WriteGuillemet, WritesDelimiters) {
    MemFile f("");
    EXPECT_EQ(write_guillemet(f.file, "Standard"), 0);
    EXPECT_EQ(write_guillemet(f.file, nullptr), 0);
    EXPECT_EQ(write_guillemet(nullptr, "x"), 1);
    std::rewind(f.file);
    EXPECT_EQ(f.rest(), "\xAEStandard\xAF\xAE\xAF");
}

} // namespace
