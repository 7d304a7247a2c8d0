#include "printlist/plot_file.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "printlist/graphic_state.h"
#include "printlist/line_writer.h"
#include "util/file_access.h"
#include "util/numbers.h"

namespace {

constexpr int TITLE_LENGTH = 255;

struct FontLine {
    const char* name; // between « and »
    int bold;
    double height;
};
constexpr FontLine FONTS[12] = {
    {" 0.18  normal  ", 0, 1.8}, {" 0.18  kursiv  ", 0, 1.8},  {" 0.20  normal  ", 0, 2.0},
    {" 0.20  kursiv  ", 0, 2.0}, {" 0.35  normal  ", 1, 3.5},  {" 0.35  kursiv  ", 1, 3.5},
    {" 0.50  normal  ", 0, 5.0}, {" 0.50  kursiv  ", 0, 5.0},  {" 0.70  normal  ", 1, 7.0},
    {" 0.70  kursiv  ", 1, 7.0}, {" 1.0   normal  ", 1, 10.0}, {" 1.00  kursiv  ", 1, 10.0},
};

void write_pens(PlotFile* file, int colours) {
    static const char* const WIDTHS[7] = {"0.180000", "0.200000", "0.350000", "0.500000",
                                          "0.750000", "1.000000", "0.020000"};
    for (int c = 0; c <= colours; ++c)
        for (int k = 0; k < 7; ++k)
            LineWriter(file).text(" ").integer(7 * c + k).text("  ").text(WIDTHS[k]).text(" ")
                .integer(c).text("\n");
}

void write_coordinates_and_layers(PlotFile* file, double scale, double origin_x, double origin_y) {
    LineWriter(file)
        .text("-coordinates 1\n 0 \xAE" "1:").fixed(100 / scale, 0).text("\xAF ")
        .fixed(100 / scale, 0).text(" 0 ").number(origin_x).text(" ").number(origin_y)
        .text(" 0 0.0 0.0 0 0.0 0.0\n");
    std::fputs("-layers 5\n"
                       " 0 \xAE"
                       "Folie 1\xAF 1 1 \xAE"
                       "Schnitt\xAF\n"
                       " 1 \xAE"
                       "Folie 2\xAF 1 1 \xAE"
                       "Bewehrung\xAF\n"
                       " 2 \xAE"
                       "Folie 3\xAF 1 1 \xAE"
                       "Verma\xE1ung\xAF\n"
                       " 3 \xAE"
                       "Folie 4\xAF 1 1 \xAE"
                       "Schraffur\xAF\n"
                       " 4 \xAE"
                       "Folie 5\xAF 1 1 \xAE"
                       "Texte\xAF\n"
                       "*EOT\n\n",
               file);
}

// The turned box of the plot: least x and y and the size.
void turned_box(double x1, double y1, double x2, double y2, double rotation, double* least_x,
                double* least_y, double* width, double* height) {
    double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
    transform_points(xs, ys, 4, 0, 0, rotation, 1);
    *least_x = *std::min_element(xs, xs + 4);
    *least_y = *std::min_element(ys, ys + 4);
    *width = *std::max_element(xs, xs + 4) - *least_x;
    *height = *std::max_element(ys, ys + 4) - *least_y;
}

using TableWriter = void (*)(PlotFile*, double, double, double);

int begin(PlotFile* file, double x1, double y1, double x2, double y2, double scale, double rotation,
          const char* title, TableWriter tables, SpfHeaderWriter header) {
    PlotState& s = plot_state();
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1.0 / PLOT_SCALE_LIST[PLOT_SCALE_COUNT - 1];
    s.plot_file = file;
    s.plot_scale = scale;
    if (!file) return -1;
    double lx, ly, w, h;
    turned_box(x1, y1, x2, y2, rotation, &lx, &ly, &w, &h);
    if (header) {
        header(file, title, -lx, -ly, w * scale, h * scale);
    } else {
        std::fprintf(file, "varn-Sketcher (1.0)A\n%s\n%lf %lf\n0\n\n", title, w * scale, h * scale);
        std::fprintf(file, "*TABLES\n");
        tables(file, scale, -lx * scale, -ly * scale);
    }
    s.plot_point = 1;
    s.plot_element = 1;
    std::fprintf(file, "*ENTITIES\n-setcoorsys 0\n-setlayer %d\n", 0);
    s.plot_pen = s.plot_filling = s.plot_line_type = s.plot_font = 0;
    return 0;
}

void format_title(char* title, const char* format, va_list args) {
    if (!format) {
        title[0] = '\0';
        return;
    }
    std::vsnprintf(title, TITLE_LENGTH + 1, format, args);
}

} // namespace

