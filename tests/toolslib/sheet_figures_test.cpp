// Figures on the sheet view and column header tables, as a dialog page draws them.
#include "dialog_fixture.h"

#include "toolslib/sheets/builders.h"
#include "toolslib/sheets/dialog.h"
#include "toolslib/sheets/header_tables.h"
#include "toolslib/sheets/sheet_figures.h"
#include "widgets/text_runs.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

struct Line {
    int x1, y1, x2, y2;
};

class SheetFigures : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        open_sheet();
        widgets_begin(area);
    }
    void TearDown() override {
        DialogTest::TearDown();
    }
    std::vector<Line> lines() const {
        std::vector<Line> out;
        for (const ScrollViewItem* it = sv_area(area)->first; it; it = it->next)
            if (it->type == SV_LINE) out.push_back({it->x1, it->y1, it->x2, it->y2});
        return out;
    }
    int count(int type) const {
        int n = 0;
        for (const ScrollViewItem* it = sv_area(area)->first; it; it = it->next)
            n += it->type == type;
        return n;
    }
    void clear() {
        sv_clear_items(area);
        widgets_begin(area);
    }
};

TEST_F(SheetFigures, CircleArcPolygonAndDisc) {
    sheetview_circle(0, 0, 10);
    std::vector<Line> l = lines();
    ASSERT_EQ(l.size(), 72u);
    EXPECT_EQ(l[0].x1, 10);
    EXPECT_EQ(l[0].y1, 0);
    EXPECT_EQ(l[0].x2, 10);  // 10 cos 5 deg = 9.96
    EXPECT_EQ(l[0].y2, 1);   // 10 sin 5 deg = 0.87
    EXPECT_EQ(l[71].x2, 10); // closed
    EXPECT_EQ(l[71].y2, 0);

    struct ArcCase {
        double span;
        std::size_t lines;
    };
    // Nothing, one step, a quarter (18 steps), a full turn closed, and far more than a turn.
    for (ArcCase c : {ArcCase{0, 0},
                      {-1, 0},
                      {0.1, 1},
                      {std::numbers::pi / 2, 18},
                      {2 * std::numbers::pi, 72},
                      {10 * std::numbers::pi, 72}}) {
        clear();
        sheetview_arc(0, 0, 50, 1.0, 1.0 + c.span);
        EXPECT_EQ(lines().size(), c.lines) << c.span;
    }

    clear();
    const double px[] = {5}, py[] = {7};
    sheetview_polygon(1, px, py);
    l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].x1, l[0].x2);
    EXPECT_EQ(l[0].y1, l[0].y2);
    clear();
    sheetview_set_drawing(0);
    sheetview_polygon(1, px, py);
    EXPECT_TRUE(lines().empty());
    sheetview_set_drawing(1);

    // Disc: the angle step by radius; rectangles while t < pi / 2.
    for (auto [r, n] : {std::pair{5.0, 16}, {50.0, 32}, {200.0, 64}}) {
        clear();
        sheetview_disc(0, 0, r);
        EXPECT_EQ(count(SV_FILLED_RECT), n) << r;
    }
}

TEST_F(SheetFigures, DimensionLines) {
    sheetview_dimension(2, 0, 0, 100, 0, 20);
    std::vector<Line> l = lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ((std::vector<int>{l[0].x1, l[0].y1, l[0].x2, l[0].y2}),
              (std::vector<int>{-5, 0, 105, 0}));
    EXPECT_EQ((std::vector<int>{l[1].x1, l[1].y1, l[1].x2, l[1].y2}),
              (std::vector<int>{0, -5, 0, 20}));
    EXPECT_EQ((std::vector<int>{l[2].x1, l[2].y1, l[2].x2, l[2].y2}),
              (std::vector<int>{100, -5, 100, 20}));
    // On the diagonal the extension lines stand at right angles to it, 25 pixels long.
    clear();
    sheetview_dimension(2, 0, 0, 100, 100, 20);
    l = lines();
    ASSERT_EQ(l.size(), 3u);
    for (int i : {1, 2}) {
        double dx = l[i].x2 - l[i].x1, dy = l[i].y2 - l[i].y1;
        EXPECT_NEAR(dx * 1 + dy * 1, 0, 1.5) << i;
        EXPECT_NEAR(std::hypot(dx, dy), 25, 1.5) << i;
    }
}

