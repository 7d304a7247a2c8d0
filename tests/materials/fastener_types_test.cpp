#include "design_code.h"
#include "materials/fastener_types.h"
#include "materials/material_lists.h"
#include "util/codepage.h"
#include "util/statictext.h"

#include <string>

namespace {

struct NameCase {
    int type;
    std::string name, generic;
};

std::string cp(std::string_view utf8) {
    return cp437::from_utf8(utf8);
}

std::vector<NameCase> expected_names() {
    std::vector<NameCase> v = {
        {-2, "ohne Verbund", "ohne Verbund"},
        {-1, "Klebeverbindung", "Klebeverbindung"},
        {0, "Nagel", "Nagel"},
        {1, "Klammer", "Klammer"},
        {11, "SPAX Senkkopf Teilgewinde", "SPAX Senkkopf Teilgewinde"},
        {12, "SPAX Tellerkopf Teilgewinde", "SPAX Tellerkopf Teilgewinde"},
        {13, "SPAX Senkkopf Vollgewinde", "SPAX Senkkopf Vollgewinde"},
        {14, "ASSY-plus VG Zylinderkopf", "ASSY-plus VG Zylinderkopf"},
        {15, cp("ASSY-plus VG Senkfräst.kopf"), cp("ASSY-plus VG Senkfräst.kopf")},
        {25, cp("Ringdübel A1"), cp("Ringdübel A1/B1")},
        {26, cp("Scheibendübel C1"), cp("Scheibendübel C1/C2")},
        {27, cp("Scheibendübel C5"), cp("Scheibendübel C5")},
        {28, cp("Scheibendübel C10"), cp("Scheibendübel C10/C11")},
        {29, cp("Stabdübel"), cp("Stabdübel")},
        {30, "Bolzen", "Bolzen"},
        {31, cp("Scheibendübel B1"), cp("Scheibendübel B1/A1")},
        {32, cp("Scheibendübel C2"), cp("Scheibendübel C2/C1")},
        {33, cp("Scheibendübel C11"), cp("Scheibendübel C11/C10")},
        {43, "ASSY benutzerdefiniert", "ASSY benutzerdefiniert"},
        {44, "SPAX benutzerdefiniert", "SPAX benutzerdefiniert"},
        {45, "Simpson CNA", "Simpson CNA"},
        {46, "Simpson CSA", "Simpson CSA"},
    };
    const char* classes[] = {"1A", "1B", "1C", "2A", "2B", "2C", "3A", "3B", "3C"};
    const char* classes_d[] = {"1D", "1E", "1F", "2D", "2E", "2F", "3D", "3E", "3F"};
    for (int k = 0; k < 9; ++k) {
        v.push_back({2 + k, std::string("Schraube ") + classes[k], "Holzschraube"});
        v.push_back({16 + k, std::string("Sondernagel ") + classes[k], "Sondernagel"});
        v.push_back({34 + k, std::string("Sondernagel ") + classes_d[k], "Sondernagel"});
    }
    return v;
}

} // namespace

TEST(FastenerTypeNames, EveryCodeByteExact) {
    auto names = expected_names();
    ASSERT_EQ(49u, names.size()); // -2..46
    for (const NameCase& c : names) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.name, fastener_type_name(c.type, 0));
        EXPECT_EQ(c.generic, fastener_type_name(c.type, 1));
        EXPECT_EQ(cp437_to_cp1252_static(c.name.c_str()),
                  std::string(fastener_type_name_cp1252(c.type, 0)));
    }
    EXPECT_STREQ("Scheibend\x81"
                 "bel C5",
                 fastener_type_name(27, 1));
    EXPECT_STREQ("Stabd\xFC"
                 "bel",
                 fastener_type_name_cp1252(29, 0));
    for (int type : {47, -3, 1000, -2147483647 - 1}) {
        EXPECT_STREQ("nicht definiert", fastener_type_name(type, 0));
        EXPECT_STREQ("nicht definiert", fastener_type_name(type, 1));
        EXPECT_STREQ("nicht definiert", fastener_type_name_cp1252(type, 1));
    }
}

