// Widths of texts kept between measurements: the same integers as measuring afresh, per font and
// per exact text, forgotten with the widget state and with the window's fonts, bounded.
#include "widget_fixture.h"

#include "util/codepage.h"
#include "widgets/screen_text.h"
#include "widgets/widget_context.h"
#include "widgets/widgets_state.h"

#include "platform/window/window.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TextWidthCacheTest = SheetTest;

// A measurement that never looks at the cache.
int measured_afresh(const char* text, int font) {
    Pop_RFont(font);
    const int w = pxQTxX(text, -1);
    Push_RFont();
    return w;
}

std::size_t kept() {
    return widget_context().text_widths.widths.size();
}

// Each text in each font, twice (the second from the cache), equals a fresh measurement; texts
// that share a beginning, the same text in fonts of other sizes and code-page letters included.
// The current font is left as it was.
TEST_F(TextWidthCacheTest, KeptWidthsEqualFreshMeasurementsPerFontAndText) {
    const std::vector<std::string> texts = {
        "", "0", "0.00", "0.000", "12.5", "12.50", "-1234.56", "Ausnutzung",
        "Kr\x84" "fte", "N [kN]", "1 000", std::string(60, 'W')};
    const int fonts[] = {4096, 4097, 4098, 4099, 4100, 4096 | 0x10000, 0x1000};
    Set_RFont(4098);
    const int height_before = RFONT_HEIGHT;
    for (int round = 0; round < 2; ++round)
        for (int font : fonts)
            for (const std::string& t : texts) {
                SCOPED_TRACE("font " + std::to_string(font) + " text \"" + t + "\"");
                EXPECT_EQ(measure_text_in_font(t.c_str(), font), measured_afresh(t.c_str(), font));
                EXPECT_EQ(win_current_font(), 4098);
            }
    EXPECT_EQ(RFONT_HEIGHT, height_before);
    // The fonts differ, so a cache keyed by the text alone would have failed above.
    EXPECT_NE(measure_text_in_font("Ausnutzung", 4096), measure_text_in_font("Ausnutzung", 4097));
    EXPECT_EQ(measure_text_in_font(nullptr, 4096), 0);
}

// The widget state's reset and a closing of the fonts both forget the widths; a font folder
// without fonts then measures 0, not the width kept from the real font.
TEST_F(TextWidthCacheTest, ResetAndClosedFontsForgetTheWidths) {
    const int real = measure_text_in_font("Ausnutzung", 4096);
    ASSERT_GT(real, 0);
    EXPECT_GT(kept(), 0u);
    widgets_state_reset();
    EXPECT_EQ(kept(), 0u);

    measure_text_in_font("Ausnutzung", 4096);
    const char* old = std::getenv("TRN74_FONT_DIR");
    const std::string saved = old ? old : "";
    setenv("TRN74_FONT_DIR", "/nonexistent-font-folder", 1);
    win_shutdown(); // closes the fonts; they open again from the empty folder
    win_set_headless(1);
    Init_Grafik_Mode();
    const int without_fonts = measure_text_in_font("Ausnutzung", 4096);
    if (old)
        setenv("TRN74_FONT_DIR", saved.c_str(), 1);
    else
        unsetenv("TRN74_FONT_DIR");
    EXPECT_EQ(without_fonts, measured_afresh("Ausnutzung", 4096));
    EXPECT_EQ(without_fonts, 0);
    win_shutdown();
    win_set_headless(1);
    Init_Grafik_Mode();
    EXPECT_EQ(measure_text_in_font("Ausnutzung", 4096), real);
}

// More distinct texts than the cache keeps: it never grows past its bound and still answers
// with the measured widths.
TEST_F(TextWidthCacheTest, StaysWithinItsBound) {
    const std::size_t n = TEXT_WIDTH_CACHE_LIMIT + 100;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string t = std::to_string(i);
        measure_text_in_font(t.c_str(), 4096);
        ASSERT_LE(kept(), TEXT_WIDTH_CACHE_LIMIT);
    }
    for (std::size_t i : {std::size_t{0}, n / 2, n - 1}) {
        const std::string t = std::to_string(i);
        EXPECT_EQ(measure_text_in_font(t.c_str(), 4096), measured_afresh(t.c_str(), 4096));
    }
}

} // namespace