TEST_F(SheetFigures, SecondFilledPolygonKeepsTheFirst) {
    const double ax[] = {20, 120, 20}, ay[] = {20, 20, 120};
    const double bx[] = {300, 400, 400}, by[] = {300, 300, 400};
    widgets_set_fill_color(Nearest_Color_Index(200, 0, 0));
    sheetview_fill_polygon(3, ax, ay);
    widgets_set_fill_color(Nearest_Color_Index(0, 0, 200));
    sheetview_fill_polygon(3, bx, by);
    EXPECT_EQ(count(SV_CUSTOM), 2);
    sv_refresh(area);
    // Inside the first triangle red, inside the second blue: each drew its own points.
    EXPECT_EQ(win_pixel(sx(40), sy(40)), 0xC80000u);
    EXPECT_EQ(win_pixel(sx(390), sy(320)), 0x0000C8u);
    // Drawn again (a scroll or a refresh), the first is still where it was.
    sv_refresh(area);
    EXPECT_EQ(win_pixel(sx(40), sy(40)), 0xC80000u);
    // The point sets go with the items once the page is built anew.
    clear();
    EXPECT_EQ(count(SV_CUSTOM), 0);
}

TEST_F(SheetFigures, ColumnHeaderTable) {
    HeaderTable t{};
    header_table_init(&t, 3);
    header_table_add_column(&t, "Modifikationsbeiwert", "k", "mod", "-", 3, 60, 5);
    header_table_add_column(&t, "Teilsicherheitsbeiwert", "g", "M", "-", 3, 60, 5);
    header_table_add_column(&t, "", "f", "m,k", "N/mm2", 2, 80, 5);
    EXPECT_EQ(t.columns[0].x, 8);
    EXPECT_EQ(t.columns[1].x, 73);
    EXPECT_EQ(t.columns[2].x, 138);
    EXPECT_EQ(header_table_width(&t), 223);
    EXPECT_EQ(header_table_add_column(&t, "zu viel", "x", "", "", 1, 10, 5), nullptr);

    header_table_draw(0, 100, &t);
    std::vector<Line> l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ((std::vector<int>{l[0].x1, l[0].y1, l[0].x2}), (std::vector<int>{0, 91, 223}));
    clear();
    t.right_end = 400;
    header_table_draw(10, 100, &t);
    l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].x2, 400);
    EXPECT_EQ(text_get_flags(), 4096); // restored

    // The legend: a row per column with a description, 18 pixels apart.
    clear();
    header_legend_draw(20, 200, 3, t.columns);
    std::vector<int> ys;
    for (const ScrollViewItem* it = sv_area(area)->first; it; it = it->next)
        if (it->type == SV_TEXT && it->text.find("beiwert") != std::string::npos)
            ys.push_back(it->y1);
    EXPECT_EQ(ys, (std::vector<int>{200, 218}));
    clear();
    header_legend_draw(20, 200, 0, t.columns);
    EXPECT_EQ(sv_item_count(area), 0);
    header_table_free(&t);
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t.columns, nullptr);
}

// A dialog page with a sketch of figures and a header table, run by the single-page runner.
void sketch_page(int, int) {
    sheetview_set(-200, -160, 0, 1);
    text_set_color(BLACK_CI);
    widgets_set_fill_color(Nearest_Color_Index(220, 235, 250));
    sheetview_disc(0, 0, 60);
    sheetview_circle(0, 0, 60);
    sheetview_arc(0, 0, 80, 0, std::numbers::pi / 2);
    const double xs[] = {-140, -90, -140}, ys[] = {-100, -100, -40};
    widgets_set_fill_color(Nearest_Color_Index(230, 180, 90));
    sheetview_fill_polygon(3, xs, ys);
    sheetview_polygon(3, xs, ys);
    sheetview_dimension(2, -60, 90, 60, 90, 15);
    sheetview_set(0, 0, 0, 1);
    static HeaderTable table{};
    header_table_init(&table, 2);
    header_table_add_column(&table, "Durchmesser", "d", "", "mm", 1, 60, 5);
    header_table_add_column(&table, "Einbindetiefe", "t", "ef", "mm", 1, 60, 5);
    header_table_draw(380, 60, &table);
    header_legend_draw(380, 90, 2, table.columns);
}

TEST_F(SheetFigures, SketchFigurePageInADialog) {
    close_sheet();
    DialogSheet s;
    dlg_init_sheet(&s);
    std::snprintf(s.title, sizeof s.title, "Skizze");
    s.content_width = 560;
    s.content_height = 330;
    DialogPage p;
    dlg_init_pages(1, &p);
    p.build = sketch_page;
    static std::uint32_t disc = 0, polygon = 0;
    s.turn = [](int) {
        int a = dlg_page_area(0);
        if (a < 0 || !sv_area(a)->first) return;
        // The second turn: the page stands.
        const ScrollViewArea* v = sv_area(a);
        disc = win_pixel(v->x1 + 200 + 20, v->y1 + 160 + 20);
        polygon = win_pixel(v->x1 + 200 - 130, v->y1 + 160 - 90);
        if (const char* shot = std::getenv("SKETCH_SHOT")) win_save_png(shot);
    };
    s.preset_event = 7; // nothing handles it: a second turn follows, then the input has run out
    EXPECT_EQ(dlg_run_page(&s, &p), 0);
    EXPECT_EQ(disc, 0xDCEBFAu);
    EXPECT_EQ(polygon, 0xE6B45Au);
}

} // namespace
