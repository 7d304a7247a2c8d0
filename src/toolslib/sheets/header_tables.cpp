#include "toolslib/sheets/header_tables.h"

#include "toolslib/sheets/builder_state.h"
#include "toolslib/sheets/builders.h"
#include "toolslib/sheets/sheetview.h"

#include "platform/window/window.h"
#include "util/tamo.h"
#include "widgets/text_runs.h"

#include <algorithm>
#include <cstring>

namespace {

// Allocation size of each table's columns (the initialisers know n; add_column checks it).
struct Capacity {
    const HeaderColumn* columns;
    int n;
};
// The column arrays handed out by the table initialisers, by address (no reset: an entry only
// describes an array that its owner keeps).
Capacity g_capacities[32] = {};

void note_capacity(const HeaderColumn* columns, int n) {
    for (Capacity& c : g_capacities)
        if (c.columns == columns || !c.columns) {
            c = Capacity{columns, n};
            return;
        }
    g_capacities[0] = Capacity{columns, n};
}

int capacity_of(const HeaderColumn* columns) {
    for (const Capacity& c : g_capacities)
        if (columns && c.columns == columns) return c.n;
    return 0;
}

void forget_capacity(const HeaderColumn* columns) {
    for (Capacity& c : g_capacities)
        if (c.columns == columns) c = Capacity{nullptr, 0};
}

HeaderColumn default_column(int i) {
    HeaderColumn c{};
    text_copy_bounded(c.description, "Welcher Faktor ?", sizeof c.description);
    text_copy_bounded(c.symbol, "???", sizeof c.symbol);
    text_copy_bounded(c.unit, "???", sizeof c.unit);
    c.x = 68 * i;
    c.format = 6;
    c.width = 63;
    c.gap = 5;
    return c;
}

HeaderColumn* allocate(HeaderColumn* old, int n) {
    forget_capacity(old);
    if (n < 1) {
        mem_release(&old);
        return nullptr;
    }
    auto* columns = static_cast<HeaderColumn*>(
        mem_resize(old, sizeof(HeaderColumn) * static_cast<std::size_t>(n), 1));
    for (int i = 0; i < n; ++i)
        columns[i] = default_column(i);
    note_capacity(columns, n);
    return columns;
}

int centre_of(int x, const HeaderColumn& c) {
    return x + c.x + widgets_round(c.width / 2.0);
}

// Each drawing keeps its own enable switch, never changed here.
int g_columns_enabled = 1;
int g_table_enabled = 1;
int g_legend_enabled = 1;

} // namespace

void header_table_init(HeaderTable* table, int n) {
    if (!table) return;
    table->first = 0;
    table->left = 0;
    header_table_init_items(table, n, &table->columns);
}

void header_table_init_items(HeaderTable* table, int n, HeaderColumn** columns) {
    if (!table) return;
    table->spare[0] = 0;
    table->spare[1] = 1;
    table->spare[2] = 1;
    table->spare[3] = 0;
    table->spare[4] = 0;
    table->count = 0;
    table->right_end = -1;
    HeaderColumn* old = columns ? *columns : nullptr;
    table->columns = nullptr;
    HeaderColumn* fresh = allocate(old, n);
    if (columns) *columns = fresh;
    table->columns = fresh;
}

void header_table_free(HeaderTable* table) {
    if (!table) return;
    table->count = 0;
    forget_capacity(table->columns);
    mem_release(&table->columns);
}

int header_table_width(const HeaderTable* table) {
    if (!table) return 0;
    int w = table->left + 8;
    for (int i = 0; i < table->count; ++i)
        w += table->columns[i].width + table->columns[i].gap;
    return w;
}