TEST(FastenerTypeNames, SharedAndSeparateTexts) {
    const char* n19 = fastener_type_name(19, 0);
    EXPECT_STREQ("Sondernagel 2A", n19);
    const char* n34 = fastener_type_name(34, 0);
    EXPECT_EQ(n19, n34);
    EXPECT_STREQ("Sondernagel 1D", n19);
    const char* n20 = fastener_type_name(20, 0);
    EXPECT_NE(n19, n20);
    EXPECT_STREQ("Sondernagel 1D", n19);
    EXPECT_EQ(fastener_type_name(14, 0), fastener_type_name(43, 0));
    EXPECT_EQ(fastener_type_name(21, 0), fastener_type_name(42, 0));
    const char* nail = fastener_type_name(0, 0);
    const char* bolt = fastener_type_name(30, 0);
    EXPECT_STREQ("Nagel", nail);
    EXPECT_STREQ("Bolzen", bolt);
}

class FastenerApproval : public DesignCodeTest {};

TEST_F(FastenerApproval, ReferencesByDesignCode) {
    struct Case {
        int type;
        const char* annex;
        const char* din;
    };
    const Case cases[] = {
        {11, ", ABZ-9.1-449", ", ABZ-9.1-449"},
        {12, ", ABZ-9.1-449", ", ABZ-9.1-449"},
        {13, ", ETA-12/0114", ", ABZ-9.1-519"},
        {14, ", ETA-11/0190", ", Z-9.1-614"},
        {15, ", ETA-11/0190", ", Z-9.1-614"},
        {45, ", ETA-04/0013", ""},
        {46, ", ETA-04/0013", ""},
        {43, "", ""},
        {44, "", ""},
        {0, "", ""},
    };
    for (const Case& c : cases) {
        use_code(Code::EC5);
        EXPECT_STREQ(c.annex, fastener_approval_ref(current_design_code(), c.type)) << c.type;
        use_code(Code::DIN1052);
        EXPECT_STREQ(c.din, fastener_approval_ref(current_design_code(), c.type)) << c.type;
    }
}

TEST(ConnectorPartners, Pairs) {
    EXPECT_EQ(31, connector_partner_type(25));
    EXPECT_EQ(32, connector_partner_type(26));
    EXPECT_EQ(33, connector_partner_type(28));
    EXPECT_EQ(27, connector_partner_type(27));
    EXPECT_EQ(25, connector_base_type(31));
    EXPECT_EQ(28, connector_base_type(33));
    EXPECT_EQ(30, connector_base_type(30));
}

TEST(FastenerKindList, GroupsAndKeptNames) {
    int codes[FASTENER_KIND_LIST_SIZE];
    int count = 0;
    SelectionListItem* list = fastener_kind_list(0x3F, 7, &count, codes);
    ASSERT_EQ(20, count);
    EXPECT_STREQ("ohne Verbund", list[0].text);
    EXPECT_EQ(0, codes[0]);
    EXPECT_STREQ("Holzschraube", list[4].text);
    EXPECT_EQ(4, codes[4]);
    EXPECT_STREQ("Sondernagel", list[10].text);
    EXPECT_STREQ("Stabd\x81"
                 "bel",
                 list[11].text);
    EXPECT_EQ(15, codes[11]);
    EXPECT_STREQ("Ringd\x81"
                 "bel A1/B1",
                 list[13].text);
    EXPECT_EQ(11, codes[13]);
    EXPECT_EQ(19, codes[19]);
    EXPECT_EQ(7, list[19].colour);

    // Later name requests for other codes sharing a text do not change the kept list names.
    fastener_type_name(43, 0);
    fastener_type_name(2, 0);
    fastener_type_name(25, 0);
    list = fastener_kind_list(0x05, 3, &count, codes);
    ASSERT_EQ(13, count);
    EXPECT_STREQ("Nagel", list[0].text);
    EXPECT_EQ(2, codes[0]);
    EXPECT_STREQ("Holzschraube", list[2].text);
    EXPECT_STREQ("ASSY-plus VG Zylinderkopf", list[6].text);
    EXPECT_STREQ("Ringd\x81"
                 "bel A1/B1",
                 list[9].text);
    EXPECT_EQ(14, codes[12]);
    list = fastener_kind_list(0, 3, &count, codes);
    EXPECT_EQ(0, count);
}
