#include "qellib/qelexport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "file_helpers.h"
#include "platform/base/environment.h"
#include "platform/base/platform_state.h"

using qeltest::contents_of;
using qeltest::file_with;
using qeltest::quoted;

namespace {

TEST(TextBlock, WritesPiecesOfAHundredAndReadsLineFeedsBack) {
    std::string text;
    for (int i = 0; i < 250; ++i)
        text += static_cast<char>('a' + i % 26);
    text[10] = '\n';
    text[240] = '\n';
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(text_block_write(f, text.c_str()), 1);
    std::string expected_text = text;
    expected_text[10] = '\x01';
    expected_text[240] = '\x01';
    EXPECT_EQ(contents_of(f), "TXB250\n" + quoted(expected_text.substr(0, 100)) + "\n" +
                                  quoted(expected_text.substr(100, 100)) + "\n" +
                                  quoted(expected_text.substr(200, 50)) + "\n");
    std::rewind(f);
    char* back = text_block_read(f);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(back), text);
    std::free(back);
    std::fclose(f);
}

TEST(TextBlock, EmptyAndNullWriteOnlyTheLengthLine) {
    std::FILE* f = std::tmpfile();
    text_block_write(f, nullptr);
    text_block_write(f, "");
    EXPECT_EQ(contents_of(f), "TXB0\nTXB0\n");
    std::rewind(f);
    EXPECT_EQ(text_block_read(f), nullptr);
    std::fclose(f);
}

TEST(TextBlock, ReaderStaysWithinTheAnnouncedLength) {
    struct Case {
        std::string bytes;
        const char* expected; // NULL: no text
    };
    const Case cases[] = {
        {"TXB5\n" + quoted("abcdefghij") + "\n", "abcde"}, // longer piece is cut
        {"TXB5\n" + quoted("ab") + quoted("cd") + quoted("ef"),
         "abcde"},                                   // pieces beyond the length
        {"TXB9\n" + quoted("abc") + "\nxyz", "abc"}, // a piece without «
        {"TXB9\n" + qeltest::OPEN + "abc", "abc"},   // end of file inside a piece
        {"TXB-3\n" + quoted("abc"), nullptr},
        {"TXB2000000000\n" + quoted("abc"), nullptr}, // above the limit
        {"TXBx", nullptr},
        {"TX", nullptr},
        {"Q", nullptr},
        {"TXB3\n", nullptr},
    };
    for (const Case& c : cases) {
        std::FILE* f = file_with(c.bytes);
        char* text = text_block_read(f);
        if (c.expected) {
            ASSERT_NE(text, nullptr) << c.bytes;
            EXPECT_STREQ(text, c.expected);
        } else {
            EXPECT_EQ(text, nullptr) << c.bytes;
        }
        std::free(text);
        std::fclose(f);
    }
}

TEST(TextHelpers, DupLenSizeAndFree) {
    char* a = text_dup_len("abcdef", 3);
    EXPECT_STREQ(a, "abc");
    EXPECT_EQ(text_size(a), 4);
    EXPECT_EQ(text_free(a), nullptr);
    char* b = text_dup_len(nullptr, 4);
    EXPECT_STREQ(b, "\n");
    text_free(b);
    EXPECT_EQ(text_size(nullptr), 0);
}

struct ObjectGuard {
    QxpObject* object;
    explicit ObjectGuard(QxpObject* o) : object(o) {}
    ~ObjectGuard() { qxp_object_free(object); }
};

QxpObject* make_cut_object() {
    QxpObject* o =
        qxp_object_new(QXP_TYPE_BEAM_CUT, 12, 0, "Sparren", QXP_DATA_TYPE_PARAM, nullptr);
    const double doubles[3] = {0.0, 1.0, -2.5};
    qxp_param_set_arrays(&o->params, nullptr, nullptr, 0, nullptr, doubles, nullptr, 3, nullptr,
                         nullptr, nullptr, 0, nullptr);
    auto* payload = static_cast<QxpParamPayload*>(o->payload);
    payload->flags = 1;
    const int ints[2] = {4, 5};
    const char* texts[1] = {"C24"};
    qxp_param_set_arrays(&payload->record, ints, nullptr, 2, nullptr, nullptr, nullptr, 0, nullptr,
                         texts, nullptr, 1, nullptr);
    return o;
}

