// The short texts of the layout's error codes.
#include "design/layout_errors.h"

#include "design/check_texts.h"
#include "util/codepage.h"
#include "util/program_state.h"

#include <array>
#include <cstdio>

namespace {

struct LayoutErrorText {
    int code;
    const char* text;
};

// clang-format off
constexpr LayoutErrorText LAYOUT_ERROR_TEXTS[] = {
    {CHECK_PLATE_END_DISTANCE, "Vorderer/Hinterer Mindestrandabstand (e1c, e1t) unterschritten"_cp437.c_str()},
    {CHECK_SIDE_MEMBER_TOO_SHORT, "Seitenholz zu kurz"_cp437.c_str()},
    {CHECK_MEMBER_TOO_LOW_FOR_ROWS, "Mindestabstand a2tc überschritten, Holz nicht hoch genug"_cp437.c_str()},
    {CHECK_SPLIT_SIDE_OR_NAIL_THICK, "Spaltgefahr => Seitenholz zu dünn oder Nagel zu dick"_cp437.c_str()},
    {CHECK_STAGGERED_ROWS_EVEN, "Anzahl der Zeilen muss bei versetzter Anordnung ungerade sein!"_cp437.c_str()},
    {CHECK_GROUPED_COLUMNS_ODD, "Anzahl der Spalten muss bei gruppierter Anordnung gerade sein!"_cp437.c_str()},
    {CHECK_STAGGERED_COLUMNS_FEW, "Anzahl der Spalten muss bei versetzter Anordnung > 2 sein!"_cp437.c_str()},
    {CHECK_TOO_FEW_PER_JOINT_HALF, "Es müssen mindestens 2 Verbindungsmittel pro Stoßhälfte gewählt werden!"_cp437.c_str()},
    {CHECK_HARDWOOD_DISC_C1, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt"_cp437.c_str()},
    {CHECK_HARDWOOD_DISC_C5, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt"_cp437.c_str()},
    {CHECK_HARDWOOD_DISC_C10, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt"_cp437.c_str()},
    {CHECK_SPACING_TOO_LARGE_SIDE_LONG, "Nagelabstände zu groß (Seitenholz ist zu lang)"_cp437.c_str()},
    {CHECK_RAFTER_TOO_LOW, "Sparren nicht hoch genug => Verbindungsmittel können nicht untergebracht werden"_cp437.c_str()},
    {CHECK_SPACING_TOO_LARGE_SIDE_HIGH, "Nagelabstände zu groß, Seitenholz ist zu hoch"_cp437.c_str()},
    {CHECK_FASTENER_NOT_ANCHORED, "Verbindungsmittel zu kurz oder Seitenholz ist zu dick"},
    {CHECK_MIDDLE_BELOW_MIN_THICKNESS, "Mindestdicke des Mittelholz unterschritten"_cp437.c_str()},
    {CHECK_CONNECTOR_TOO_HIGH, "Dübel zu hoch"_cp437.c_str()},
    {CHECK_SIDE_THIN_OR_NAIL_THICK, "Seitenholz zu dünn bzw. Nageldurchmesser zu groß"_cp437.c_str()},
    {CHECK_SIDE_BELOW_24MM_LAYOUT, "Mindestholzdicke im Seitenholz (24 mm) unterschritten"_cp437.c_str()},
    {CHECK_COLLAR_SPACING_A1, "Mindestabstand a1 der Verbindungsmittel am Kehlbalken unterschritten"_cp437.c_str()},
    {CHECK_COLLAR_EDGE_A4, "Oberer/Unterer Mindestrandabstand am Kehlbalken (a2c, a2t) unterschritten"_cp437.c_str()},
    {CHECK_RAFTER_EDGE_A4, "Oberer/Unterer Mindestrandabstand am Sparren (a2c, a2t) unterschritten"_cp437.c_str()},
    {CHECK_NO_VALID_COMBINATION, "Bitte mindstens eine Schnittgrößenkombination eingeben"_cp437.c_str()},
    {CHECK_TOO_FEW_COLLAR_FASTENERS, "Zu wenig Verbindungsmittel am Kehlbalkenanschluss gewählt"_cp437.c_str()},
    {CHECK_TOO_FEW_RAFTER_FASTENERS, "Zu wenig Verbindungsmittel am Sparrenanschluss gewählt"_cp437.c_str()},
};
// clang-format on

// The codes whose text names the side member as timber, in the words for side plates, where the
// side member is the plate.
constexpr LayoutErrorText SIDE_PLATE_TEXTS[] = {
    {CHECK_SIDE_MEMBER_TOO_SHORT, "Blech zu kurz"},
    {CHECK_MEMBER_TOO_LOW_FOR_ROWS,
     "Mindestabstand a2tc überschritten, Blech nicht hoch genug"_cp437.c_str()},
    {CHECK_SPACING_TOO_LARGE_SIDE_LONG, "Nagelabstände zu groß (Blech ist zu lang)"_cp437.c_str()},
    {CHECK_SPACING_TOO_LARGE_SIDE_HIGH, "Nagelabstände zu groß, Blech ist zu hoch"_cp437.c_str()},
    {CHECK_FASTENER_NOT_ANCHORED, "Verbindungsmittel zu kurz oder Blech ist zu dick"},
};

// Indexed by code; null where a code has no text.
constexpr std::array<const char*, LAYOUT_ERROR_CODES> make_error_message_table() {
    std::array<const char*, LAYOUT_ERROR_CODES> table{};
    for (const LayoutErrorText& entry : LAYOUT_ERROR_TEXTS)
        table[entry.code] = entry.text;
    return table;
}

constexpr std::array<const char*, LAYOUT_ERROR_CODES> error_message_table =
    make_error_message_table();

} // namespace

const char* layout_error_text(int code) {
    if (code < 0 || code >= LAYOUT_ERROR_CODES) return nullptr;
    return error_message_table[code];
}

const char* side_plate_layout_text(int code) {
    for (const LayoutErrorText& entry : SIDE_PLATE_TEXTS)
        if (entry.code == code) return entry.text;
    return nullptr;
}

const char* layout_error_text(int code, int connection_type) {
    if (connection_type == CONNECTION_SIDE_PLATES)
        if (const char* text = side_plate_layout_text(code)) return text;
    return layout_error_text(code);
}

std::string layout_refusal_text(int code, int connection_type) {
    const char* text = layout_error_text(code, connection_type);
    if (!text) text = check_message_text(code);
    if (text && *text) return text;
    char fallback[48];
    std::snprintf(fallback, sizeof fallback, "unbekannter Fehler (%d)", code);
    return fallback;
}
