#include "results/system_presentation.h"
#include "materials/design_standard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "annex/nad_record.h"
#include "design/layout_state.h"
#include "design/net_sections.h"
#include "design/penetration.h"
#include "design/placement.h"
#include "design/spacing_rules.h"
#include "materials/catalogue_access.h"
#include "materials/catalogues.h"
#include "materials/material_codes.h"
#include "materials/material_getters.h"
#include "materials/material_lists.h"
#include "materials/predicates.h"
#include "platform/base/zaz_layout.h"
#include "printlist/dimensions.h"
#include "printlist/graphic_state.h"
#include "printlist/graphics.h"
#include "printlist/headings.h"
#include "printlist/plot_file.h"
#include "printlist/table.h"
#include "results/drawing_support.h"
#include "results/run_input.h"
#include "results/spacing_figures.h"
#include "results/view_plot.h"
#include "util/codepage.h"
#include "util/numbers.h"
#include "util/program_state.h"
#include "util/tamo.h"

namespace {

using drawing_support::Chain;
using drawing_support::pen_and_fill;

constexpr double PI = std::numbers::pi;
constexpr const char* RHO = "\xCB";   // ρ of the print font
constexpr const char* ANGLE = "\xBA"; // the angle sign of the print font

struct Densities {
    double side = 0, main = 0; // kg/m³
};

Densities member_densities(const RunInput& ri) {
    const ConnectionInput& in = ri.in;
    Densities r;
    material_density(ri.dc, in.side_family, in.side_grade, ri.side_thickness_mm, &r.side, nullptr);
    material_density(ri.dc, in.main_family, in.main_grade, ri.member_width_mm, &r.main, nullptr);
    return r;
}

int type_index(const ConnectionInput& in) {
    const int type = in.fastener_type;
    return type >= 0 && type < FASTENER_TYPE_COUNT ? type : -1;
}

// A per-type count of the input as a whole number (0 outside the table's sizes).
int whole_count(const ConnectionInput& in, const double* table, int limit) {
    const int type = type_index(in);
    if (type < 0) return 0;
    const double n = table[type];
    return n >= 0 && n <= limit ? static_cast<int>(n) : 0;
}

int checked_count(int count) {
    return std::clamp(count, 0, LAYOUT_POSITIONS);
}

const FastenerPosition& position_at(PositionsView table, int index) {
    return table[std::clamp(index, 0, LAYOUT_POSITIONS - 1)];
}

using Spacings = MinimumSpacings;

// Minimum spacings of one member; alpha is the force-to-grain angle (radians).
Spacings member_spacings(const RunInput& ri, int family, double rho_k, double bolt_d,
                         double alpha) {
    const ConnectionInput& in = ri.in;
    SpacingCase c = input_spacing_case(ri.dc, in);
    c.material = family;
    c.rho_k = rho_k;
    c.bolt_d = bolt_d;
    c.alpha = alpha;
    c.beta = in.staple_back_angle * PI / 180.0;
    Spacings a;
    minimum_spacings(c, a);
    return a;
}

// The six minimum distances of one member with the labels of the mode's code, as its spacing
// figure names them: DIN EN 1995-1-1 Table 8.x and Figure 8.7 (a3,t, a3,c, a4,t, a4,c for the
// loaded and unloaded end and edge), DIN 1052:2008 a1,t, a1,c, a2,t, a2,c for the same four.
void write_spacing_line(const DesignCode& dc, std::FILE* file, const Spacings& a) {
    const char* format =
        dc.ec5 ? "a╬\\1╬r = %.1lf cm, a╬\\2╬r = %.1lf cm, a╬\\3,t╬r = %.1lf cm, a╬\\3,c╬r = "
                 "%.1lf cm, a╬\\4,t╬r = %.1lf cm, a╬\\4,c╬r = %.1lf cm"_cp437
               : "a╬\\1╬r = %.1lf cm, a╬\\2╬r = %.1lf cm, a╬\\1,t╬r = %.1lf cm, a╬\\1,c╬r "
                 "= %.1lf cm, a╬\\2,t╬r = %.1lf cm, a╬\\2,c╬r = %.1lf cm"_cp437;
    zaz_write_text_line(file, format, a.a1 / 10, a.a2 / 10, a.a3t / 10, a.a3c / 10, a.a4t / 10,
                        a.a4c / 10);
}

void write_realised_spacings(std::FILE* file, int columns, int rows, double a1, double a2) {
    a1 = std::fabs(a1), a2 = std::fabs(a2);
    if (columns > 1 && rows > 1)
        zaz_write_text_line(file, "a╬\\1,vorh╬r = %.2lf cm, a╬\\2,vorh╬r = %.2lf cm"_cp437.c_str(),
                            a1, a2);
    else if (columns > 1)
        zaz_write_text_line(file, "a╬\\1,vorh╬r = %.2lf cm"_cp437.c_str(), a1);
    else if (rows > 1)
        zaz_write_text_line(file, "a╬\\2,vorh╬r = %.2lf cm"_cp437.c_str(), a2);
}

void write_centroid_line(std::FILE* file, double xs, double ys) {
    zaz_write_text_line(file,
                        "Schwerpunkt der Verbindungsmittel vom Gelenkpunkt S bei x╬\\s╬r = %.2lf "
                        "cm, y╬\\s╬r = %.2lf cm"_cp437.c_str(),
                        xs, ys);
}

// Coordinates of one group relative to its centroid (x - x_s, y + y_s as the force routines
// take the lever arms), the angle of the radius and the distance.
void write_coordinate_table(std::FILE* file, PositionsView positions, int count, double xs,
                            double ys) {
    zaz_write_text_line(file, "%s",
                        "Koordinaten, Winkel und Abstand der Verbindungsmittel vom Schwerpunkt S");
    count = checked_count(count);
    std::vector<double> x(count), y(count), beta(count), r(count);
    for (int i = 0; i < count; ++i) {
        x[i] = positions[i].x - xs;
        y[i] = positions[i].y + ys;
        beta[i] = positions[i].direction * 180.0 / PI;
        r[i] = positions[i].r;
    }
    std::vector<TableColumn> columns;
    zaz_alloc_table_columns(5, &columns);
    columns[0].header2 = "Nr";
    columns[0].kind = "ZZ";
    columns[0].width = 3;
    columns[0].decimals = 0;
    const struct {
        std::string header;
        std::string unit;
        const std::vector<double>* values;
    } numeric[4] = {{"x╬\\i╬r"_cp437, "cm", &x},
                    {"y╬\\i╬r"_cp437, "cm", &y},
                    {std::string(1, '\xBB') + "╬\\i╬r"_cp437.c_str(), "°"_cp437, &beta},
                    {"r╬\\i╬r"_cp437, "cm", &r}};
    for (int c = 0; c < 4; ++c) {
        TableColumn& column = columns[c + 1];
        column.header2 = numeric[c].header;
        column.kind = numeric[c].unit;
        column.width = 7;
        column.decimals = 2;
        column.values = numeric[c].values->data();
    }
    ZazTabelle(file, 5, count, columns.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, 0,
               nullptr);
}

// The rafter group's largest angle to the rafter grain, folded into 0 .. pi/2.
double rafter_angle(const RunInput& ri) {
    double a = position_at(ri.rafter_positions(), ri.layout.rafter_angle_index).max_angle_rafter;
    if (!std::isfinite(a)) return 0;
    while (a > PI / 2)
        a -= PI;
    while (a < 0)
        a += PI;
    return std::asin(std::sin(a));
}

// The bolt diameter of the fixed list at the chosen index; outside the list the diameter kept
// in the input.
double listed_bolt_diameter(const ConnectionInput& in) {
    const DiameterList& list = bolt_diameter_list();
    if (in.connector_bolt_index >= 0 && in.connector_bolt_index < list.count &&
        in.connector_bolt_index < DIAMETER_LIST_SIZE)
        return list.diameters[in.connector_bolt_index];
    return in.connector_bolt_d;
}

void write_section_line(std::FILE* file, const char* name, double t, double h, double a, double w,
                        double i) {
    std::string format = std::string(name) +
                         ": t = %.1lf cm, h = %.1lf cm, A╬\\n╬r = %.2lf cm╬/2╬r, W╬\\n╬r = %.2lf "
                         "cm╬/3╬r, I╬\\n╬r = %.2lf cm╬/4╬r"_cp437.c_str();
    zaz_write_text_line(file, format.c_str(), t, h, a, w, i);
}

void write_material_line(std::FILE* file, const char* who, int family, int grade, double rho) {
    std::string format = std::string(who) + " aus %s mit %s╬\\k╬r = %.0lf kg/m╬/3╬r"_cp437.c_str();
    zaz_write_text_line(file, format.c_str(), material_display_name(family, grade), RHO, rho);
}

// Materials and net sections by connection type; returns the side member's force-to-grain
// angle (radians) used for its minimum spacings.
double write_members(const RunInput& ri, std::FILE* file, const Densities& rho) {
    const ConnectionInput& in = ri.in;
    const ConnectionLayout& lay = ri.layout;
    const int type = in.connection_type;
    if (type != CONNECTION_SIDE_TIMBERS && type != CONNECTION_TONGS &&
        type != CONNECTION_ONE_SIDED_TONG)
        return 0;
    double a_side = 0, w_side = 0, i_side = 0, a_collar = 0, w_collar = 0, i_collar = 0;
    double a_rafter = 0, w_rafter = 0, i_rafter = 0;
    compute_net_section_values(ri.dc, ri.layout_view(), in, ri.side_thickness_mm,
                               ri.member_width_mm, &a_side, &w_side, &i_side, &a_collar, &w_collar,
                               &i_collar, &a_rafter, &w_rafter, &i_rafter);
    const bool same = in.main_family == in.side_family && in.main_grade == in.side_grade;
    if (type == CONNECTION_SIDE_TIMBERS) {
        const int type_code = in.fastener_type;
        if (is_nail_or_screw_type(type_code) || type_code == STAPLE)
            zaz_write_text_line(file, "%s",
                                "Anschluss mit beidseitigen Seitenhölzern"_cp437.c_str());
        else
            zaz_write_text_line(
                file, "%s",
                "Anschluss mit beidseitigen Seitenhölzern und zweischnittigen Verbindungsmitteln"_cp437
                    .c_str());
        if (same) {
            zaz_write_text_line(
                file,
                "Hölzer aus %s mit %s╬\\k╬r = %.0lf kg/m╬/3╬r, Nutzungsklasse %d"_cp437.c_str(),
                material_display_name(in.side_family, in.side_grade), RHO, rho.side,
                in.service_class);
        } else {
            write_material_line(file, "Kehlbalken/Sparren", in.main_family, in.main_grade,
                                rho.main);
            write_material_line(file, "Seitenhölzer"_cp437.c_str(), in.side_family, in.side_grade,
                                rho.side);
        }
        write_section_line(file, "Seitenholz", in.side_thickness, in.collar_height, a_side, w_side,
                           i_side);
        write_section_line(file, "Kehlbalken", in.member_width, in.collar_height, a_collar,
                           w_collar, i_collar);
        write_section_line(file, "Sparren", in.member_width, in.rafter_height, a_rafter, w_rafter,
                           i_rafter);
        return position_at(ri.collar_positions(), lay.governing_index).max_angle_x;
    }
    const bool one_sided = type == CONNECTION_ONE_SIDED_TONG;
    if (same) {
        write_material_line(file, "Hölzer"_cp437.c_str(), in.side_family, in.side_grade, rho.side);
    } else {
        write_material_line(file, "Sparren", in.main_family, in.main_grade, rho.main);
        write_material_line(file, one_sided ? "Zange  " : "Zangen ", in.side_family, in.side_grade,
                            rho.side);
    }
    if (one_sided) {
        write_section_line(file, "Zange  ", in.side_thickness, in.collar_height, 2 * a_side,
                           2 * w_side, 2 * i_side);
        write_section_line(file, "Sparren", in.member_width, in.rafter_height, a_rafter, w_rafter,
                           i_rafter);
    } else {
        write_section_line(file, "je Zange", in.side_thickness, in.collar_height, a_side, w_side,
                           i_side);
        write_section_line(file, "Sparren ", in.member_width, in.rafter_height, a_rafter, w_rafter,
                           i_rafter);
    }
    return position_at(ri.rafter_positions(), lay.governing_index).max_angle_x;
}

// ---- section plot ----

void filled_rectangle(double x1, double y1, double x2, double y2) {
    double xs[4] = {x1, x1, x2, x2}, ys[4] = {y1, y2, y2, y1};
    plot_fill_polygon(4, xs, ys);
}

void outlined_rectangle(double x1, double y1, double x2, double y2) {
    double xs[4] = {x1, x1, x2, x2}, ys[4] = {y1, y2, y2, y1};
    plot_fill_polygon(4, xs, ys);
    plot_set_pen_rgb(0, 0, 0);
    plot_polyline(4, xs, ys);
}

int section_anchorage_case(const RunInput& ri, const Densities& rho) {
    const ConnectionInput& in = ri.in;
    AnchorageOutcome unused;
    return fastener_anchorage_factor(input_anchorage_joint(ri.dc, in, ri.side_thickness_mm,
                                                           ri.member_width_mm, rho.side, rho.main),
                                     unused);
}

// The fasteners of the first collar column; returns nothing, adds one point per row to the chain.
void draw_section_fasteners(const RunInput& ri, Chain& vertical, double outer,
                            const Densities& rho) {
    const ConnectionInput& in = ri.in;
    const int type = in.fastener_type;
    const double half_b = in.member_width / 2;
    const int rows =
        std::min(whole_count(in, in.rows, LAYOUT_MAX_ROWS), checked_count(ri.layout.collar_count));
    const PositionsView collar = ri.collar_positions();
    pen_and_fill(0, 0, 140);
    const double r = in.fastener_d / 20.0;
    const bool nail_like = is_nail_or_screw_type(type) || type == STAPLE;
    int anchorage = 0;
    double length = 0, spread = 0;
    if (nail_like) {
        plot_set_hatch(55);
        length = in.fastener_length / 10.0;
        spread = (in.fastener_dk / 10.0) * std::sin(in.staple_back_angle * PI / 180.0) / 2;
        anchorage = section_anchorage_case(ri, rho);
    } else if (type == DOWEL || type == BOLT) {
        plot_set_hatch(55);
    }
    for (int i = 0; i < rows; ++i) {
        const double y = collar[i].y;
        double x_first;
        if (type == DOWEL || type == BOLT) {
            filled_rectangle(-outer, y - r, outer, y + r);
            x_first = -outer;
        } else if (is_connector_type(type)) {
            const double c = connector_value(type, in.catalogue_record, "dc") / 20.0;
            const double k = connector_value(type, in.catalogue_record, "hc") / 10.0;
            const double rb = listed_bolt_diameter(in) / 20.0;
            plot_set_hatch(50);
            pen_and_fill(20, 20, 230);
            filled_rectangle(half_b - k / 2, y - c, half_b + k / 2, y + c);
            filled_rectangle(-half_b - k / 2, y - c, -half_b + k / 2, y + c);
            pen_and_fill(0, 0, 140);
            filled_rectangle(-outer, y - rb, outer, y + rb);
            x_first = -outer;
        } else if (nail_like) {
            const bool both = anchorage == 2 && in.two_sided == 1;
            const bool from_right = both || i % 2 == 0;
            const bool from_left = both || i % 2 == 1;
            auto one = [&](double face, double w, double l) {
                if (type == STAPLE) {
                    filled_rectangle(face, y - spread - r, face - l, y - spread + r);
                    filled_rectangle(face, y + spread - r, face - l, y + spread + r);
                } else {
                    draw_nail_in_section(face, y, w, l);
                }
            };
            x_first = outer;
            if (from_right) one(outer, -r, length);
            if (from_left) {
                one(-outer, r, -length);
                x_first = -outer;
            }
        } else {
            continue;
        }
        vertical.add(x_first, y);
    }
}

} // namespace