void spf_grey_table(PlotFile* file, double scale, double origin_x, double origin_y) {
    int n = plot_state().plot_colours;
    LineWriter(file)
        .text("-colors 5\n 1 100 100 100\n 2 133 133 133\n 3 165 165 165\n"
              " 4  198 198 198\n 5  230 230 230\n-pens ")
        .integer(7 * (n + 1) + 1).text("\n");
    write_pens(file, n);
    LineWriter(file)
        .text(" ").integer(7 * (n + 1)).text("  0.0001 ").integer(n).text("\n\n")
        .text("-linetypes 5\n0 0 1\n1 1 0 2.0 1.0\n2 2 0 3.0 1.0 0.5 1.0\n"
              "3 1 0 1.0 2.0\n4 1 0 0.1 20.0\n-fonts 12\n");
    for (int i = 0; i < 12; ++i)
        LineWriter(file)
            .integer(i, 3).text(" \xAE").text(FONTS[i].name).text("\xAF 0 ").integer(FONTS[i].bold)
            .text(" ").fixed(FONTS[i].height, 6, 9).text(" 0.700000 3.000000 ")
            .text(i % 2 ? "15.000000" : "0.000000").text(" 1\n");
    LineWriter(file).text("-fillings ").integer(n + 3).text("\n");
    for (int j = 0; j <= n; ++j)
        LineWriter(file).text(" ").integer(j).text(" 00.0 1 0 0.20000 ").integer(7 * j + 2)
            .text(" 0\n");
    LineWriter(file)
        .text(" ").integer(n + 1).text(" 0.000000 1   0 1.000000 1 0\n")
        .text(" ").integer(n + 2).text(" 0.000000 1   0 10000.000000 1 4\n");
    write_coordinates_and_layers(file, scale, origin_x, origin_y);
}

void spf_colour_table(PlotFile* file, double scale, double origin_x, double origin_y) {
    int n = plot_state().plot_colours;
    std::fprintf(file,
                 "-colors %d\n 1  0 0 194\n 2  255 0 0\n 3  68 255 0\n 4  255 101 255\n"
                 " 5  255 255 0\n",
                 n);
    for (int c = 6; c <= n; ++c)
        std::fprintf(file, "%d  %d %d %d\n", c, 20 * (c - 5), 20 * (c - 5), 20 * (c - 5));
    std::fprintf(file, "-pens %d\n", 7 * (n + 1));
    write_pens(file, n);
    std::fprintf(file, "-linetypes 4\n 0 0 1\n 1 1 0 2.0 1.0\n 2 2 0 3.0 1.0 1.0 1.0\n"
                       " 3 1 0 1.0 2.0\n");
    std::fprintf(file, "-fonts 12\n");
    for (int i = 0; i < 12; ++i)
        std::fprintf(file, " %d \xAE%s\xAF 0 %d %f 0.700000 3.000000 %s 1\n", i,
                     i == 11 ? " 1.0   kursiv  " : FONTS[i].name, FONTS[i].bold, FONTS[i].height,
                     i % 2 ? "15.000000" : "0.000000");
    std::fprintf(file, "-fillings %d\n", 3 * (n + 1));
    for (int c = 0; c <= n; ++c) {
        std::fprintf(file, " %d -45.000000 1   0 1.000000 %d 0\n", 3 * c, 7 * c + 6);
        std::fprintf(file, " %d 45.000000 2   0 1.000000 %d 0    1 1.000000 %d 1 \n", 3 * c + 1,
                     7 * c + 6, 7 * c + 6);
        std::fprintf(file, " %d 0.000000 1   0 0.010000 %d 0\n", 3 * c + 2, 7 * c);
    }
    write_coordinates_and_layers(file, scale, origin_x, origin_y);
}

int spf_begin(PlotFile* file, double x1, double y1, double x2, double y2, double scale,
              double rotation, const char* format, ...) {
    char title[TITLE_LENGTH + 1];
    va_list args;
    va_start(args, format);
    format_title(title, format, args);
    va_end(args);
    return begin(file, x1, y1, x2, y2, scale, rotation, title, spf_grey_table, nullptr);
}

int spf_begin_colour(PlotFile* file, double x1, double y1, double x2, double y2, double scale,
                     double rotation, const char* format, ...) {
    char title[TITLE_LENGTH + 1];
    va_list args;
    va_start(args, format);
    format_title(title, format, args);
    va_end(args);
    return begin(file, x1, y1, x2, y2, scale, rotation, title, spf_colour_table, nullptr);
}

int spf_begin_with_header(PlotFile* file, double x1, double y1, double x2, double y2, double scale,
                          double rotation, const char* title, SpfHeaderWriter writer) {
    char text[TITLE_LENGTH + 1];
    std::snprintf(text, sizeof text, "%s", title ? title : "");
    if (!writer) return begin(file, x1, y1, x2, y2, scale, rotation, text, spf_grey_table, nullptr);
    return begin(file, x1, y1, x2, y2, scale, rotation, text, nullptr, writer);
}

void spf_set_pen(int pen) {
    int n = plot_state().plot_colours;
    plot_state().plot_pen = pen < 0 ? 0 : pen >= 7 * (n + 1) ? 7 * n + 6 : pen;
}

void spf_set_filling(int filling) {
    int n = plot_state().plot_colours;
    plot_state().plot_filling = filling < 0 ? -1 : filling >= 3 * (n + 1) ? 3 * n + 2 : filling;
}

void spf_set_linetype(int type) {
    plot_state().plot_line_type = std::clamp(type, 0, 3);
}

void spf_set_font(int font) {
    plot_state().plot_font = std::clamp(font, 0, 11);
}

void spf_set_layer(int layer) {
    if (plot_state().plot_file)
        std::fprintf(plot_state().plot_file, "-setlayer %d\n", std::clamp(layer, 0, 4));
}

void spf_close() {
    PlotState& s = plot_state();
    if (!s.plot_file) return;
    std::fprintf(s.plot_file, "*EOI\n\n");
    output_group_close(s.plot_file);
    s.plot_file = nullptr;
}

PlotFile* spf_open_plot_file(const char* path) {
    return output_group_open(path);
}

int spf_is_open() {
    return plot_state().plot_file != nullptr;
}
