// The pictures and the help file of the shipped data tree: every picture the program names is
// there, loads, and is large enough for the rectangles and sprite rows that are cut from it;
// every sprite of the preview's sheets lies inside its sheet and is drawn; every help key has
// its topic.
#include "pages/sprite_tables.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kData = TRN74_DATA;
const fs::path kPictures = kData / "EXEC/9R-Trn74/DATA";

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le(const std::string& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k)
        v = (v << 8) | static_cast<unsigned char>(b[at + k]);
    return v;
}

// An uncompressed 8-bit (palette) or 24-bit BMP as RGB pixels, top row first.
struct Bitmap {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

bool decode(const fs::path& p, Bitmap* bmp) {
    const std::string b = read_all(p);
    if (b.size() < 54 || b.compare(0, 2, "BM") != 0) return false;
    const std::uint32_t offset = le(b, 10, 4), bits = le(b, 28, 2), compression = le(b, 30, 4);
    const int w = static_cast<int>(le(b, 18, 4)), h = static_cast<int>(le(b, 22, 4));
    if (w <= 0 || h <= 0 || compression != 0 || (bits != 8 && bits != 24)) return false;
    const std::size_t row = (static_cast<std::size_t>(w) * bits / 8 + 3) & ~std::size_t{3};
    if (b.size() < offset + row * h) return false;
    bmp->w = w;
    bmp->h = h;
    bmp->px.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const std::size_t base = offset + row * static_cast<std::size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            std::size_t at = bits == 24 ? base + 3 * static_cast<std::size_t>(x)
                                        : 54 + 4 * static_cast<unsigned char>(b[base + x]);
            bmp->px[static_cast<std::size_t>(y) * w + x] = le(b, at, 3); // B G R -> 0xRRGGBB
        }
    }
    return true;
}

class ShippedPictures : public ::testing::Test {
protected:
    void SetUp() override { win_set_picture_folder(kPictures.string().c_str()); }
    void TearDown() override { win_set_picture_folder(nullptr); }
};

} // namespace

// Sizes follow the rectangles the pages draw the pictures into and the sprite rows and columns
// cut from them; "exact" pictures are drawn 1:1, the others must at least hold every sprite.
TEST_F(ShippedPictures, EveryPictureLoadsWithTheSizeItsUsersNeed) {
    struct Case {
        const char* name;
        int w, h;
        bool exact;
    };
    const Case cases[] = {
        // main toolbar: columns 1 .. 345 + 39, pressed row 165 + 37; header 390 x 54
        {"Buttons.bmp", 390, 202, false},
        {"animsandclock.bmp", 12 * 31, 62, false},   // 12 frames of 31 x 62
        {"Anima2.bmp", 1 + 85 * 11 + 84, 85, false}, // frames at 1 + 85 k, y 1 .. 84
        {"NAD/EuroFlags.bmp", 26, 20 * 19, false},   // flag ids 0 .. 19, 19 rows each
        {"Errors.bmp", 1, 126, false},
        {"Results.bmp", 1, 126, false},
        {"Page1_laschen2.bmp", 478, 390, true},
        {"Page1_bleche.bmp", 478, 390, true},
        {"Page1_Zangen2.bmp", 478, 382, true},
        {"Page1_Zangen_einseitig2.bmp", 478, 382, true},
        {"Nagel.bmp", 154, 101, true},
        {"Schraube.bmp", 154, 101, true},
        {"SPAX_Teil_Senk.bmp", 154, 101, true},
        {"SPAX_Teil_Teller.bmp", 154, 101, true},
        {"SPAX_Voll.bmp", 154, 101, true},
        {"SonderNagel.bmp", 154, 101, true},
        {"Ringduebel_A1.bmp", 154, 101, true},
        {"Scheibenduebel_C1.bmp", 154, 101, true},
        {"Scheibenduebel_C5.bmp", 154, 101, true},
        {"Scheibenduebel_C10.bmp", 154, 101, true},
        {"Stabduebel_G10.bmp", 154, 101, true},
        {"Bolzen.bmp", 154, 101, true},
        {"Scheibenduebel_B1.bmp", 154, 101, true},
        {"Scheibenduebel_C2.bmp", 154, 101, true},
        {"Scheibenduebel_C11.bmp", 154, 101, true},
        {"ske.bmp", 155, 41, true},
        {"SGu.bmp", 64, 59, true},
        {"SGo.bmp", 64, 59, true},
        {"Page3_Editing.bmp", 187, 187, false},
        {"expl_but.bmp", 18, 18, true},
        {"act_but.bmp", 14, 14, true},
        {"UComment.bmp", 62, 66, true},
        {"Glory3.bmp", 4 * 36, 3 * 36, false}, // rows 0, 36, 72; four states of 36
        {"SniGrImportButton.bmp", 4 * 51, 76 + 36, false},
        {"verlauf.bmp", 1, 59, false},
        {"Nagel_in_Pixel.bmp", 83, 50, false},
        {"KS-Schrauben_in_Pixel.bmp", 189, 293, false},
        {"M-Schrauben_in_Pixel.bmp", 1333, 583, false},
        {"Unterlegscheiben_in_Pixel.bmp", 3257, 803, false},
        // the annex sheets' buttons: rows 435, 458 (4 x 20), 577 (4 x 42), 587, 598 (4 x 40 x 41)
        {"../../NAD/Buttons.bmp", 4 * 42, 598 + 41, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int w = 0, h = 0;
        ASSERT_EQ(win_picture_size(c.name, &w, &h), 1);
        if (c.exact) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        } else {
            EXPECT_GE(w, c.w);
            EXPECT_GE(h, c.h);
        }
    }
    // the flags are also read from the environment's data folder
    Bitmap a, b;
    ASSERT_TRUE(decode(kData / "DATA/NAD/EuroFlags.bmp", &a));
    ASSERT_TRUE(decode(kPictures / "NAD/EuroFlags.bmp", &b));
    EXPECT_EQ(a.px, b.px);
}