HeaderColumn* header_table_add_column(HeaderTable* table, const char* description,
                                      const char* symbol, const char* index, const char* unit,
                                      int format, int width, int gap) {
    if (!table || !table->columns || table->count >= capacity_of(table->columns)) return nullptr;
    HeaderColumn& c = table->columns[table->count];
    text_copy_bounded(c.description, description ? description : "", 100);
    text_copy_bounded(c.symbol, symbol ? symbol : "", 50);
    text_copy_bounded(c.index, index ? index : "", 10);
    text_copy_bounded(c.unit, unit ? unit : "", 20);
    c.format = format;
    c.width = width;
    c.gap = gap;
    c.x = header_table_width(table);
    ++table->count;
    return &c;
}

void header_columns_draw(int x, int y, int n, const HeaderColumn* columns) {
    if (n < 1 || !columns) {
        text_set_flags(4096);
        return;
    }
    text_set_flags(0x11000);
    text_set_color(widgets_black());
    for (int i = 0; i < n; ++i) {
        const HeaderColumn& c = columns[i];
        int cx = centre_of(x, c);
        label_add_aligned(cx, y - 31, c.symbol, c.index[0] ? c.index : nullptr, 2, 4,
                          &g_columns_enabled);
    }
    text_set_flags(4096);
    text_set_color(Nearest_RGB_Color(160, 160, 164));
    for (int i = 0; i < n; ++i)
        label_add_aligned(centre_of(x, columns[i]), y - 15, columns[i].unit, nullptr, 2, 4,
                          &g_columns_enabled);
    text_set_color(widgets_black());
    sheetview_set_drawing(1);
    const HeaderColumn& last = columns[n - 1];
    sheetview_line(x, y - 9, x + last.x + last.width + last.gap, y - 9);
}

void header_table_draw(int x, int y, const HeaderTable* table) {
    if (!table) return;
    int flags = text_get_flags(), colour = text_get_color();
    int n = table->count;
    const HeaderColumn* columns = table->columns;
    bool units = false;
    for (int i = 0; i < n; ++i)
        if (columns[i].unit[0]) units = true;
    text_set_flags(0x11000);
    text_set_color(widgets_black());
    int sy = units ? y - 31 : y - 16;
    for (int i = 0; i < n; ++i) {
        const HeaderColumn& c = columns[i];
        int cx = centre_of(x, c) - 4;
        if (c.index[0])
            label_add_aligned(cx, sy, c.symbol, c.index, 2, 4, &g_table_enabled);
        else
            label_add_centred(cx, sy, c.symbol, &g_table_enabled);
    }
    if (units) {
        text_set_flags(4096);
        text_set_color(Nearest_RGB_Color(160, 160, 164));
        for (int i = 0; i < n; ++i)
            label_add_centred(centre_of(x, columns[i]) - 4, y - 15, columns[i].unit,
                              &g_table_enabled);
    }
    text_set_color(widgets_black());
    sheetview_set_drawing(1);
    int width = header_table_width(table);
    int end = table->right_end > 0 && table->right_end > x + width ? table->right_end : x + width;
    sheetview_line(x, y - 9, end, y - 9);
    text_set_flags(flags);
    text_set_color(colour);
}

void header_legend_draw(int x, int y, int n, const HeaderColumn* columns) {
    text_set_flags(4096);
    text_set_color(Nearest_RGB_Color(128, 128, 128));
    if (n < 1 || !columns) return;
    int f = 50;
    for (int i = 0; i < n; ++i) {
        const HeaderColumn& c = columns[i];
        if (!c.description[0]) continue;
        f = std::max(f, 8 * static_cast<int>(std::strlen(c.symbol)) +
                            6 * static_cast<int>(std::strlen(c.index)) + 5);
    }
    int row = y;
    for (int i = 0; i < n; ++i) {
        const HeaderColumn& c = columns[i];
        if (!c.description[0]) continue;
        if (c.index[0])
            label_add_with_unit(x, row, c.symbol, c.index, &g_legend_enabled);
        else
            label_add(x, row, c.symbol, g_legend_enabled);
        label_add(x + f, row, c.description, g_legend_enabled);
        row += 18;
    }
}

void toolslib_noop() {}