TEST(QxpObjectFormat, ObjectRoundTripsByteExact) {
    ObjectGuard o(make_cut_object());
    ASSERT_NE(o.object, nullptr);
    qxp_object_set_text(o.object, "Kommentar\nzweite Zeile");
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(qxp_object_write(f, o.object), 1);
    const std::string written = contents_of(f);
    EXPECT_EQ(written, "\n0x3 12 " + quoted("Sparren") + " 0 0\n" + "268435457\n" +
                           "0 3 0\n 0.000000e+00 1.000000e+00 -2.500000e+00\n" + "TXB22\n" +
                           quoted("Kommentar\x01zweite Zeile") + "\n#QXP_OBJECT_EOC\n" + "1\n" +
                           "2 0 1\n 4 5\n" + quoted("C24") + "\n\n#QXP_OBJECT_EOD\n");
    std::rewind(f);
    ObjectGuard back(qxp_object_read(f));
    ASSERT_NE(back.object, nullptr);
    EXPECT_EQ(back.object->data_type, qxp_param_data_type());
    ASSERT_NE(back.object->payload, nullptr);
    EXPECT_STREQ(qxp_object_text(back.object), "Kommentar\nzweite Zeile");
    EXPECT_EQ(qxp_object_double(back.object, 3, 2), -2.5);
    EXPECT_EQ(qxp_object_double(back.object, 4, 2), 0.0); // wrong type
    std::FILE* again = std::tmpfile();
    ASSERT_EQ(qxp_object_write(again, back.object), 1);
    EXPECT_EQ(contents_of(again), written);
    std::fclose(again);
    std::fclose(f);
}

TEST(QxpObjectFormat, EmptyTextIsMarkedAndReadsBackAsNoText) {
    ObjectGuard o(qxp_object_new(7, 1, 0, "x", 0, nullptr));
    ASSERT_EQ(qxp_object_set_text(o.object, ""), 1);
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(qxp_object_write(f, o.object), 1);
    EXPECT_EQ(contents_of(f),
              "\n0x7 1 " + quoted("x") + " 0 0\n268435456\n0 0 0\nTXB0\n#QXP_OBJECT_EOC\n");
    std::rewind(f);
    ObjectGuard back(qxp_object_read(f));
    ASSERT_NE(back.object, nullptr);
    EXPECT_EQ(qxp_object_text(back.object), nullptr);
    std::fclose(f);
}

TEST(QxpObjectFormat, UnknownDataTypeHasNoPayloadAndIsSkippedToItsEnd) {
    const std::string obj1 = "0x3 1 " + quoted("a") + " 0 0\n5\n0 0 0\n 77 junk " + quoted("x") +
                             "\n\n#QXP_OBJECT_EOD\n";
    const std::string obj2 = "0x4 2 " + quoted("b") + " 0 0\n0\n1 0 0\n 9\n";
    std::FILE* f = file_with(obj1 + obj2);
    ObjectGuard a(qxp_object_read(f));
    ASSERT_NE(a.object, nullptr);
    EXPECT_EQ(a.object->data_type, nullptr);
    EXPECT_EQ(a.object->payload, nullptr);
    ObjectGuard b(qxp_object_read(f));
    ASSERT_NE(b.object, nullptr);
    EXPECT_EQ(b.object->header.id, 2);
    EXPECT_EQ(qxp_param_int(&b.object->params, 0), 9);
    std::fclose(f);
}