// A name the program's sources pass as a picture must be shipped in one of the folders the
// program looks in: its picture folder, the program folder (annex sheets), the tools folder.
TEST_F(ShippedPictures, EveryPictureNamedInTheSourcesIsShipped) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(kData.parent_path() / "src")) {
        const auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = read_all(e.path());
        for (std::size_t at = text.find(".bmp\""); at != std::string::npos;
             at = text.find(".bmp\"", at + 1)) {
            const std::size_t open = text.rfind('"', at);
            const std::string name = text.substr(open + 1, at + 4 - open - 1);
            if (name.find_first_of(" %\n") == std::string::npos) names.insert(name);
        }
    }
    ASSERT_GT(names.size(), 30u);
    for (std::string name : names) {
        for (auto& ch : name)
            if (ch == '\\') ch = '/';
        const fs::path p(name);
        const bool found = fs::exists(kPictures / p) || fs::exists(kData / "EXEC" / p) ||
                           fs::exists(kData / "DATA/TOOLS" / p.filename());
        EXPECT_TRUE(found) << name;
    }
}

// Every row of the sprite tables lies inside its sheet, holds its anchor and shows a drawn
// sprite (not only the sheet's transparent colour); rows do not overlap.
TEST_F(ShippedPictures, SpriteTablesMatchTheirSheets) {
    struct Sheet {
        const char* file;
        const int* key;
        const SpriteRect* rows;
        int count;
    };
    const Sheet sheets[] = {
        {NAIL_SPRITE_SHEET, NAIL_SPRITE_KEY, nail_sprites, 18},
        {STRUCTURAL_SCREW_SPRITE_SHEET, STRUCTURAL_SCREW_SPRITE_KEY, structural_screw_sprites, 28},
        {METRIC_SCREW_SPRITE_SHEET, METRIC_SCREW_SPRITE_KEY, metric_screw_sprites[0], 33},
        {METRIC_SCREW_SPRITE_SHEET, METRIC_SCREW_SPRITE_KEY, metric_screw_sprites[1], 33},
        {WASHER_SPRITE_SHEET, WASHER_SPRITE_KEY, washer_sprites, 32},
    };
    static_assert(std::size(nail_sprites) == 18 && std::size(structural_screw_sprites) == 28 &&
                  std::size(metric_screw_sprites[0]) == 33 && std::size(washer_sprites) == 32);
    // rows the preview has always used
    EXPECT_EQ(nail_sprites[8].x1, 69);
    EXPECT_EQ(nail_sprites[17].ay, 40);
    EXPECT_EQ(structural_screw_sprites[27].x2, 188);
    EXPECT_EQ(metric_screw_sprites[1][0].x1, 1);
    EXPECT_EQ(metric_screw_sprites[0][0].x1, 21);
    EXPECT_EQ(metric_screw_sprites[0][32].y2, 582);
    EXPECT_EQ(washer_sprites[0].x1, 3244);
    EXPECT_EQ(washer_sprites[31].ax, 3010);

    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.file);
        Bitmap bmp;
        ASSERT_TRUE(decode(kPictures / s.file, &bmp));
        const std::uint32_t key = (s.key[0] << 16) | (s.key[1] << 8) | s.key[2];
        for (int r = 0; r < s.count; ++r) {
            SCOPED_TRACE(r);
            const SpriteRect& q = s.rows[r];
            ASSERT_TRUE(0 <= q.x1 && q.x1 <= q.x2 && q.x2 < bmp.w);
            ASSERT_TRUE(0 <= q.y1 && q.y1 <= q.y2 && q.y2 < bmp.h);
            EXPECT_TRUE(q.x1 <= q.ax && q.ax <= q.x2 && q.y1 <= q.ay && q.ay <= q.y2);
            int drawn = 0;
            for (int y = q.y1; y <= q.y2; ++y)
                for (int x = q.x1; x <= q.x2; ++x)
                    drawn += bmp.at(x, y) != key;
            EXPECT_GT(drawn, 0);
            if (r > 0) { // sprites grow with the row
                EXPECT_GE(q.x2 - q.x1, s.rows[r - 1].x2 - s.rows[r - 1].x1);
            }
            for (int k = 0; k < r; ++k) {
                const SpriteRect& o = s.rows[k];
                EXPECT_TRUE(q.x2 < o.x1 || o.x2 < q.x1 || q.y2 < o.y1 || o.y2 < q.y1) << k;
            }
        }
    }
}