void draw_nail_in_section(double x, double y, double w, double L) {
    double sx[4] = {x, x - L, x - L, x}, sy[4] = {y - w, y - w, y + w, y + w};
    plot_fill_if_enabled(4, sx, sy);
    double hx[4] = {x, x - 1.5 * w, x - 1.5 * w, x},
           hy[4] = {y - 4 * w, y - 4 * w, y + 4 * w, y + 4 * w};
    plot_fill_if_enabled(4, hx, hy);
}

double section_plot_scale(double b, double t, double h, double width, double height) {
    const double w = plot_valid_size(width), hp = plot_valid_size(height);
    const double x1 = 1.05 * (b / 2 + t), y0 = -0.51 * h;
    return settle_plot_scale(
        [&](double s) { return std::min(w / (2 * x1 + 1.8 / s), hp / (1.8 / s - 2 * y0)); });
}

void write_section_plot(const RunInput& ri, std::FILE* file) {
    const ConnectionInput& in = ri.in;
    const int type = in.connection_type;
    const bool plates = type == CONNECTION_SIDE_PLATES;
    const bool with_collar = type == CONNECTION_SIDE_TIMBERS || plates;
    const bool tongs = type == CONNECTION_TONGS || type == CONNECTION_ONE_SIDED_TONG;
    const double b = in.member_width, h = in.collar_height;
    // The outer face of the side members: plates stand their own thickness off the collar beam.
    const double t = plates ? in.plate_thickness : in.side_thickness;
    const double half_b = b / 2, outer = half_b + t;
    const Densities rho = member_densities(ri);

    Chain vertical, horizontal;
    const double x1 = 1.05 * outer, x0 = -x1, y0 = -0.51 * h, y1 = -y0;
    const double s =
        section_plot_scale(b, t, h, ri.print.section_plot_width, ri.print.section_plot_height);
    const double x_min = x0 - 1.2 / s, x_max = x1 + 0.6 / s;
    const double y_min = y0 - 1.2 / s, y_max = y1 + 0.6 / s;

    // The plot file is written with the print list; one that cannot be written fails the list.
    std::FILE* plot =
        file ? spf_open_plot_file(plot_file_name(ri.component_id, "03.SPF").c_str()) : nullptr;
    spf_begin(plot, x_min, y_max, x_max, y_min, s, 0, "Schnitt quer II M 1:%2.0lf", 1 / s);
    if (plot) {
        spf_set_font(2);
        spf_set_linetype(0);
        spf_set_pen(1);
        spf_set_filling(5);
        spf_set_layer(0);
    }
    ZAZ_reserveSpaceCM(file, static_cast<float>((y_max - y_min) * s + 1.0));
    zaz_write_text_line(file, "╬bSchnitt A-A Kehlbalken Maßstab 1:%2.0lf╬r"_cp437.c_str(), 1 / s);
    plot_begin_uniform(file, x_min, y_min, x_max, y_max, s, 0, nullptr);
    file_printf(file, " 6 %lf\n", 0.04);

    plot_set_hatch(32);
    plot_set_fill_rgb(218, 165, 32);
    if (with_collar) {
        plot_set_pen_rgb(100, 62, 15);
        plot_set_hatch(43);
        outlined_rectangle(-half_b, -h / 2, half_b, h / 2);
    }

    // Side members: the left one, and the right one except for the one-sided tong.
    const double y_low = plates ? -in.plate_height / 2 : -h / 2;
    const double y_high = -y_low;
    const double e = (tongs ? 0.3 : 0.9) / s;
    plot_dimension_nonzero(-outer - e, y_low, -outer - e, y_high, 0.1, 1.0, 0);
    vertical.add(-outer, y_low);
    vertical.add(-outer, y_high);
    const double width_end = type == CONNECTION_ONE_SIDED_TONG ? half_b : outer;
    plot_dimension_nonzero(-outer, -h / 2 - 1.2 / s, width_end, -h / 2 - 1.2 / s, 0.1, 1.0, 0);
    horizontal.add(-outer, y_low);
    horizontal.add(-half_b, y_low);
    auto member_colours = [&] {
        if (plates) {
            plot_set_fill_rgb(20, 180, 240);
            plot_set_hatch(0);
        } else {
            plot_set_hatch(43);
            plot_set_fill_rgb(205, 133, 63);
        }
    };
    member_colours();
    outlined_rectangle(-outer, y_low, -half_b, y_high);
    if (type != CONNECTION_ONE_SIDED_TONG) {
        member_colours();
        outlined_rectangle(half_b, y_low, outer, y_high);
        horizontal.add(outer, y_low);
        horizontal.add(half_b, y_low);
    }

    if (with_collar) draw_section_fasteners(ri, vertical, outer, rho);

    pen_and_fill(0, 0, 0);
    dimchain_draw_axis(horizontal.points, "mm", 2, -h / 2 - 0.6 / s, 0.1, -1.0, 0);
    if (with_collar) dimchain_draw_axis(vertical.points, "mm", 3, -outer - 0.3 / s, 0.1, -1.0, 0);
    file_printf(file, " -1\n");
    spf_close();
}