TEST(QxpObjectFormat, ReaderSurvivesTruncationAndRefusesBrokenParts) {
    // A file that ends before "#QXP_OBJECT_EOD" still yields the object.
    std::FILE* f = file_with("0x3 1 " + quoted("a") + " 0 0\n1\n0 0 0\n1\n0 1 0\n 2.0\n");
    ObjectGuard a(qxp_object_read(f));
    ASSERT_NE(a.object, nullptr);
    ASSERT_NE(a.object->payload, nullptr);
    EXPECT_EQ(qxp_param_double(&static_cast<QxpParamPayload*>(a.object->payload)->record, 0), 2.0);
    std::fclose(f);

    // An unreadable payload leaves the object without it.
    f = file_with("0x3 1 " + quoted("a") + " 0 0\n1\n0 0 0\n1\n5 0 0\n 1\n");
    ObjectGuard b(qxp_object_read(f));
    ASSERT_NE(b.object, nullptr);
    EXPECT_EQ(b.object->payload, nullptr);
    std::fclose(f);

    const std::string broken[] = {
        "",
        "0x3 1 " + quoted("a") + " 0 0\n",           // no data-type word
        "0x3 1 " + quoted("a") + " 0 0\n0\n1 0 0\n", // an int missing
        "0x3 1 " + quoted("a") + " 0 0\n0\n-1 0 0\n",
    };
    for (const std::string& bytes : broken) {
        f = file_with(bytes);
        EXPECT_EQ(qxp_object_read(f), nullptr) << bytes;
        std::fclose(f);
    }
}

TEST(QxpObjectFormat, EndMarkerAndBlockHeader) {
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(qxp_end_object_write(f, 42), 1);
    EXPECT_EQ(contents_of(f), "\n0x1 42 " + quoted("End_Of_QELExportBlock") + " -1 0\n0\n0 0 0\n");
    std::fclose(f);

    QelCurrentObject current;
    current.application_number = 74;
    current.object_id = 9;
    current.program_name = "9R-TARN";
    qel_set_current_object(current);
    f = std::tmpfile();
    ASSERT_EQ(qxp_header_object_write(f, nullptr), 1);
    std::rewind(f);
    ObjectGuard h(qxp_header_object_read(f));
    platform_state_reset();
    ASSERT_NE(h.object, nullptr);
    EXPECT_STREQ(h.object->header.name, "QELExportObject_Header");
    EXPECT_EQ(qxp_param_int(&h.object->params, 1), 74);
    EXPECT_EQ(qxp_param_int(&h.object->params, 2), 9);
    EXPECT_EQ(h.object->params.text_count, 6);
    EXPECT_STREQ(qxp_param_text(&h.object->params, 3), "9R-TARN");
    std::fclose(f);

    f = file_with("0x3 1 " + quoted("a") + " 0 0\n0\n0 0 0\n");
    EXPECT_EQ(qxp_header_object_read(f), nullptr); // not a block header
    std::fclose(f);
}

TEST(QxpSections, KeywordsAndSearch) {
    EXPECT_STREQ(qxp_section_keyword(1), "#QXP_HEADER");
    EXPECT_STREQ(qxp_section_keyword(4), "#QXP_PARAM");
    EXPECT_STREQ(qxp_section_keyword(7), "#QXP_??????");
    EXPECT_STREQ(qxp_section_keyword(-1), "#QXP_??????");
    std::FILE* f = std::tmpfile();
    qxp_section_write(f, 3);
    EXPECT_EQ(contents_of(f), "\n#QXP_OBJECTS\n");
    EXPECT_EQ(qxp_section_find(f, 3, 1), 1);
    EXPECT_EQ(qxp_section_find(f, 2, 1), 0);
    std::fclose(f);
}

