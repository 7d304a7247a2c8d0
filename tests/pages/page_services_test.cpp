// Error display of the pages: a text in the page area or a message box titled "Fehler".
#include "pages/page_services.h"

#include "design/input_check.h"

#include "widgets/scroll_view.h"

#include "util/messages.h"

#include "support/widget_screen.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_boxes;

void record_box(const char* title, const std::vector<std::string>& lines) {
    std::string s = title;
    for (const auto& l : lines)
        s += "|" + l;
    g_boxes.push_back(s);
}

class PageServices : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::start_headless_widgets();
        test_support::reset_all_state();
        g_boxes.clear();
        MessageHooks hooks;
        hooks.message_box = record_box;
        msg_set_hooks(hooks);
        area = sv_create_area(0, 0, 399, 299, 0, 0);
    }
    void TearDown() override {
        msg_set_hooks(MessageHooks{});
        test_support::reset_all_state();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const ScrollViewItem* i = sv_area(area)->first; i; i = i->next)
            if (i->type == SV_TEXT) out.push_back(i->text);
        return out;
    }
    int area = -1;
};

} // namespace

TEST_F(PageServices, InputErrorGoesToTheAreaOrAMessageBox) {
    show_input_error(area, 10, 20, 0);
    EXPECT_EQ(sv_item_count(area), 0);
    show_input_error(area, 10, 20, 90);
    // A code without a layout text of its own has the print list's words: the check's text.
    show_input_error(area, 10, 40, 98);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Seitenholz zu kurz",
                                                 "Einpressd\x81"
                                                 "bel sind in Verbindung",
                                                 "mit Laubholz nicht erlaubt"}));
    show_input_error(-1, 0, 0, 90);
    EXPECT_EQ(g_boxes, std::vector<std::string>{"Fehler|Seitenholz zu kurz"});
}

TEST_F(PageServices, RefusedInputShowsItsReason) {
    // Without a recorded reason there is nothing to show but the unknown error.
    input_refusal_clear();
    show_input_error(area, 10, 20, CHECK_INPUT_REFUSED);
    ASSERT_EQ(refuse_input("Winkel %d%s", 200, " zu gross"), CHECK_INPUT_REFUSED);
    show_input_error(area, 10, 40, CHECK_INPUT_REFUSED);
    show_input_error(-1, 0, 0, CHECK_INPUT_REFUSED);
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"unbekannter Fehler (2000)", "Winkel 200 zu gross"}));
    EXPECT_EQ(g_boxes, std::vector<std::string>{"Fehler|Winkel 200 zu gross"});
    input_refusal_clear();
}

TEST_F(PageServices, PageErrorAddsThePictureAndTheCheckText) {
    show_page_error(area, 0, 0, 399, 299, 0);
    EXPECT_EQ(sv_item_count(area), 0);
    show_page_error(area, 0, 0, 399, 299, 999999);
    ASSERT_EQ(sv_item_count(area), 2);
    const ScrollViewItem* picture = sv_area(area)->first;
    EXPECT_EQ(picture->type, SV_BITMAP);
    EXPECT_EQ(picture->text, "Errors.bmp");
    EXPECT_EQ(texts(), std::vector<std::string>{"unbekannter Fehler"});
    show_page_error(-1, 0, 0, 0, 0, 999999);
    EXPECT_EQ(g_boxes, std::vector<std::string>{"Fehler|unbekannter Fehler"});
}