TEST(ShippedHelp, EveryKeyTheProgramAsksForHasItsTopicInCodePage437) {
    const fs::path folder = kPictures;
    Init_Helpview(folder.string().c_str(), "9R_TARN74.HLP");
    const char* keys[] = {"Masse",
                          "reg_Verbindungsmittel",
                          "Anordnung_Laschen",
                          "Anordnung_Zangen",
                          "Schnittgroessen",
                          "Schnittgroessen_Sparren",
                          "Ausnutzungen",
                          "Allgemeines",
                          "FINISH_BTN_000",
                          "Druckeinstellungen",
                          "import",
                          "Dateiimport",
                          "NAD_SELECTION_SHEET",
                          "USER_COMMENT"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        std::string text;
        ASSERT_EQ(win_help_topic_text(key, &text), 1);
        EXPECT_GT(text.size(), 100u);
        EXPECT_EQ(text.find("#TOPIC"), std::string::npos);
        for (std::size_t start = 0, nl; start < text.size(); start = nl + 1) {
            nl = text.find('\n', start);
            EXPECT_LE(nl - start, 78u) << text.substr(start, nl - start);
        }
    }
    EXPECT_EQ(win_help_topic_text("Gibt_es_nicht", nullptr), 0);
    // German letters in code page 437 ("ä" 0x84, "ü" 0x81, "ß" 0xE1), no UTF-8 sequences
    const std::string file = read_all(folder / "9R_TARN74.HLP");
    EXPECT_NE(file.find('\x84'), std::string::npos);
    EXPECT_NE(file.find('\xE1'), std::string::npos);
    EXPECT_EQ(file.find('\xC3'), std::string::npos);
    EXPECT_EQ(file.find('\r'), std::string::npos);
    Init_Helpview("", "");
}
