#include "qellib/qelparam.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "file_helpers.h"

using qeltest::contents_of;
using qeltest::file_with;
using qeltest::quoted;

namespace {

struct RecordGuard {
    ParamRecord record;
    RecordGuard() { qxp_param_init(&record); }
    ~RecordGuard() { qxp_param_free(&record); }
};

struct HeaderGuard {
    QxpObjectHeader header;
    HeaderGuard() { qxp_header_clear(&header); }
    ~HeaderGuard() { qxp_header_free_texts(&header); }
};

TEST(QxpHeader, WritesOneLineAndReadsItBack) {
    HeaderGuard h;
    ASSERT_EQ(qxp_header_set(3, 12, 0, "abc", &h.header), 1);
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(qxp_header_write(f, &h.header), 1);
    EXPECT_EQ(contents_of(f), "0x3 12 " + quoted("abc") + " 0 0\n");

    HeaderGuard back;
    std::rewind(f);
    ASSERT_EQ(qxp_header_read(f, &back.header), 1);
    EXPECT_EQ(back.header.type, 3);
    EXPECT_EQ(back.header.id, 12);
    EXPECT_EQ(back.header.flags, 0);
    EXPECT_STREQ(back.header.name, "abc");
    EXPECT_EQ(back.header.comment, nullptr);
    std::fclose(f);
}

TEST(QxpHeader, CommentRoundTripsAsTextBlockFollowedByEoc) {
    HeaderGuard h;
    ASSERT_EQ(qxp_header_set(0x1F, -4, 7, "n", &h.header), 1);
    qxp_header_set_comment(strdup("line one\nline two"), &h.header);
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(qxp_header_write(f, &h.header), 1);
    std::fputs("next\n", f);
    EXPECT_EQ(contents_of(f), "0x1f -4 " + quoted("n") + " 7 1\nTXB17\n" +
                                  quoted("line one\x01line two") + "\n#EOC\nnext\n");
    HeaderGuard back;
    std::rewind(f);
    ASSERT_EQ(qxp_header_read(f, &back.header), 1);
    EXPECT_EQ(back.header.type, 0x1F);
    EXPECT_EQ(back.header.flags, 7);
    EXPECT_STREQ(back.header.comment, "line one\nline two");
    char rest[16];
    ASSERT_NE(std::fgets(rest, sizeof rest, f), nullptr);
    EXPECT_STREQ(rest, "next\n"); // the reader stands behind "#EOC"
    std::fclose(f);
}

// The type is read in its writer's form "0x%x" or as a decimal whole number; ID, flags and comment
// mark are decimal, as written: "%i" would read "010" as 8 and "0x10" as 16, and a flag "1.5"
// would be cut to 1.
TEST(QxpHeader, ReadsItsNumbersInTheFormsTheyAreWritten) {
    struct Case {
        std::string bytes;
        int ok, type, id, flags;
        const char* name;
    };
    const std::string long_name(300, 'x');
    const Case cases[] = {
        {"0x3 12 " + quoted("abc") + "\n", 1, 3, 12, 0, "abc"}, // nothing behind the name
        {"0xfffffffc 010 " + quoted("") + " 010 0\n", 1, -4, 10, 10, ""},
        {"12 5 " + quoted("") + " 7\n", 1, 12, 5, 7, ""}, // decimal type, no comment mark
        {"3 1 " + quoted(long_name) + " 2 0\n", 1, 3, 1, 2, nullptr}, // cut to 199 characters
        {"0x3\n", 0, 0, 0, 0, nullptr},
        {"", 0, 0, 0, 0, nullptr},
        {"abc 12", 0, 0, 0, 0, nullptr},
        {"0x3g 12 " + quoted("a") + " 0 0\n", 0, 0, 0, 0, nullptr},
        {"0x3 0x12 " + quoted("a") + " 0 0\n", 0, 0, 0, 0, nullptr},
        {"3.5 12 " + quoted("a") + " 0 0\n", 0, 0, 0, 0, nullptr},
        {"3 1.5 " + quoted("a") + " 0 0\n", 0, 0, 0, 0, nullptr},
        {"3 1 " + quoted("a") + " 0x10 0\n", 0, 0, 0, 0, nullptr},
        {"3 1 " + quoted("a") + " 1.5 0\n", 0, 0, 0, 0, nullptr},
        {"3 1 " + quoted("a") + " 0 1.0\n", 0, 0, 0, 0, nullptr},
        // No «: its byte is consumed and the name is empty; the rest "bc 4 0" holds no flags.
        {"3 1 abc 4 0\n", 0, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        std::FILE* f = file_with(c.bytes);
        HeaderGuard h;
        ASSERT_EQ(qxp_header_read(f, &h.header), c.ok) << c.bytes;
        if (c.ok) {
            EXPECT_EQ(h.header.type, c.type);
            EXPECT_EQ(h.header.id, c.id);
            EXPECT_EQ(h.header.flags, c.flags);
            if (c.name)
                EXPECT_STREQ(h.header.name, c.name);
            else
                EXPECT_EQ(std::string(h.header.name), long_name.substr(0, 199));
        }
        std::fclose(f);
    }
}

TEST(ParamRecord, TextFormIsByteExact) {
    RecordGuard empty;
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(qxp_param_write(f, &empty.record), 1);
    EXPECT_EQ(contents_of(f), "0 0 0\n");
    std::fclose(f);

    RecordGuard r;
    const int ints[2] = {1, 2};
    const double doubles[2] = {0.5, 1.0 / 3.0};
    const char* texts[2] = {"abc", nullptr};
    ASSERT_EQ(qxp_param_set_arrays(&r.record, ints, nullptr, 2, nullptr, doubles, nullptr, 2,
                                   nullptr, texts, nullptr, 2, nullptr),
              1);
    f = std::tmpfile();
    ASSERT_EQ(qxp_param_write(f, &r.record), 1);
    const std::string written = contents_of(f);
    EXPECT_EQ(written, "2 2 2\n 1 2\n 5.000000e-01 3.333333e-01\n" + quoted("abc") + "\n" +
                           quoted("") + "\n");

    RecordGuard back;
    std::rewind(f);
    ASSERT_EQ(qxp_param_read(f, 0, 0, 0, &back.record, 1), 1);
    EXPECT_EQ(back.record.int_count, 2);
    EXPECT_EQ(qxp_param_int(&back.record, 1), 2);
    EXPECT_EQ(qxp_param_double(&back.record, 1), 3.333333e-01);
    EXPECT_STREQ(qxp_param_text(&back.record, 0), "abc");
    EXPECT_STREQ(qxp_param_text(&back.record, 1), "");
    std::FILE* again = std::tmpfile();
    ASSERT_EQ(qxp_param_write(again, &back.record), 1);
    EXPECT_EQ(contents_of(again), written);
    std::fclose(again);
    std::fclose(f);
}

TEST(ParamRecord, ReadKeepsWhatTheCallerAsksForInModeZero) {
    std::FILE* f = file_with("3 1 0\n 7 8 9\n 2.5e+00\nrest");
    RecordGuard r;
    ASSERT_EQ(qxp_param_read(f, 2, 0, 0, &r.record, 0), 1);
    EXPECT_EQ(r.record.int_count, 2);
    EXPECT_EQ(r.record.double_count, 0);
    EXPECT_EQ(qxp_param_int(&r.record, 0), 7);
    EXPECT_EQ(qxp_param_int(&r.record, 1), 8);
    EXPECT_EQ(qxp_param_int(&r.record, 2), 0);
    std::fclose(f);

    // A count that is not in the file (negative argument) reads as no values.
    f = file_with("2 0\n 4 5\n" + quoted("t") + "\n");
    RecordGuard s;
    ASSERT_EQ(qxp_param_read(f, 0, -1, 0, &s.record, 1), 1);
    EXPECT_EQ(s.record.int_count, 2);
    EXPECT_EQ(s.record.double_count, 0);
    EXPECT_EQ(s.record.text_count, 0);
    std::fclose(f);
}

TEST(ParamRecord, ReadRefusesBadCountsAndValues) {
    const std::string cases[] = {
        "",
        "1 0",           // a count missing
        "-1 0 0\n",      // negative count
        "70000 0 0\n",   // above the limit
        "2 0 0\n 1\n",   // a value missing
        "0 1 0\n nan\n", // not a finite number
        "0 1 0\n inf\n",
        "1 0 0\n x\n",
    };
    for (const std::string& bytes : cases) {
        std::FILE* f = file_with(bytes);
        RecordGuard r;
        EXPECT_EQ(qxp_param_read(f, 0, 0, 0, &r.record, 1), 0) << bytes;
        EXPECT_LE(r.record.int_count, 2);
        std::fclose(f);
    }
}

TEST(ParamRecord, GettersAnswerOutOfRangeWithNeutralValues) {
    RecordGuard r;
    ASSERT_EQ(qxp_param_resize(&r.record, 1, 1, 1), 1);
    EXPECT_EQ(qxp_param_int(&r.record, -1), 0);
    EXPECT_EQ(qxp_param_int(&r.record, 1), 0);
    EXPECT_EQ(qxp_param_double(&r.record, 5), 0.0);
    ASSERT_NE(qxp_param_text(&r.record, -1), nullptr);
    EXPECT_STREQ(qxp_param_text(&r.record, -1), "");
    EXPECT_EQ(qxp_param_text(&r.record, -1), qxp_empty_text());
    EXPECT_EQ(qxp_param_text(&r.record, 0), nullptr); // a slot that holds no text
    EXPECT_EQ(qxp_param_text(nullptr, 0), qxp_empty_text());
    EXPECT_EQ(qxp_param_has_values(&r.record), 0);
}

TEST(ParamRecord, ResizeKeepsInvariantsAndFreesCutTexts) {
    RecordGuard r;
    const char* texts[3] = {"a", "b", "c"};
    ASSERT_EQ(qxp_param_set_arrays(&r.record, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0,
                                   nullptr, texts, nullptr, 3, nullptr),
              1);
    ASSERT_EQ(qxp_param_resize(&r.record, 2, -5, 1), 1); // texts 1 and 2 are freed (leak check)
    EXPECT_EQ(r.record.text_count, 1);
    EXPECT_STREQ(r.record.texts[0], "a");
    EXPECT_EQ(r.record.double_count, 0);
    EXPECT_EQ(r.record.doubles, nullptr);
    EXPECT_EQ(r.record.ints[0], 0);
    EXPECT_EQ(r.record.ints[1], 0);
    ASSERT_EQ(qxp_param_resize(&r.record, 0, 0, 3), 1);
    EXPECT_EQ(r.record.ints, nullptr);
    EXPECT_EQ(r.record.texts[1], nullptr);
    EXPECT_EQ(r.record.texts[2], nullptr);
}

TEST(ParamRecord, SetArraysWithIndexMapsGrowsButNeverShrinks) {
    RecordGuard r;
    ASSERT_EQ(qxp_param_resize(&r.record, 5, 0, 0), 1);
    const int ints[3] = {10, 20, 30};
    const int source_map[3] = {2, -1, 0};
    const int target_map[3] = {1, 7, 3};
    const double doubles[2] = {1.5, 2.5};
    const int double_targets[2] = {-1, 4};
    ASSERT_EQ(qxp_param_set_arrays(&r.record, ints, source_map, 3, target_map, doubles, nullptr, 2,
                                   double_targets, nullptr, nullptr, 0, nullptr),
              1);
    EXPECT_EQ(r.record.int_count, 8); // largest target 7 + 1
    EXPECT_EQ(qxp_param_int(&r.record, 1), 30);
    EXPECT_EQ(qxp_param_int(&r.record, 7), 0); // its source entry is negative: skipped
    EXPECT_EQ(qxp_param_int(&r.record, 3), 10);
    EXPECT_EQ(r.record.double_count, 5);
    EXPECT_EQ(qxp_param_double(&r.record, 4), 2.5);
    EXPECT_EQ(qxp_param_double(&r.record, 0), 0.0);
    EXPECT_EQ(qxp_param_has_values(&r.record), 1);

    int int_out[10];
    const int int_defaults[10] = {0, 0, 0, 0, 0, 0, 0, 0, -8, -9};
    double double_out[2];
    const char* text_out[2];
    qxp_param_get_arrays(&r.record, int_out, int_defaults, 10, double_out, nullptr, 2, text_out,
                         nullptr, 2);
    EXPECT_EQ(int_out[3], 10);
    EXPECT_EQ(int_out[8], -8);
    EXPECT_EQ(int_out[9], -9);
    EXPECT_STREQ(text_out[1], "");

    RecordGuard copy;
    ASSERT_EQ(qxp_param_copy(&copy.record, &r.record), 1);
    EXPECT_EQ(copy.record.int_count, 8);
    EXPECT_EQ(qxp_param_int(&copy.record, 3), 10);
    qxp_param_zero(&copy.record);
    EXPECT_EQ(copy.record.int_count, 8);
    EXPECT_EQ(qxp_param_has_values(&copy.record), 0);
    ASSERT_EQ(qxp_param_copy(&copy.record, nullptr), 1);
    EXPECT_EQ(copy.record.int_count, 0);
}

} // namespace