void write_system_presentation(const RunInput& ri, std::FILE* file) {
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    const ConnectionLayout& lay = ri.layout;
    const int type = in.connection_type;
    const bool side_timbers = type == CONNECTION_SIDE_TIMBERS;
    const bool plates = type == CONNECTION_SIDE_PLATES;
    const int options = ri.print.options;
    const Densities rho = member_densities(ri);

    zaz_write_heading(file, 1, "Systemdarstellung");
    zaz_set_left_margin(file, 0.4);
    zaz_write_heading(file, 2, "Statische Werte und konstruktive Randbedingungen");
    zaz_write_text_line(file, "╬bNutzungsklasse %d, Anschlusswinkel %s = %.1lf°"_cp437.c_str(),
                        in.service_class, ANGLE, in.connection_angle);
    const double side_angle = write_members(ri, file, rho);
    if (needs_end_clamp_bolts(in)) {
        if (dc.ec5)
            zaz_write_text_line(
                file, "%s",
                "An den Enden der Seitenhölzer sollten zusätzliche Klemmbolzen angeordnet werden"_cp437
                    .c_str());
        else
            zaz_write_text_line(file, "%s",
                                "Gemäß DIN 1052, 13.3.1 (8) sind an den Enden der Seitenhölzer "
                                "zusätzliche Klemmbolzen anzuordnen"_cp437.c_str());
    }

    // Rafter joint.
    zaz_write_text_line(file, "%s",
                        side_timbers ? "╬bVerbindung Seitenholz/Sparren"_cp437.c_str()
                                     : "╬bVerbindung Kehlbalken/Sparren"_cp437.c_str());
    zaz_write_text_line(file,
                        "max %s = %.1lf ° => minimale einzuhaltende Abstände am %s"_cp437.c_str(),
                        ANGLE, side_angle * 180.0 / PI, side_timbers ? "Seitenholz" : "Kehlbalken");
    write_spacing_line(
        dc, file,
        member_spacings(ri, in.side_family, rho.side, listed_bolt_diameter(in), side_angle));
    const double alpha_r = rafter_angle(ri);
    zaz_write_text_line(
        file, "max %s = %.1lf ° => minimale einzuhaltende Abstände am Sparren"_cp437.c_str(), ANGLE,
        alpha_r * 180.0 / PI);
    write_spacing_line(
        dc, file, member_spacings(ri, in.main_family, rho.main, listed_bolt_diameter(in), alpha_r));
    const int rows = whole_count(in, in.rows, LAYOUT_MAX_ROWS);
    write_realised_spacings(file, whole_count(in, in.rafter_columns, LAYOUT_MAX_COLUMNS), rows,
                            lay.rafter_abs_column_spacing, lay.rafter_abs_row_spacing);
    write_centroid_line(file, lay.rafter_xs, lay.rafter_ys);
    if (lay.rafter_ip > 0)
        zaz_write_text_line(file, "Polares Trägheitsmoment I╬\\p1╬r = %.2lf cm╬/4╬r"_cp437.c_str(),
                            lay.rafter_ip);
    if (flag_test(options, PRINT_FASTENER_COORDINATES))
        write_coordinate_table(file, ri.rafter_positions(), lay.rafter_count, lay.rafter_xs,
                               lay.rafter_ys);

    // Collar joint of side timbers and side plates.
    if (side_timbers || plates) {
        zaz_write_text_line(file, "%s",
                            side_timbers ? "╬bVerbindung Kehlbalken/Seitenholz╬r"_cp437.c_str()
                                         : "╬bVerbindung Kehlbalken/Seitenblech╬r"_cp437.c_str());
        zaz_write_text_line(file,
                            "max %s = %.1lf ° => minimale einzuhaltende Abstände"_cp437.c_str(),
                            ANGLE, side_angle * 180.0 / PI);
        write_spacing_line(
            dc, file,
            member_spacings(ri, in.side_family, rho.side, in.connector_bolt_d, side_angle));
        write_realised_spacings(file, whole_count(in, in.collar_columns, LAYOUT_MAX_COLUMNS), rows,
                                lay.collar_abs_column_spacing, lay.collar_abs_row_spacing);
        write_centroid_line(file, lay.collar_xs, lay.collar_ys);
        zaz_write_text_line(file, "Polares Trägheitsmoment I╬\\p2╬r = %.2lf cm╬/4╬r"_cp437.c_str(),
                            lay.collar_ip);
        if (flag_test(options, PRINT_FASTENER_COORDINATES))
            write_coordinate_table(file, ri.collar_positions(), lay.collar_count, lay.collar_xs,
                                   lay.collar_ys);
    }

    if (flag_test(options, PRINT_SPACING_SKETCHES)) {
        if (dc.ec5)
            draw_spacing_figure_en(file, 1, 0.1);
        else
            draw_spacing_figure_din(file, 1, 0.1);
    }
    if (flag_test(options, PRINT_PLOT_VIEW)) write_view_plot(ri, file);
    if (flag_test(options, PRINT_PLOT_SECTION)) write_section_plot(ri, file);
}