TEST(QxpSelector, ReadsBarSeparatedValuesAndWritesAllSeven) {
    int selector[7];
    std::FILE* f = file_with("3|-1|12\nnext");
    ASSERT_EQ(qxp_selector_read(f, selector), 1);
    const int expected[7] = {3, -1, 12, -1, -1, -1, -1};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(selector[i], expected[i]);
    EXPECT_EQ(std::fgetc(f), 'n');
    std::fclose(f);

    f = std::tmpfile();
    ASSERT_EQ(qxp_selector_write(f, selector), 1);
    const std::string written = contents_of(f);
    EXPECT_EQ(written, "3|-1|12|-1|-1|-1|-1\n");
    std::rewind(f);
    int back[7];
    ASSERT_EQ(qxp_selector_read(f, back), 1);
    std::FILE* again = std::tmpfile();
    qxp_selector_write(again, back);
    EXPECT_EQ(contents_of(again), written);
    std::fclose(again);
    std::fclose(f);

    f = file_with("3;-1\n");
    EXPECT_EQ(qxp_selector_read(f, selector), 0);
    std::fclose(f);
    f = file_with("1|2|3|4|5|6|7|8|9\nX");
    ASSERT_EQ(qxp_selector_read(f, selector), 1);
    EXPECT_EQ(selector[6], 7);
    EXPECT_EQ(std::fgetc(f), 'X'); // rest of the line skipped
    std::fclose(f);

    EXPECT_EQ(qxp_selector_get(expected, 2), 12);
    EXPECT_EQ(qxp_selector_get(expected, 7), 0);
    const int pattern[7] = {3, -1, 12, -1, -1, -1, -1};
    const int other[7] = {3, -1, 13, -1, -1, -1, -1};
    EXPECT_EQ(qxp_selector_matches(expected, pattern), 1);
    EXPECT_EQ(qxp_selector_matches(expected, other), 0);
    EXPECT_EQ(qxp_selector_matches(expected, nullptr), 1);
    EXPECT_EQ(qxp_selector_matches(nullptr, pattern), 0);
}

TEST(QxpParamObjects, ReadNextFindsTheMatchingObject) {
    const std::string bytes = "header\n<QXP\n3|0|12|-1|-1|-1|2\n0 13 0\n" +
                              std::string(" 1 2 3 4 5 6 7 8 9 10 11 12 0.8\n") +
                              "<QXP\n3|0|14|-1|-1|-1|1\n1 1 0\n 5\n 2.5\n";
    std::FILE* f = file_with(bytes);
    QxpParamObject* o = qxp_param_object_new();
    const int pattern[7] = {3, -1, 14, -1, -1, -1, -1};
    ASSERT_EQ(qxp_param_object_read_next(f, pattern, o), 1);
    EXPECT_EQ(o->selector[6], 1);
    EXPECT_EQ(qxp_param_object_int(o, 0), 5);
    EXPECT_EQ(qxp_param_object_first_int(o), 0); // kind 1
    EXPECT_EQ(qxp_param_object_read_next(f, nullptr, o), 0);

    ASSERT_EQ(qxp_param_object_find_mark(f, 1), 1);
    std::rewind(f);
    ASSERT_EQ(qxp_param_object_read_next(f, nullptr, o), 1);
    EXPECT_EQ(o->selector[2], 12);
    EXPECT_DOUBLE_EQ(qxp_param_object_kmod(o), 0.8);
    const int ids[3] = {24, 6, 99};
    double values[3];
    ASSERT_EQ(qxp_param_object_values_by_id(o, ids, 3, values), 1);
    EXPECT_DOUBLE_EQ(values[0], 0.8);
    EXPECT_DOUBLE_EQ(values[1], 7.0);
    EXPECT_DOUBLE_EQ(values[2], 0.0);
    o->selector[6] = 9; // no descriptor for that kind
    EXPECT_EQ(qxp_param_object_values_by_id(o, ids, 3, values), 0);
    EXPECT_EQ(values[0], 0.0);
    EXPECT_EQ(qxp_param_object_values_by_id(o, nullptr, 2, values), 1);
    EXPECT_EQ(values[1], 2.0);

    std::FILE* out = std::tmpfile();
    o->selector[6] = 2;
    ASSERT_EQ(qxp_param_object_write(out, o), 1);
    EXPECT_EQ(contents_of(out).substr(0, 28), "\n<QXP\n3|0|12|-1|-1|-1|2\n0 13");
    std::fclose(out);
    qxp_param_object_free(o);
    std::fclose(f);
}

