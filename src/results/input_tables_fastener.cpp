// The fastener section of the print list's input data: the chosen fastener with its dimensions
// and options, the rope effect, the calculation method and the fastener counts.
#include <string>

#include "annex/nad_record.h"
#include "design/applicability.h"
#include "design/layout_state.h"
#include "materials/catalogues.h"
#include "materials/design_standard.h"
#include "materials/fastener_types.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"
#include "materials/steel_grades.h"
#include "printlist/headings.h"
#include "results/input_tables.h"
#include "util/codepage.h"
#include "util/program_state.h"

namespace {

// Only the value 1 counts as driven from both sides. write_count_lines makes the same test when it
// doubles the printed number, so the two must change together.
const char* arrangement(const ConnectionInput& in) {
    return in.two_sided == 1 ? "zweiseitig" : "wechselseitig";
}

// The text brings its own leading comma because it is appended straight after a dimension in the
// format.
const char* predrilled_text(const ConnectionInput& in) {
    return in.predrilled ? ", vorgebohrt" : ", nicht vorgebohrt";
}

// Dry timber gives an empty string, so the caller's format can keep its last %s in either case.
const char* fibre_saturation_text(const ConnectionInput& in) {
    return in.wet_timber ? ", Bauholz mit Fasersättigung"_cp437.c_str() : "";
}

const char* bolt_kind(const ConnectionInput& in) {
    return in.as_threaded_rod ? "Gewindestange" : "Bolzen";
}

// The leading blank belongs to the text, so nothing extra is printed for a bolt that is not
// fitted.
const char* fitted_text(const ConnectionInput& in) {
    return in.as_fitted_bolt ? " als Passbolzen" : "";
}

// The option alone is not enough: the outer diameter must also exceed 1 mm. A washer ticked with d
// = 0 or d = 1.0 counts as not given and gets no line.
bool washer_given(const ConnectionInput& in) {
    return in.with_washer && in.washer_outer_d > 1.0;
}

void write_washer_line(std::FILE* file, const ConnectionInput& in) {
    if (washer_given(in))
        zaz_write_text_line(file, "Unterlegscheibe d = %.0lf mm", in.washer_outer_d);
}

// The screw lines 11 to 15, 43 and 44: steel and pre-drilling, and the wood species.
void write_steel_line(std::FILE* file, const ConnectionInput& in) {
    zaz_write_text_line(file, "%s, %s",
                        in.stainless_steel ? "aus rostfreiem Stahl" : "aus Kohlenstoffstahl",
                        in.predrilled ? "vorgebohrt" : "nicht vorgebohrt");
    // The species line appears only when the option is set; the steel line above is written in
    // either case.
    if (in.spruce_fir_pine)
        zaz_write_text_line(file, "%s", "Verwendung der Holzarten: Fichte, Tanne oder Kiefer");
}

// Nails not predrilled in timber that should be predrilled: designed as stored, and advised.
void write_predrilling_advice(const DesignCode& dc, std::FILE* file, const ConnectionInput& in) {
    // Advice only: the input stays as stored, and the description has already printed whether the
    // nails are predrilled.
    if (nails_should_be_predrilled(dc, in))
        zaz_write_text_line(file, "%s", nail_predrilling_advice(dc));
}

// The bolt of a ring or disc connector: its diameter from the fixed bolt list.
void write_connector_bolt_line(std::FILE* file, const ConnectionInput& in) {
    const DiameterList& bolts = bolt_diameter_list();
    // The index is held against both the list's count and the array size before it is used.
    // Outside either limit the diameter stays 0 and the line is still written, as M 0.
    double d_bolt = 0;
    if (in.connector_bolt_index >= 0 && in.connector_bolt_index < bolts.count &&
        in.connector_bolt_index < DIAMETER_LIST_SIZE)
        d_bolt = bolts.diameters[in.connector_bolt_index];
    zaz_write_text_line(file, "%s M %.0lf, %s%s╬r"_cp437.c_str(), bolt_kind(in), d_bolt,
                        steel_grade_name(in.bolt_steel_grade), fitted_text(in));
}

// The first matching branch writes the description and the later ones are skipped, so the order
// matters: RING_A1 stands before the general connector test and thus gets its own line without a
// steel grade. A type that matches no branch writes nothing. Several branches share fields with
// different meanings, so a format and its arguments have to be changed together.
void write_description(const DesignCode& dc, std::FILE* file, const ConnectionInput& in) {
    const int type = in.fastener_type;
    const char* name = fastener_type_name(type, 0);
    if (is_special_nail_type(type)) {
        zaz_write_text_line(
            file,
            "%s, %.1lf x %.1lf mm, %s, d╬\\k╬r = %.1lf mm, l╬\\ef╬r = %.1lf mm%s"_cp437.c_str(),
            name, in.fastener_d, in.fastener_length, arrangement(in), in.fastener_dk,
            in.fastener_lef, predrilled_text(in));
        // The sign is a single byte of the print code page. It is wrapped in a one-character
        // string so that it can pass through %s.
        if (in.predrilled_core)
            zaz_write_text_line(file, "Vorgebohrt mit Bohrlochdurchmesser %s Kerndurchmesser",
                                std::string(1, cp437::LESS_EQUAL).c_str());
        write_predrilling_advice(dc, file, in);
    } else if (type == NAIL) {
        zaz_write_text_line(file, "%s, %.1lf x %.1lf mm, %s, d╬\\k╬r = %.1lf mm%s%s"_cp437.c_str(),
                            name, in.fastener_d, in.fastener_length, arrangement(in),
                            in.fastener_dk, predrilled_text(in), fibre_saturation_text(in));
        // The same flag decides n_ef in the rafter check: nails staggered by 1 d skip the
        // reduction for nails in a row along the grain. The reduction note is therefore written
        // only without the stagger, and only when dc.ec5 is set; otherwise neither line appears.
        if (in.nails_offset_1d)
            zaz_write_text_line(
                file, "%s",
                "Nägel werden in Faserrichtung um 1d versetzt angeordnet"_cp437.c_str());
        else if (dc.ec5)
            zaz_write_text_line(
                file, "%s",
                "Tragfähigkeit wird gemäß DIN EN 1995-1-1, 8.3.1.1(8) abgemindert"_cp437.c_str());
        write_predrilling_advice(dc, file, in);
    } else if (type == SPAX_CSK_PART_THREAD || type == SPAX_WASHER_HEAD_PART_THREAD ||
               type == SPAX_USER) {
        zaz_write_text_line(
            file, "%s, %.1lf x %.1lf mm, %s, d╬\\k╬r = %.1lf mm, l╬\\ef╬r = %.1lf mm"_cp437.c_str(),
            name, in.fastener_d, in.fastener_length, arrangement(in), in.fastener_dk,
            in.fastener_lef);
        write_steel_line(file, in);
    } else if (type == SPAX_CSK_FULL_THREAD) {
        // This line names neither the arrangement nor an effective length, unlike the part-thread
        // screws above.
        zaz_write_text_line(file, "%s, %.1lf x %.1lf mm, d╬\\k╬r = %.1lf mm"_cp437.c_str(), name,
                            in.fastener_d, in.fastener_length, in.fastener_dk);
        write_steel_line(file, in);
        write_washer_line(file, in);
    } else if (type == ASSY_VG_CYLINDER_HEAD || type == ASSY_VG_CSK || type == ASSY_USER) {
        zaz_write_text_line(file, "%s, %.0lf x %.0lf mm, %s, d╬\\k╬r = %.1lf mm%s"_cp437.c_str(),
                            name, in.fastener_d, in.fastener_length, arrangement(in),
                            in.fastener_dk, in.douglas_fir ? ", Douglasie" : "");
        write_steel_line(file, in);
        // The cylinder head gets the plain washer line, the countersunk head one that also says
        // whether the washer is pressed or turned. ASSY_USER gets no washer line.
        if (type == ASSY_VG_CYLINDER_HEAD)
            write_washer_line(file, in);
        else if (type == ASSY_VG_CSK && washer_given(in))
            zaz_write_text_line(file, "%s Unterlegscheibe d = %.0lf mm",
                                in.washer_kind == 1 ? "gepresste" : "gedrehte", in.washer_outer_d);
    } else if (type == STAPLE) {
        // For a staple fastener_dk is printed as br, not as the head diameter d_k of the nails and
        // screws.
        zaz_write_text_line(file, "%s, %.2lf x %.0lf mm, %s, br = %.1lf mm %s%s", name,
                            in.fastener_d, in.fastener_length, arrangement(in), in.fastener_dk,
                            in.resin_coated ? ", geharzt" : "", fibre_saturation_text(in));
        const char* member = in.connection_type == CONNECTION_SIDE_TIMBERS
                                 ? "° (Lasche)"_cp437.c_str()
                                 : "° (Zange)"_cp437.c_str();
        const char* clause = dc.ec5 ? "8.4(5)" : "12.7(6)";
        const std::string beta(1, cp437::BETA_GLYPH);
        // The limit itself belongs to the upper case: 30.0° prints "keine Abminderung", 29.0°
        // prints the reduction with 0,7. Only the wording is chosen here; no resistance is
        // changed.
        if (in.staple_back_angle >= 30.0)
            zaz_write_text_line(
                file,
                "Klammerrücken-Faserwinkel %s %s = %.1lf ° >= 30° => keine Abminderung gem. %s"_cp437
                    .c_str(),
                member, beta.c_str(), in.staple_back_angle, clause);
        else
            zaz_write_text_line(
                file,
                "Klammerrücken-Faserwinkel %s %s = %.1lf ° < 30° => Abminderung gem. %s mit 0,7"_cp437
                    .c_str(),
                member, beta.c_str(), in.staple_back_angle, clause);
    } else if (is_wood_screw_type(type)) {
        // One formatting pass turns the four percent signs into two, so their number depends on
        // how often the text is formatted on its way to the print list.
        zaz_write_text_line(
            file,
            "%s, %.1lf x %.0lf mm, %s, d╬\\k╬r = %.1lf mm, l╬\\ef╬r = %.1lf%s, M╬\\yk╬r im "
            "Gewindeteil auf 50%%%% abgem."_cp437.c_str(),
            name, in.fastener_d, in.fastener_length, arrangement(in), in.fastener_dk,
            in.fastener_lef, predrilled_text(in));
        write_washer_line(file, in);
    } else if (type == DOWEL) {
        zaz_write_text_line(file, "Stabdübel %.0lf mm, %s"_cp437.c_str(), in.fastener_d,
                            steel_grade_name(in.bolt_steel_grade));
    } else if (type == BOLT) {
        zaz_write_text_line(file, "%s %.0lf mm, %s %s╬r"_cp437.c_str(), bolt_kind(in),
                            in.fastener_d, steel_grade_name(in.bolt_steel_grade), fitted_text(in));
        write_washer_line(file, in);
    } else if (type == RING_A1) {
        // The connector lines end their format with a line break of their own, which the other
        // descriptions do not.
        zaz_write_text_line(file, "Ringdübel Typ A1 dc %.0lf\n"_cp437.c_str(), in.fastener_d);
        write_connector_bolt_line(file, in);
    } else if (is_connector_type(type)) {
        zaz_write_text_line(file, "%s d╬\\c╬r = %.0lf mm, %s╬r\n"_cp437.c_str(), name,
                            in.fastener_d, steel_grade_name(in.bolt_steel_grade));
        // fastener_d is the connector's own diameter here. The bolt through it is a separate
        // input, an index into the bolt list, and so needs its own line.
        write_connector_bolt_line(file, in);
        write_washer_line(file, in);
    }
}

// Fastener kinds whose rope effect comes from the bolt's washer.
bool washer_rope_effect(int type) {
    return type == DISC_C1 || type == DISC_C5 || type == DISC_C10 || type == BOLT ||
           type == DISC_C2 || type == DISC_C11;
}

// Writes at most one line, and none unless the increase was chosen. The clause follows the user's
// stored code choice, not the DesignCode object; a choice other than the two handled below writes
// nothing.
void write_rope_effect_lines(std::FILE* file, const ConnectionInput& in) {
    if (!in.rope_effect_increase) return;
    const int type = in.fastener_type;
    const bool steel = in.side_family == STEEL_PLATE;
    if (in.design_code_choice == CHOICE_DIN_1052) {
        // Kinds that take the effect from the washer print its diameter. For the others the clause
        // depends on whether the side member is a steel plate.
        if (washer_rope_effect(type))
            zaz_write_text_line(
                file,
                "R╬\\k╬r wird gemäß DIN 1052, 12.3 (8) erhöht mit Unterlegscheibe d = %.0lf mm"_cp437
                    .c_str(),
                in.washer_outer_d);
        else
            zaz_write_text_line(file, "R╬\\k╬r wird gemäß DIN 1052, %s erhöht"_cp437.c_str(),
                                steel ? "12.5.4 (3)" : "12.5.3 (9)");
    } else if (in.design_code_choice == CHOICE_EN_1995) {
        if (washer_rope_effect(type))
            zaz_write_text_line(
                file,
                "F╬\\v,Rk╬r wird gemäß DIN EN 1995, 8.2.2(2) erhöht mit Unterlegscheibe d = %.0lf mm"_cp437
                    .c_str(),
                in.washer_outer_d);
        else
            zaz_write_text_line(file, "F╬\\v,Rk╬r wird gemäß DIN EN 1995, %s erhöht"_cp437.c_str(),
                                steel ? "8.2.3(4)" : "8.2.2(2)");
    }
}

// The calculation-method lines by design-code choice (DIN 1052, DIN EN 1995) and method; the
// print font draws the byte of "└" as γ.
const char* const METHOD_LINES[2][3] = {
    {"R╬\\d╬r wird mit dem vereinfachten Nachweis nach DIN 1052:2008, 12.2(2) berechnet"_cp437,
     "R╬\\d╬r wird mit └ - Werten nach DIN 1052:2008, Anhang G.2 berechnet"_cp437,
     "R╬\\d╬r wird mit f╬\\hd╬r und M╬\\yd╬r berechnet (Bemessungswerte-Verfahren: siehe DIN "
     "1052 E12.2.1 (2))"_cp437},
    {"F╬\\v,Rd╬r wird mit dem vereinfachten Nachweis nach NA.8.2.4 berechnet"_cp437,
     "F╬\\v,Rd╬r wird mit dem genauen Nachweis nach DIN EN 1995, 8.2.2 berechnet"_cp437,
     "F╬\\v,Rd╬r wird mit f╬\\hd╬r und M╬\\yd╬r berechnet (Bemessungswerte-Verfahren: siehe "
     "DIN 1052 E12.2.1 (2))"_cp437},
};

void write_method_line(const DesignCode& dc, std::FILE* file, const ConnectionInput& in) {
    const int type = in.fastener_type;
    // These two connectors get no method line, whatever code and method are stored.
    if (type == RING_A1 || type == DISC_B1) return;
    const int choice = in.design_code_choice, method = in.calc_method;
    // Choice and method serve directly as row and column of METHOD_LINES, so both are checked
    // first and a stored value outside the table writes nothing. The constants have to keep the
    // order of the table: CHOICE_EN_1995 with METHOD_DESIGN_VALUES reads row 1, column 2. A new
    // method needs a new column as well as a new upper limit.
    if (choice < CHOICE_DIN_1052 || choice > CHOICE_EN_1995) return;
    if (method < METHOD_SIMPLIFIED || method > METHOD_DESIGN_VALUES) return;
    // The approval reference follows the method text without a separator, so any blank or comma
    // between them has to come from the reference itself.
    zaz_write_text_line(file, "%s%s", METHOD_LINES[choice][method],
                        fastener_approval_ref(dc, type));
}

// The layout counts places, while the list prints fasteners: 8 places with nails driven from both
// sides print as 16, with bolts as 8.
void write_count_lines(std::FILE* file, const ConnectionInput& in, const ConnectionLayout& layout) {
    const int type = in.fastener_type;
    // Nails, screws and staples driven from both sides stand twice at every place.
    const int factor = (is_nail_or_screw_type(type) || type == STAPLE) && in.two_sided == 1 ? 2 : 1;
    const char* name = fastener_type_name(type, 0);
    const bool side_timbers = in.connection_type == CONNECTION_SIDE_TIMBERS;
    zaz_write_text_line(file, "╬bAnschluss Sparren/%s: %d x %s"_cp437.c_str(),
                        side_timbers ? "Seitenholz" : "Kehlbalken", factor * layout.rafter_count,
                        name);
    // Only side timbers make a second joint, between side timber and collar beam, with its own
    // count. Otherwise the rafter is joined to the collar beam directly and the line above is the
    // only one.
    if (side_timbers)
        zaz_write_text_line(file, "╬bAnschluss Seitenholz/Kehlbalken: %d x %s"_cp437.c_str(),
                            factor * layout.collar_count, name);
}

} // namespace

// Without a file nothing is written. Each helper writes straight to the file, so the order of the
// calls is the order on paper: heading, description, rope effect, method, counts. A helper with
// nothing to say leaves no gap, since each writes whole lines.
void write_fastener_summary(const RunInput& ri, std::FILE* file) {
    if (!file) return;
    const DesignCode& dc = ri.dc;
    const ConnectionInput& in = ri.in;
    zaz_write_heading(file, 2, "%s", "Verbindungsmittel");
    write_description(dc, file, in);
    write_rope_effect_lines(file, in);
    write_method_line(dc, file, in);
    write_count_lines(file, in, ri.layout);
}