TEST(QxpParamObjects, DescriptorsAndBlockSearch) {
    for (int kind : {0, 1, 2, 3}) {
        const QxpResultDescriptor* d = qxp_result_descriptor_for_kind(kind);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->row_count, 13);
        EXPECT_EQ(qxp_descriptor_index(d, 24), 12);
        EXPECT_STREQ(qxp_descriptor_row(d, 24)->name, "kmod");
    }
    EXPECT_EQ(qxp_result_descriptor_for_kind(4), nullptr);
    EXPECT_STREQ(qxp_descriptor_row(qxp_result_descriptor_for_kind(0), 7)->name, "V\xC1");
    EXPECT_EQ(qxp_descriptor_index(qxp_result_descriptor_for_kind(1), 3), -1);
    EXPECT_EQ(qxp_descriptor_row(qxp_result_descriptor_for_kind(1), 3), nullptr);

    QxpParamBlock block;
    ptrarr_init(&block.objects, 2);
    QxpParamObject* a = qxp_param_object_new();
    QxpParamObject* b = qxp_param_object_new();
    a->selector[0] = 3;
    a->selector[2] = 5;
    b->selector[0] = 4;
    b->selector[2] = 5;
    ptrarr_insert(&block.objects, 0, a);
    ptrarr_insert(&block.objects, 1, b);
    EXPECT_EQ(qxp_block_find_param_by_type_id(4, 5, &block), b);
    QxpParamKey key{5, 3};
    EXPECT_EQ(qxp_block_find_param(&key, &block), a);
    testing::internal::CaptureStdout();
    QxpParamKey missing{6, 3};
    EXPECT_EQ(qxp_block_find_param(&missing, &block), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Find_QELExportParam_Obj: (type=3, ID=6) nicht gefunden\n");
    qxp_param_object_free(a);
    qxp_param_object_free(b);
    ptrarr_clear(&block.objects);
}

} // namespace

namespace {

TEST(QxpParamObjects, InitResetAndResize) {
    QxpParamObject* o = qxp_param_object_new();
    ASSERT_NE(o, nullptr);
    for (int entry : o->selector)
        EXPECT_EQ(entry, -1);
    EXPECT_EQ(o->descriptor, nullptr);
    ASSERT_EQ(qxp_param_object_resize(o, 1, 13, 0), 1);
    o->record.doubles[12] = 0.7;
    o->selector[6] = 3;
    EXPECT_DOUBLE_EQ(qxp_param_object_kmod(o), 0.7);
    qxp_param_object_clear(o);
    EXPECT_EQ(o->record.double_count, 0);
    o->descriptor = qxp_result_descriptor_for_kind(1);
    qxp_param_object_reset(o); // the descriptor stays
    EXPECT_EQ(o->descriptor, qxp_result_descriptor_for_kind(1));
    EXPECT_EQ(o->selector[6], -1);
    EXPECT_EQ(qxp_param_object_descriptor(o), qxp_result_descriptor_for_kind(1));
    qxp_param_object_init(o);
    EXPECT_EQ(o->descriptor, nullptr);
    EXPECT_EQ(qxp_param_object_descriptor(o), nullptr); // kind -1
    qxp_param_object_free(o);
    EXPECT_EQ(qxp_param_object_int(nullptr, 0), 0);
    EXPECT_STREQ(qxp_param_object_text(nullptr, 0), "");
    EXPECT_EQ(qxp_param_object_kmod(nullptr), 0.0);
}

TEST(QxpObjectFormat, NewObjectKeepsAForeignPayloadWithoutDataType) {
    int foreign = 5;
    QxpObject* o = qxp_object_new(9, 2, 1, nullptr, 7, &foreign);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->data_type, nullptr);
    EXPECT_EQ(o->payload, &foreign);
    EXPECT_EQ(o->header.name, nullptr);
    EXPECT_EQ(qxp_object_int(o, 9, 0), 0); // no record values, no crash
    EXPECT_STREQ(qxp_object_param_text(o, 8, 0), "");
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(qxp_object_write(f, o), 1); // written without a data type
    EXPECT_EQ(contents_of(f), "\n0x9 2 " + quoted("") + " 1 0\n0\n0 0 0\n");
    std::fclose(f);
    qxp_object_free(o); // the foreign payload is not freed here
}

} // namespace
