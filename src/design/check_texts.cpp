// Check-code and hint texts of both design codes.
#include "design/check_texts.h"

#include "design/input_check.h"
#include "materials/design_standard.h"
#include "util/codepage.h"
#include "util/statictext.h"

#include <cstddef>
#include <cstring>

namespace {

// The codes the last design collected: the print list and the pages list them after the design
// has returned its result.
CheckMessageLists g_lists;

// Text of one code: annex-mode text, DIN 1052 text (null: none in that mode).
struct CodeText {
    int code;
    const char* annex;
    const char* din;
};

// clang-format off
constexpr CodeText CHECK_TEXTS[] = {
    {1, "Klammerdurchmesser muss >= 1,5 und <= 2 mm sein"_cp437.c_str(),
     "Klammerdurchmesser muss >= 1,5 und <= 2 mm sein"_cp437.c_str()},
    {2, "Klammerdurchmesser muss >= 1,0 und <= 1,6 mm sein"_cp437.c_str(),
     "Klammerdurchmesser muss >= 1,0 und <= 1,6 mm sein"_cp437.c_str()},
    {3, "Verbindungen mit Klammern dürfen nur einschnittig ausgeführt werden"_cp437.c_str(),
     "Verbindungen mit Klammern dürfen nur einschnittig ausgeführt werden"_cp437.c_str()},
    {4, "Durchmesser des Verbindungsmittels <= 0"_cp437.c_str(),
     "Durchmesser des Verbindungsmittels <= 0"_cp437.c_str()},
    {6, "Verbindungsmittel ist zu kurz "_cp437.c_str(),
     "Verbindungsmittel ist zu kurz "_cp437.c_str()},
    {7, "Verbindungsmittel ist zu kurz für zweischnittige Verbindung"_cp437.c_str(),
     "Verbindungsmittel ist zu kurz für zweischnittige Verbindung"_cp437.c_str()},
    {8, "Einschlagtiefe < 4 d "_cp437.c_str(),
     "Einschlagtiefe < 4 d "_cp437.c_str()},
    {9, "Einschraubtiefe < 4 d "_cp437.c_str(),
     "Einschraubtiefe < 4 d "_cp437.c_str()},
    {10, "Nägel, Schrauben oder Klammern können nur in einschnittiger Verbindung mit Blechen ausgeführt werden"_cp437.c_str(),
     "Nägel, Schrauben oder Klammern können nur in einschnittiger Verbindung mit Blechen ausgeführt werden"_cp437.c_str()},
    {11, "Verbindungsmittel ist zu lang"_cp437.c_str(),
     "Verbindungsmittel ist zu lang"_cp437.c_str()},
    {12, "Stahl-Stahl-Verbindungen können nicht nachgewiesen werden"_cp437.c_str(),
     "Stahl-Stahl-Verbindungen können nicht nachgewiesen werden"_cp437.c_str()},
    {13, "Holz zu dünn, Spaltgefahr gem. Gl. (8.18)"_cp437.c_str(),
     nullptr},
    {14, "Seitenholz zu dünn, Spaltgefahr gem. Gl. (8.19)"_cp437.c_str(),
     "Seitenholz zu dünn, Spaltgefahr gem. Gl. (218)"_cp437.c_str()},
    {15, "Seitenholz 2 zu dünn, Spaltgefahr gem. Gl. (8.19)"_cp437.c_str(),
     "Seitenholz 2 zu dünn, Spaltgefahr gem. Gl. (218)"_cp437.c_str()},
    {16, "Mittenholz zu dünn, Spaltgefahr gem. Gl. (8.19)"_cp437.c_str(),
     "Mittenholz zu dünn, Spaltgefahr gem. Gl. (218)"_cp437.c_str()},
    {17, "Hholz zu dünn, Spaltgefahr gem. Gl. (8.19)"_cp437.c_str(),
     nullptr},
    {18, "Seitenholz zu dünn, Spaltgefahr gem. Gl. (8.18)"_cp437.c_str(),
     "Seitenholz zu dünn, Spaltgefahr gem. Gl. (219)"_cp437.c_str()},
    {19, "Seitenholz 2 zu dünn, Spaltgefahr gem. Gl. (8.18)"_cp437.c_str(),
     "Seitenholz 2 zu dünn, Spaltgefahr gem. Gl. (219)"_cp437.c_str()},
    {20, "Mittenholz zu dünn, Spaltgefahr gem. Gl. (8.18)"_cp437.c_str(),
     "Mittenholz zu dünn, Spaltgefahr gem. Gl. (219)"_cp437.c_str()},
    {21, "Mindestholzdicke (24mm) des Seitenholz unterschritten, gem. DIN 1052, 7.2.3(1)"_cp437.c_str(),
     "Mindestholzdicke (24mm) des Seitenholz unterschritten, gem. DIN 1052, 7.2.3(1)"_cp437.c_str()},
    {22, "Mindestabstand a1 unterschritten "_cp437.c_str(),
     "Mindestabstand a1 unterschritten "_cp437.c_str()},
    {23, "Mindestabstand a2 senkrecht zur Faserrichtung unterschritten "_cp437.c_str(),
     "Mindestabstand senkrecht zur Faserrichtung a2 unterschritten "_cp437.c_str()},
    {24, nullptr,
     "Mindestholzdicke (24mm) des Mittenholz unterschritten, gem. DIN 1052, 7.2.3(1)"_cp437.c_str()},
    {25, "Mindestholzdicke (2.25*he) des Seitenholz unterschritten, gem. 8.9 (2)"_cp437.c_str(),
     "Mindestholzdicke (2.25*he) des Seitenholz unterschritten, gem. DIN 1052, 13.3.3(10)"_cp437.c_str()},
    {26, "Mindestholzdicke (3.75*he) des Mittenholz unterschritten, gem. 8.9 (2)"_cp437.c_str(),
     "Mindestholzdicke (3.75*he) des Mittenholz unterschritten, gem. DIN 1052, 13.3.3(10)"_cp437.c_str()},
    {27, "SPAX-Schrauben in Verbindung mit Gipskarton gemäß Z-9.1-449, 1.2 nicht zulässig"_cp437.c_str(),
     "SPAX-Schrauben in Verbindung mit Gipskarton gemäß Z-9.1-449, 3.1 nicht zulässig"_cp437.c_str()},
    {28, "SPAX-Schrauben in Verbindung mit Fermacell gemäß Z-9.1-449, 1.2 nicht zulässig"_cp437.c_str(),
     "SPAX-Schrauben in Verbindung mit Fermacell gemäß Z-9.1-449, 3.1 nicht zulässig"_cp437.c_str()},
    {29, "ASSY-Schrauben in Verbindung mit Gipskarton gemäß ETA-11/0190, 1.2 nicht zulässig"_cp437.c_str(),
     "ASSY-Schrauben in Verbindung mit Gipskarton gemäß Z-9.1-449, 3.1 nicht zulässig"_cp437.c_str()},
    {30, "Holzwerkstoffe dürfen sich nur auf der Seite des Schraubenkopfes befinden (ETA-11/0190, A1.2)"_cp437.c_str(),
     nullptr},
    {31, "ASSY-Schrauben in Verbindung mit Fermacell gemäß ETA-11/0190, 1.2 nicht zulässig"_cp437.c_str(),
     "ASSY-Schrauben in Verbindung mit Fermacell gemäß Z-9.1-449, 3.1 nicht zulässig"_cp437.c_str()},
    {32, "Keine kraftschlüssige Verbindung zum Stahlblech bei Verwendung von Zylinder- oder Tellerkopfschrauben"_cp437.c_str(),
     "Keine kraftschlüssige Verbindung zum Stahlblech bei Verwendung von Zylinder- oder Tellerkopfschrauben"_cp437.c_str()},
    {33, "gemäß ETA-12/0114 4.2 muss die Holzdicke mindestens 1,2d betragen"_cp437.c_str(),
     "gemäß ETA-11/0190, 4.2 muss die Holzdicke mindestens 1,2d betragen"_cp437.c_str()},
    {34, "gemäß Z-9.1-449, mässen bei Holzwerkstoffen mit Schrauben >=12mm Unterlegscheiben verwendet werden"_cp437.c_str(),
     "gemäß Z-9.1-449, mässen bei Holzwerkstoffen mit Schrauben >=12mm Unterlegscheiben verwendet werden"_cp437.c_str()},
    {35, "gemäß ETA-11/0190 A.1.3.2 muss die Holzdicke mindestens 1,2d betragen"_cp437.c_str(),
     "gemäß ETA-11/0190 A.1.3.2 muss die Holzdicke mindestens 1,2d betragen"_cp437.c_str()},
    {36, "gemäß Z-9.1-449, 4.5 muss die Seitenholzdicke ohne Vorbohrung mindestens 30 mm betragen"_cp437.c_str(),
     "gemäß Z-9.1-449, 4.5 muss die Seitenholzdicke ohne Vorbohrung mindestens 30 mm betragen"_cp437.c_str()},
    {37, "gemäß Z-9.1-449, 4.5 muss die Seitenholzdicke ohne Vorbohrung mindestens 40 mm betragen"_cp437.c_str(),
     "gemäß Z-9.1-449, 4.5 muss die Seitenholzdicke ohne Vorbohrung mindestens 40 mm betragen"_cp437.c_str()},
    {38, "gemäß Z-9.1-449, 4.5 muss die Seitenholzdicke ohne Vorbohrung mindestens 80 mm betragen"_cp437.c_str(),
     "gemäß Z-9.1-449, 4.5 muss die Seitenholzdicke ohne Vorbohrung mindestens 80 mm betragen"_cp437.c_str()},
    {39, "gemäß Z-9.1-449, 4.5 muss die Mittenholzdicke ohne Vorbohrung mindestens 30 mm betragen"_cp437.c_str(),
     "gemäß Z-9.1-449, 4.5 muss die Mittenholzdicke ohne Vorbohrung mindestens 30 mm betragen"_cp437.c_str()},
    {40, "gemäß Z-9.1-449, 4.5 muss die Mittenholzdicke ohne Vorbohrung mindestens 40 mm betragen"_cp437.c_str(),
     "gemäß Z-9.1-449, 4.5 muss die Mittenholzdicke ohne Vorbohrung mindestens 40 mm betragen"_cp437.c_str()},
    {41, "gemäß Z-9.1-449, 4.5 muss die Mittenholzdicke ohne Vorbohrung mindestens 80 mm betragen"_cp437.c_str(),
     "gemäß Z-9.1-449, 4.5 muss die Mittenholzdicke ohne Vorbohrung mindestens 80 mm betragen"_cp437.c_str()},
    {42, "Kann nicht berechnet werden, da z.Zt. noch keine Zulassung für DIN EN 1995 existiert"_cp437.c_str(),
     nullptr},
    {43, "Kann nicht berechnet werden, da z.Zt. noch keine Zulassung für DIN EN 1995 existiert"_cp437.c_str(),
     nullptr},
    {44, "Bei Dübeln besonderer Bauart muss die Rohdichte < 500kg/m3 sein. "_cp437.c_str(),
     "Bei Dübeln besonderer Bauart muss die Rohdichte < 500kg/m3 sein. "_cp437.c_str()},
    {45, "Bei Dübeln besonderer Bauart sind nur fär Vollholz, Brett- oder Balkenschichtholz oder Furnierschichtholz zugelassen. "_cp437.c_str(),
     nullptr},
    {CHECK_PLATE_END_DISTANCE, "Vorderer/Hinterer Mindestrandabstand (e1c, e1t) unterschritten"_cp437.c_str(),
     "Vorderer/Hinterer Mindestrandabstand (e1c, e1t) unterschritten"_cp437.c_str()},
    {47, "gemäß ETA-11/0190, A.2.4.2 muss die Seitenholzdicke mindestens 24 mm betragen"_cp437.c_str(),
     nullptr},
    {48, "gemäß ETA-11/0190, A.2.4.2 muss die Mittenholzdicke mindestens 24 mm betragen"_cp437.c_str(),
     nullptr},
    {49, "gemäß ETA-11/0190, A.2.4.2 muss die Seitenholzdicke mindestens 30 mm betragen"_cp437.c_str(),
     nullptr},
    {50, "gemäß ETA-11/019, A.2.4.2 muss die Seitenholzdicke mindestens 40 mm betragen"_cp437.c_str(),
     nullptr},
    {51, "gemäß ETA-11/019, A.2.4.2 muss die Seitenholzdicke mindestens 80 mm betragen"_cp437.c_str(),
     nullptr},
    {52, "gemäß ETA-11/019, A.2.4.2 muss die Seitenholzdicke mindestens 100 mm betragen"_cp437.c_str(),
     nullptr},
    {53, "gemäß ETA-11/019, A.2.4.2 muss die Mittenholzdicke mindestens 30 mm betragen"_cp437.c_str(),
     nullptr},
    {54, "gemäß ETA-11/019, A.2.4.2 muss die Mittenholzdicke mindestens 40 mm betragen"_cp437.c_str(),
     nullptr},
    {55, "gemäß ETA-11/019, A.2.4.2 muss die Mittenholzdicke mindestens 80 mm betragen"_cp437.c_str(),
     nullptr},
    {56, "gemäß ETA-11/019, A.2.4.2 muss die Mittenholzdicke mindestens 100 mm betragen"_cp437.c_str(),
     nullptr},
    {57, "gemäß ETA-11/0190, 4.2 dürfen Schrauben %s %s 8 mm nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden"_cp437.c_str(),
     "gemäß Z-9.1-614, 1.2 dürfen Schrauben %s %s 8 mm ohne Vorbohren nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden"_cp437.c_str()},
    {58, "gemäß ETA-11/0190, 4.2 dürfen Schrauben %s %s 8 mm nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden"_cp437.c_str(),
     "gemäß ETA-11/0190, 4.2 dürfen Schrauben %s %s 8 mm nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden"_cp437.c_str()},
    {59, "Schrauben mit d>4 dürfen nur in NKL 1 und 2 verwendet werden (ETA-11/0190, 1.2)"_cp437.c_str(),
     nullptr},
    {60, "Schrauben mit d≤4 dürfen nur in NKL 1 verwendet werden (ETA-11/0190, 1.2)"_cp437.c_str(),
     nullptr},
    {61, "gemäß ETA-11/0190, A.2.4.2 muss OSB mindestens 12 mm dick sein"_cp437.c_str(),
     nullptr},
    {62, "gemäß ETA-11/0190, A.2.4.2 muss die Spanplatte mindestens 13 mm dick sein"_cp437.c_str(),
     nullptr},
    {63, "SPAX-Schrauben in Laubholz nur mit Vorbohren gemäß Z-9.1-449, 4.3"_cp437.c_str(),
     "SPAX-Schrauben in Laubholz nur mit Vorbohren gemäß Z-9.1-449, 4.3"_cp437.c_str()},
    {64, "Holzwerkstoff- und Stahlplatten sollten gemäß ETA-12/0114, 4.2.2 nur auf der Schraubenkopfseite angebracht sein"_cp437.c_str(),
     nullptr},
    {65, "Mindestdicke gemäß ETA-12/0114, 4.2.2 unterschritten"_cp437.c_str(),
     nullptr},
    {66, "Klammerdurchmesser muss >= 1 und <= 2 mm sein"_cp437.c_str(),
     "Klammerdurchmesser muss >= 1 und <= 2 mm sein"_cp437.c_str()},
    {67, "Bei einseitiger Beplankung muss Rippenbreite/-höhe >= 0.25 sein"_cp437.c_str(),
     "Bei einseitiger Beplankung muss Rippenbreite/-höhe >= 0.25 sein"_cp437.c_str()},
    {68, "av muss bei Klammern <= 150 mm sein"_cp437.c_str(),
     "av muss bei Klammern <= 150 mm sein"_cp437.c_str()},
    {69, "av muss bei Nägeln <= 150 mm sein"_cp437.c_str(),
     "av muss bei Nägeln <= 150 mm sein"_cp437.c_str()},
    {70, "av muss bei Schrauben <= 200 mm sein"_cp437.c_str(),
     "av muss bei Schrauben <= 200 mm sein"_cp437.c_str()},
    {71, "Schraubendurchmesser muss >= 4.0 mm sein"_cp437.c_str(),
     "Schraubendurchmesser muss >= 4.0 mm sein"_cp437.c_str()},
    {72, "Schraubenverbindungen in Fermacell nicht zulässig"_cp437.c_str(),
     "Schraubenverbindungen in Fermacell nicht zulässig"_cp437.c_str()},
    {73, "Nagelabstand < 20 d"_cp437.c_str(),
     "Nagelabstand < 20 d"_cp437.c_str()},
    {74, "Nagelabstand a1 zu klein"_cp437.c_str(),
     "Nagelabstand a1 zu klein"_cp437.c_str()},
    {75, "Tafelmindestbreite muss >= H/4 sein"_cp437.c_str(),
     "Tafelmindestbreite muss >= H/4 sein"_cp437.c_str()},
    {76, "Bemessungslast Ed muss <= 5.0 KN/m sein"_cp437.c_str(),
     "Bemessungslast Ed muss <= 5.0 KN/m sein"_cp437.c_str()},
    {77, "Verbindungsmittel zu kurz"_cp437.c_str(),
     "Verbindungsmittel zu kurz"_cp437.c_str()},
    {78, "Vertikale Rippe/Lamelle zu schmal"_cp437.c_str(),
     "Vertikale Rippe zu schmal"_cp437.c_str()},
    {79, "Horizontale Rippe/Lamelle zu schmal"_cp437.c_str(),
     "Horizontale Rippe zu schmal"_cp437.c_str()},
    {80, "Mindestabstand a2 senkrecht zur Faserrichtung unterschritten"_cp437.c_str(),
     nullptr},
    {81, "Nach NAD dürfen Ring- und Scheibdübel aus Aluminiumlegierung nur in Nutzungsklasse 1 und 2 verwendet werden"_cp437.c_str(),
     "Nach DIN 1052 dürfen Ring- und Scheibdübel aus Aluminiumlegierung nur in Nutzungsklasse 1 und 2 verwendet werden"_cp437.c_str()},
    {82, "fuk = 0"_cp437.c_str(),
     "fuk = 0"_cp437.c_str()},
    {83, "A = 0"_cp437.c_str(),
     "A = 0"_cp437.c_str()},
    {89, "Berechnung von Sondernägeln nur mit NAD möglich"_cp437.c_str(),
     nullptr},
    {CHECK_SIDE_MEMBER_TOO_SHORT, "Seitenholz zu kurz"_cp437.c_str(),
     "Seitenholz zu kurz"_cp437.c_str()},
    {CHECK_MEMBER_TOO_LOW_FOR_ROWS, "Mindestabstand a4,tc überschritten, Holz nicht hoch genug"_cp437.c_str(),
     "Mindestabstand a2,tc überschritten, Holz nicht hoch genug"_cp437.c_str()},
    {92, "Spaltgefahr => Seitenholz zu dünn oder Nagel zu dick"_cp437.c_str(),
     "Spaltgefahr => Seitenholz zu dünn oder Nagel zu dick"_cp437.c_str()},
    {93, "Anzahl der Zeilen muss bei versetzter Anordnung ungerade sein!"_cp437.c_str(),
     "Anzahl der Zeilen muss bei versetzter Anordnung ungerade sein!"_cp437.c_str()},
    {CHECK_GROUPED_COLUMNS_ODD, "Anzahl der Spalten muss bei gruppierter Anordnung gerade sein!"_cp437.c_str(),
     "Anzahl der Spalten muss bei gruppierter Anordnung gerade sein!"_cp437.c_str()},
    {95, "Anzahl der Spalten muss bei versetzter Anordnung > 2 sein!"_cp437.c_str(),
     "Anzahl der Spalten muss bei versetzter Anordnung > 2 sein!"_cp437.c_str()},
    {CHECK_TOO_FEW_PER_JOINT_HALF, "Es müssen mindestens 2 Verbindungsmittel pro Stoßhälfte gewählt werden!"_cp437.c_str(),
     "Es müssen mindestens 2 Verbindungsmittel pro Stoßhälfte gewählt werden!"_cp437.c_str()},
    {CHECK_HARDWOOD_DISC_C1, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "_cp437.c_str(),
     "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "_cp437.c_str()},
    {98, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "_cp437.c_str(),
     "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "_cp437.c_str()},
    {CHECK_HARDWOOD_DISC_C5, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "_cp437.c_str(),
     "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "_cp437.c_str()},
    {CHECK_HARDWOOD_DISC_C10, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "_cp437.c_str(),
     "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "_cp437.c_str()},
    {101, "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "_cp437.c_str(),
     "Einpressdübel sind in Verbindung mit Laubholz nicht erlaubt "_cp437.c_str()},
    {102, "Nagelabstände zu groß (Seitenholz ist zu lang)"_cp437.c_str(),
     "Nagelabstände zu groß (Seitenholz ist zu lang)"_cp437.c_str()},
    {103, "Sparren nicht hoch genug => Verbindungsmittel können nicht untergebracht werden"_cp437.c_str(),
     nullptr},
    {104, "Nagelabstände zu groß, Seitenholz ist zu hoch"_cp437.c_str(),
     "Nagelabstände zu groß, Seitenholz ist zu hoch"_cp437.c_str()},
    {CHECK_FASTENER_NOT_ANCHORED, "NägelVerbindungsmittel ist zu kurz oder Seitenholz zu dick"_cp437.c_str(),
     "NägelVerbindungsmittel ist zu kurz oder Seitenholz zu dick"_cp437.c_str()},
    {106, "Mindestdicke des Mittelholz unterschritten"_cp437.c_str(),
     "Mindestdicke des Mittelholz unterschritten"_cp437.c_str()},
    {107, "Dübel zu hoch"_cp437.c_str(),
     "Dübel zu hoch"_cp437.c_str()},
    {108, "Seitenholz zu dünn bzw. Nageldurchmesser zu groß"_cp437.c_str(),
     "Seitenholz zu dünn bzw. Nageldurchmesser zu groß"_cp437.c_str()},
    {109, "Mindestholzdicke im Seitenholz (24 mm) unterschritten"_cp437.c_str(),
     "Mindestholzdicke im Seitenholz (24 mm) unterschritten"_cp437.c_str()},
    {110, "Mindestabstand a3,t in Faserrichtung zum beanspruchten Rand unterschritten "_cp437.c_str(),
     "Mindestabstand a3,t in Faserrichtung zum beanspruchten Rand unterschritten "_cp437.c_str()},
    {111, "Mindestabstand a3,c in Faserrichtung zum unbeanspruchten Rand unterschritten "_cp437.c_str(),
     "Mindestabstand a3,c in Faserrichtung zum unbeanspruchten Rand unterschritten "_cp437.c_str()},
    {112, "Mindestabstand a4,t senkrecht zur Faserrichtung zum beanspruchten Rand unterschritten "_cp437.c_str(),
     "Mindestabstand a4,t senkrecht zur Faserrichtung zum beanspruchten Rand unterschritten "_cp437.c_str()},
    {113, "Mindestabstand a4,c senkrecht zur Faserrichtung zum unbeanspruchten Rand unterschritten "_cp437.c_str(),
     "Mindestabstand a4,c senkrecht zur Faserrichtung zum unbeanspruchten Rand unterschritten "_cp437.c_str()},
    {114, "Vorderer/Hinterer Mindestrandabstand (a3c, a3t) unterschritten"_cp437.c_str(),
     "Vorderer/Hinterer Mindestrandabstand (a1c, a1t) unterschritten"_cp437.c_str()},
    {115, "Oberer/Unterer Mindestrandabstand (a2c, a2t) unterschritten"_cp437.c_str(),
     "Oberer/Unterer Mindestrandabstand (a2c, a2t) unterschritten"_cp437.c_str()},
    {CHECK_COLLAR_SPACING_A1, "Mindestabstand a1 der Verbindungsmittel am Kehlbalken unterschritten"_cp437.c_str(),
     nullptr},
    {CHECK_COLLAR_EDGE_A4, "Oberer/Unterer Mindestrandabstand am Kehlbalken (a4c, a4t) unterschritten"_cp437.c_str(),
     nullptr},
    {CHECK_RAFTER_EDGE_A4, "Oberer/Unterer Mindestrandabstand am Sparren (a4c, a4t) unterschritten"_cp437.c_str(),
     nullptr},
    {CHECK_NO_VALID_COMBINATION, "Bitte mindestens eine gültige Schnittgrößenkombination eingeben"_cp437.c_str(),
     "Bitte mindestens eine gültige Schnittgrößenkombination eingeben"_cp437.c_str()},
    {CHECK_TOO_FEW_COLLAR_FASTENERS, "Zu wenig Verbindungsmittel am Kehlbalkenanschluss gewählt"_cp437.c_str(),
     nullptr},
    {CHECK_TOO_FEW_RAFTER_FASTENERS, "Zu wenig Verbindungsmittel am Sparrenanschluss gewählt"_cp437.c_str(),
     nullptr},
    {122, "Seitenholz 1 nicht hoch genung "_cp437.c_str(),
     "Seitenholz 1 nicht hoch genung "_cp437.c_str()},
    {123, "Seitenholz 2 nicht hoch genung "_cp437.c_str(),
     "Seitenholz 2 nicht hoch genung "_cp437.c_str()},
    {124, "Der Steg ist zu schmal "_cp437.c_str(),
     "Der Steg ist zu schmal "_cp437.c_str()},
    {125, "Mindesteblechdicke (3mm) unterschritten"_cp437.c_str(),
     "Mindesteblechdicke (3mm) unterschritten"_cp437.c_str()},
    {126, "Blechrandabstand e2 oder e3 zu klein"_cp437.c_str(),
     "Blechrandabstand e2 oder e3 zu klein"_cp437.c_str()},
    {127, "Mindestdurchmesser 4mm unterschritten"_cp437.c_str(),
     nullptr},
    {128, "Der charaktistische Wert des Ausziehparameters fax,k muss >= 50E-6 ╦╦ sein "_cp437.c_str(),
     "Der charaktistische Wert des Ausziehparameters fax,k muss >= 50E-6 ╦╦ sein "_cp437.c_str()},
    {129, "Der Durchmesser muss >= 4mm sein "_cp437.c_str(),
     "Der Durchmesser muss >= 4mm sein "_cp437.c_str()},
    {130, "Die Eindringtiefe von lef muss >= 8d sein "_cp437.c_str(),
     "Die Eindringtiefe von lef muss >= 8d sein "_cp437.c_str()},
    {131, "Der charaktistische Wert des Ausziehparameters fax,k muss >= 4,5 sein "_cp437.c_str(),
     "Der charaktistische Wert des Ausziehparameters fax,k muss >= 4,5 sein "_cp437.c_str()},
    {132, "Der muss mindestens 3 Schichten durchdringen "_cp437.c_str(),
     "Der muss mindestens 3 Schichten durchdringen "_cp437.c_str()},
    {134, "Dübel aus Aluminium nicht in Nutzungsklasse 3 erlaubt "_cp437.c_str(),
     nullptr},
    {135, "Rechtes Seitenholz nicht hoch genug "_cp437.c_str(),
     nullptr},
    {136, "Mittenholz nicht hoch genug "_cp437.c_str(),
     nullptr},
    {137, "gemäß 8.3.1.2(1) sollte die Eindringtiefe mindestens 8d betragen "_cp437.c_str(),
     nullptr},
    {138, "Achtung! Eindringtiefe ist < 4d "_cp437.c_str(),
     nullptr},
    {139, "DIN EN 1995-1-1, NA:2013 8.4 (NA.16) beachten "_cp437.c_str(),
     nullptr},
    {140, "gemäß DIN EN 1995-1-1, 8.7.2(2) sollte die Holzdicke mindestens 12d betragen "_cp437.c_str(),
     nullptr},
    {141, "gemäß DIN EN 1995-1-1, 8.7.2(2) sollte die Holzdicke mindestens 12d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_ASSY_PLYWOOD_BELOW_6MM, "gemäß ETA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 6mm betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_ASSY_PANEL_BELOW_8MM, "gemäß ETA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 8mm betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_SPAX_PLYWOOD_BELOW_6MM, "gemäß ETA-12/0114, 4.2.2 sollte die Holzdicke mindestens 6mm betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_SPAX_PANEL_BELOW_8MM, "gemäß ETA-12/0114, 4.2.2 sollte die Holzdicke mindestens 8mm betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_SIDE_BELOW_1_2D, "gemäß TA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 1,2d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_MAIN_BELOW_1_2D, "gemäß TA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 1,2d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_SMOOTH_NAIL_PREDRILLED, "gemäß DIN EN 1995-1-1/NA, (NA.11) 8.3.2(1)P dürfen glattschäftige Nägel in vorgebohrten Nagellöchern nicht auf Herausziehen beansprucht werden "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_SMOOTH_NAIL_PEN_BELOW_8D, "gemäß DIN EN 1995-1-1 8.3.2(7) sollte die Eindringtiefe glattschäftiger Nägel mindestens 8d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_PROFILED_NAIL_PEN_BELOW_6D, "gemäß DIN EN 1995-1-1 8.3.2(7) sollte die Eindringtiefe von Nägeln mit profiliertem Schaft mindestens 6d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_STAPLE_PEN_BELOW_12D, "gemäß DIN EN 1995-1-1, NA 2013(NA.16) sollte die Eindringtiefe von Klammern mindestens 12d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_SCREW_PEN_BELOW_6D, "gemäß DIN EN 1995-1-1, 8.7.2(3) sollte die geringste Eindringtiefe 6d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_STAPLE_NOT_RESIN_COATED, "Bei Klammern darf nur die beharzte Länge zur Ermittling von Rax angesetzt werden "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_NAIL_PEN_BELOW_12D, "gemäß DIN 1052, 12.8.1(9) muss zur Ermittlung von Rax die Einschlagtiefe für glattschäftige Nägel und Sondernägel der Tragfähigkeitsklasse 1 mindestens 12d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_SPECIAL_NAIL_PEN_BELOW_8D, "gemäß DIN 1052, 12.8.1(9) muss zur Ermittlung von Rax die Einschlagtiefe für Sondernägel der Tragfähigkeitsklassen 2 und 3 mindestens 8d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_PEN_LIMITED_TO_20D, "gemäß DIN 1052, 12.8.1(9) wurde zur Ermittlung von Rax die Einschlagtiefe lef auf 20d begrenzt "_cp437.c_str(),
     nullptr},
    {157, "Fv,Rk nicht ermittelbar "_cp437.c_str(),
     nullptr},
    {158, "Lochleibungsspannung im Seitenholz nicht ermittelbar "_cp437.c_str(),
     nullptr},
    {159, "Lochleibungsspannung im Mittenholz nicht ermittelbar "_cp437.c_str(),
     nullptr},
    {1000, " "_cp437.c_str(),
     nullptr},
    {1001, " "_cp437.c_str(),
     nullptr},
    {1002, "Bei einschnittigen Verbindungen mit Holzschrauben darf der charakteristische Wert der Tragfähigkeit Fv,Rk infolge der Seilwirkung um einen Anteil %sRk erhöht werden "_cp437.c_str(),
     nullptr},
    {1003, "Bei Verbindungen mit Bolzen darf der charakteristische Wert der Tragfähigkeit Fv,Rk infolge der Seilwirkung um einen Anteil %sFv,Rk erhöht werden "_cp437.c_str(),
     nullptr},
    {1004, "gemäß DIN EN 1995-1-1, 8.3.1.1(8) wird die Tragfähigkeit in Faserrichtung hintereinanderliegender Nägel abgemindert, sofern sie nicht um 1d versetzt angeordnet sind "_cp437.c_str(),
     nullptr},
    {1005, "gemäß ETA-11/0190, A.1.4.1 müssen bei Douglasien und bei nicht vorgebohrten Schrauben die Mindestabstände in Faserrichtung um 50%% erhöht werden "_cp437.c_str(),
     nullptr},
    {1006, "gemäß ETA-11/0190, 4.2 dürfen Schrauben mit %s %s 8 mm nur in die Vollholzarten Fichte, Tanne oder Kiefer eingeschraubt werden "_cp437.c_str(),
     nullptr},
    {HINT_AXIAL_NAIL_PREDRILLED, "Nägel in vorgebohrten Nagellöchern dürfen nach NAD 8.3.2(NA.11) nicht auf Herausziehen beansprucht werden "_cp437.c_str(),
     nullptr},
    {1008, "gemäß DIN 1052, 12.3(4) wurde zur Ermittlung von fhak, k90=1 gesetzt "_cp437.c_str(),
     nullptr},
    {HINT_AXIAL_STAPLE_WET, "Abminderung von f1k auf 1/3 Rax gemäß DIN 1052-10, A.1(2)b "_cp437.c_str(),
     nullptr},
    {HINT_AXIAL_STAPLE_FLAT_ANGLE, "Abminderung von Rax auf 70%% gemäß 8.4.5(5) "_cp437.c_str(),
     nullptr},
    {1011, "Mindestholzdicke (24mm) des Seitenholz unterschritten => Fv,Rk=0 "_cp437.c_str(),
     nullptr},
    {1012, "Wenn der Bohrlochdurchmesser nicht größer als der Kerndurchmesser des Sondernagels ist, darf gemäß NAD 8.3.2 (NA.13) der Ausziehparameter fax,k mit 70%% in Ansatz gebracht werden "_cp437.c_str(),
     nullptr},
    {HINT_AXIAL_SPAX_ANGLE_BELOW_30, "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-12/0114, 2.1) "_cp437.c_str(),
     nullptr},
    {HINT_AXIAL_SPAX_ANGLE_BELOW_15, "Rax zu Null gesetzt, da der Einschraubwinkel < 15 (ETA-12/0114, 2.1) "_cp437.c_str(),
     nullptr},
    {HINT_AXIAL_ASSY_ANGLE_BELOW_30, "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-11/0190, A.1.3.1)"_cp437.c_str(),
     nullptr},
    {1016, "gemäß Z-9.1-449 wird bei Verwendung von Holzwerkstoffen ohne Unterlegscheiben der Kopfziehwiderstand zu Null gesetzt "_cp437.c_str(),
     nullptr},
    {1017, "Das Gewinde nach DIN 7998 hat einen Einfluss auf die charakteristische Tragfähigkeit auf Zug in Schaftrichtung "_cp437.c_str(),
     nullptr},
    {1018, "Die Mindestdicke t darf bei Nadelhölzern auch nach Gleichung (8.18) berechnet werden, sofern die Randabstände senkrecht zur Faser erhöht werden "_cp437.c_str(),
     nullptr},
    {1019, "Minimaler Abstand a1 unterschritten "_cp437.c_str(),
     nullptr},
};

constexpr CodeText HINT_TEXTS[] = {
    {6, "Das Verbindungsmittel ist zu kurz und dringt nicht tief genug in das Seitenholz ein. Wählen Sie ein längeres Verbindungsmittel "_cp437.c_str(),
     "Das Verbindungsmittel ist zu kurz und dringt nicht tief genug in das Seitenholz ein. Wählen Sie ein längeres Verbindungsmittel "_cp437.c_str()},
    {11, "Das Verbindungsmittel ist zu lang und durchdringt das äußere Seitenholz "_cp437.c_str(),
     "Das Verbindungsmittel ist zu lang und durchdringt das äußere Seitenholz "_cp437.c_str()},
    {14, "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 8.3.1.2(7), Gl. (8.19) einhalten "_cp437.c_str(),
     "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 12.5.2(13), Gl. (218) einhalten "_cp437.c_str()},
    {15, "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 8.3.1.2(7), Gl. (8.19) einhalten "_cp437.c_str(),
     "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 12.5.2(13), Gl. (218) einhalten "_cp437.c_str()},
    {16, "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 8.3.1.2(7), Gl. (8.19) einhalten "_cp437.c_str(),
     "Wegen der Spaltgefahr des Holzes muss bei Nagelverbindungen ohne Vorbohrung die Dicke t von Bauteilen aus Vollholz einen Mindestwert entsprechend 12.5.2(13), Gl. (218) einhalten "_cp437.c_str()},
    {23, "Mindestabstand senkrecht zur Faserrichtung a2 unterschritten "_cp437.c_str(),
     "Mindestabstand a2 senkrecht zur Faserrichtung unterschritten "_cp437.c_str()},
    {124, "Der Steg ist zu schmal "_cp437.c_str(),
     "Der Steg ist zu schmal "_cp437.c_str()},
    {134, "Dübel aus Aluminium nicht in Nutzungsklasse 3 erlaubt "_cp437.c_str(),
     "Dübel aus Aluminium nicht in Nutzungsklasse 3 erlaubt "_cp437.c_str()},
    {135, "Rechtes Seitenholz nicht hoch genug "_cp437.c_str(),
     "Rechtes Seitenholz nicht hoch genug "_cp437.c_str()},
    {136, "Mittenholz nicht hoch genug "_cp437.c_str(),
     "Mittenholz nicht hoch genug "_cp437.c_str()},
    {137, "gemäß 8.3.1.2(1) sollte die Eindringtiefe mindestens 8d betragen "_cp437.c_str(),
     nullptr},
    {138, "Achtung! Eindringtiefe ist < 4d "_cp437.c_str(),
     nullptr},
    {139, "DIN EN 1995-1-1, NA:2013 8.4 (NA.16) beachten "_cp437.c_str(),
     nullptr},
    {140, "gemäß DIN EN 1995-1-1, 8.7.2(2) sollte die Holzdicke mindestens 12d betragen "_cp437.c_str(),
     nullptr},
    {141, "gemäß DIN EN 1995-1-1, 8.7.2(2) sollte die Holzdicke mindestens 12d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_ASSY_PLYWOOD_BELOW_6MM, "gemäß ETA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 6mm betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_ASSY_PANEL_BELOW_8MM, "gemäß ETA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 8mm betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_SPAX_PLYWOOD_BELOW_6MM, "gemäß ETA-12/0114, 4.2.2 sollte die Holzdicke mindestens 6mm betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_SPAX_PANEL_BELOW_8MM, "gemäß ETA-12/0114, 4.2.2 sollte die Holzdicke mindestens 8mm betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_SIDE_BELOW_1_2D, "gemäß TA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 1,2d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_MAIN_BELOW_1_2D, "gemäß TA-11/0190, A.1.3.2 sollte die Holzdicke mindestens 1,2d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_SMOOTH_NAIL_PREDRILLED, "gemäß DIN EN 1995-1-1/NA, (NA.11) 8.3.2(1)P dürfen glattschäftige Nägel in vorgebohrten Nagellöchern nicht auf Herausziehen beansprucht werden "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_SMOOTH_NAIL_PEN_BELOW_8D, "gemäß DIN EN 1995-1-1 8.3.2(7) sollte die Eindringtiefe glattschäftiger Nägel mindestens 8d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_PROFILED_NAIL_PEN_BELOW_6D, "gemäß DIN EN 1995-1-1 8.3.2(7) sollte die Eindringtiefe von Nägeln mit profiliertem Schaft mindestens 6d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_STAPLE_PEN_BELOW_12D, "gemäß DIN EN 1995-1-1, NA 2013(NA.16) sollte die Eindringtiefe von Klammern mindestens 12d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_SCREW_PEN_BELOW_6D, "gemäß DIN EN 1995-1-1, 8.7.2(3) sollte die geringste Eindringtiefe 6d betragen "_cp437.c_str(),
     nullptr},
    {CHECK_AXIAL_STAPLE_NOT_RESIN_COATED, "Bei Klammern darf nur die beharzte Länge zur Ermittling von Rax angesetzt werden "_cp437.c_str(),
     "Bei Klammern darf nur die beharzte Länge zur Ermittlung von Rax angesetzt werden (s. DIN 1052, 12.8.3(1) "_cp437.c_str()},
    {CHECK_AXIAL_NAIL_PEN_BELOW_12D, "gemäß DIN 1052, 12.8.1(9) muss zur Ermittlung von Rax die Einschlagtiefe für glattschäftige Nägel und Sondernägel der Tragfähigkeitsklasse 1 mindestens 12d betragen "_cp437.c_str(),
     "gemäß DIN 1052, 12.8.1(9) muss zur Ermittlung von Rax die Einschlagtiefe für glattschäftige Nägel und Sondernägel der Tragfähigkeitsklasse 1 mindestens 12d betragen "_cp437.c_str()},
    {CHECK_AXIAL_SPECIAL_NAIL_PEN_BELOW_8D, "gemäß DIN 1052, 12.8.1(9) muss zur Ermittlung von Rax die Einschlagtiefe für Sondernägel der Tragfähigkeitsklassen 2 und 3 mindestens 8d betragen "_cp437.c_str(),
     "gemäß DIN 1052, 12.8.1(9) muss zur Ermittlung von Rax die Einschlagtiefe für Sondernägel der Tragfähigkeitsklassen 2 und 3 mindestens 8d betragen "_cp437.c_str()},
    {CHECK_AXIAL_PEN_LIMITED_TO_20D, "gemäß DIN 1052, 12.8.1(9) wurde zur Ermittlung von Rax die Einschlagtiefe lef auf 20d begrenzt "_cp437.c_str(),
     "gemäß DIN 1052, 12.8.1(9) wurde zur Ermittlung von Rax die Einschlagtiefe lef auf 20d begrenzt "_cp437.c_str()},
    {157, "Fv,Rk nicht ermittelbar "_cp437.c_str(),
     "Rk nicht ermittelbar "_cp437.c_str()},
    {158, "Lochleibungsspannung im Seitenholz nicht ermittelbar "_cp437.c_str(),
     "Lochleibungsspannung im Seitenholz nicht ermittelbar "_cp437.c_str()},
    {159, "Lochleibungsspannung im Mittenholz nicht ermittelbar "_cp437.c_str(),
     "Lochleibungsspannung im Mittenholz nicht ermittelbar "_cp437.c_str()},
    {1000, " "_cp437.c_str(),
     "gemäß Zulassung Z-9.1-434 für Fermacellplatten darf bei einschnittigen Verbindungen mit Nägeln oder Klammern bei überwiegend kurzzeitiger Beanspruchung die charakteristische Tragfähigkeit parallel zum Rand der Gipsfaserplatte um einen Anteil %sRk erhöht werden "_cp437.c_str()},
    {1001, " "_cp437.c_str(),
     "Bei einschnittigen Holzwerkstoff- Holz- Nagelverbindungen mit Sondernägeln der Tragfähigkeitsklasse 3, nicht jedoch bei Gipskarton- Holz- Verbindungen, darf der charakteristische Wert der Tragfähigkeit Rk nach Gl. (226) um einen Anteil %sRk erhöht werden "_cp437.c_str()},
    {1002, "Bei einschnittigen Verbindungen mit Holzschrauben darf der charakteristische Wert der Tragfähigkeit Fv,Rk infolge der Seilwirkung um einen Anteil %sRk erhöht werden "_cp437.c_str(),
     "Bei einschnittigen Verbindungen mit Holzschrauben darf der charakteristische Wert der Tragfähigkeit Rk infolge des Einhängeeffektes um einen Anteil %sRk erhöht werden "_cp437.c_str()},
    {1003, "Bei Verbindungen mit Bolzen darf der charakteristische Wert der Tragfähigkeit Fv,Rk infolge der Seilwirkung um einen Anteil %sFv,Rk erhöht werden "_cp437.c_str(),
     "Bei Verbindungen mit Passbolzen darf der charakteristische Wert der Tragfähigkeit Rk infolge des Einhängeeffektes um einen Anteil %sRk erhöht werden "_cp437.c_str()},
    {1004, "gemäß DIN EN 1995-1-1, 8.3.1.1(8) wird die Tragfähigkeit in Faserrichtung hintereinanderliegender Nägel abgemindert, sofern sie nicht um 1d versetzt angeordnet sind "_cp437.c_str(),
     nullptr},
    {1005, "gemäß ETA-11/0190, A.1.4.1 müssen bei Douglasien und bei nicht vorgebohrten Schrauben die Mindestabstände in Faserrichtung um 50%% erhöht werden "_cp437.c_str(),
     "gemäß ETA-11/0190, A.1.4.1 müssen bei Douglasien und bei nicht vorgebohrten Schrauben die Mindestabstände in Faserrichtung um 50%% erhöht werden "_cp437.c_str()},
    {1006, "gemäß ETA-11/0190, 4.2 dürfen Schrauben mit %s %s 8 mm ohne Vorbohren nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden "_cp437.c_str(),
     "gemäß ETA-11/0190, 4.2 dürfen Schrauben mit %s %s 8 mm ohne Vorbohren nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden "_cp437.c_str()},
    {HINT_AXIAL_NAIL_PREDRILLED, "Nägel in vorgebohrten Nagellöchern dürfen nach NAD 8.3.2(NA.11) nicht auf Herausziehen beansprucht werden "_cp437.c_str(),
     "gemäß DIN 1052, 12.8.1(3) dürfen Nägel in vorgebohrten Nagellöchern nicht auf Herausziehen beansprucht werden "_cp437.c_str()},
    {1008, "gemäß DIN 1052, 12.3(4) wurde zur Ermittlung von fhak, k90=1 gesetzt "_cp437.c_str(),
     "gemäß DIN 1052, 12.3(4) wurde zur Ermittlung von fhak, k90=1 gesetzt "_cp437.c_str()},
    {HINT_AXIAL_STAPLE_WET, "Abminderung von f1k auf 1/3 Rax gemäß DIN 1052-10, A.1(2)b "_cp437.c_str(),
     "Abminderung von f1k auf 1/3 Rax gemäß DIN 1052, 12.8.3(2) "_cp437.c_str()},
    {HINT_AXIAL_STAPLE_FLAT_ANGLE, "Abminderung von Rax auf 70%% gemäß 8.4.5(5) "_cp437.c_str(),
     "Abminderung von Rax auf 70%% gemäß DIN 1052, 12.8.3(3) "_cp437.c_str()},
    {1011, "Mindestholzdicke (24mm) des Seitenholz unterschritten => Fv,Rk=0 "_cp437.c_str(),
     "Mindestholzdicke (24mm) des Seitenholz unterschritten, gem. DIN 1052, 7.2.3(1), => Rk=0 "_cp437.c_str()},
    {1012, "Wenn der Bohrlochdurchmesser nicht größer als der Kerndurchmesser des Sondernagels ist, darf gemäß NAD 8.3.2 (NA.13) der Ausziehparameter fax,k mit 70%% in Ansatz gebracht werden "_cp437.c_str(),
     "Wenn der Bohrlochdurchmesser nicht größer als der Kerndurchmesser des Sondernagels ist, darf der Ausziehparameter f1,k mit 70%% in Ansatz gebracht werden "_cp437.c_str()},
    {HINT_AXIAL_SPAX_ANGLE_BELOW_30, "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-12/0114, 2.1) "_cp437.c_str(),
     "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-12/0114 2.1) "_cp437.c_str()},
    {HINT_AXIAL_SPAX_ANGLE_BELOW_15, "Rax zu Null gesetzt, da der Einschraubwinkel < 15 (ETA-12/0114, 2.1) "_cp437.c_str(),
     nullptr},
    {HINT_AXIAL_ASSY_ANGLE_BELOW_30, "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-11/0190, A.1.3.1)"_cp437.c_str(),
     "Rax zu Null gesetzt, da der Einschraubwinkel < 30 (ETA-11/0190 A.1.3.1)"_cp437.c_str()},
    {1016, "gemäß Z-9.1-449 wird bei Verwendung von Holzwerkstoffen ohne Unterlegscheiben der Kopfziehwiderstand zu Null gesetzt "_cp437.c_str(),
     "gemäß Z-9.1-449 wird bei Verwendung von Holzwerkstoffen ohne Unterlegscheiben der Kopfziehwiderstand zu Null gesetzt "_cp437.c_str()},
    {1017, "Das Gewinde nach DIN 7998 hat einen Einfluss auf die charakteristische Tragfähigkeit auf Zug in Schaftrichtung "_cp437.c_str(),
     "Das Gewinde nach DIN 7998 hat einen Einfluss auf die charakteristische Tragfähigkeit auf Zug in Schaftrichtung "_cp437.c_str()},
    {1018, "Die Mindestdicke t darf bei Nadelhölzern auch nach Gleichung (8.18) berechnet werden, sofern die Randabstände senkrecht zur Faser erhöht werden "_cp437.c_str(),
     "Die Mindestdicke t darf bei Nadelhölzern auch nach Gleichung (219) berechnet werden, sofern die Randabstände senkrecht zur Faser erhöht werden "_cp437.c_str()},
    {1019, "Minimaler Abstand a1 unterschritten "_cp437.c_str(),
     "Minimaler Abstand a1 in Faserrichtung unterschritten "_cp437.c_str()},
    {1020, "gemäß ETA-12/0114, 4.2.2 dürfen Schrauben mit %s %s 8 mm ohne Vorbohren nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden "_cp437.c_str(),
     "gemäß ETA-12/0114, 4.2.2 dürfen Schrauben mit %s %s 8 mm ohne Vorbohren nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden "_cp437.c_str()},
    {1021, "gemäß ETA-12/0114, 4.2.4 müssen bei Douglasien und bei nicht vorgebohrten Schrauben die Mindestabstände in Faserrichtung um 50%% erhöht werden "_cp437.c_str(),
     "gemäß ETA-12/0114, 4.2.4 müssen bei Douglasien und bei nicht vorgebohrten Schrauben die Mindestabstände in Faserrichtung um 50%% erhöht werden "_cp437.c_str()},
};
// clang-format on

constexpr std::size_t TEXT_SIZE = 1024;

// The texts are worded after the code the program is set to; they carry no number of a design.
template <std::size_t N> const char* lookup(const CodeText (&table)[N], int code) {
    if (code == 0) return nullptr;
    const bool annex = current_design_code().annex();
    for (const CodeText& t : table)
        if (t.code == code) return annex ? t.annex : t.din;
    return nullptr;
}

// Formats a text as the print routines do: "%%" gives one '%', each "%s" takes the next symbol
// text. Two "%s" stand for the diameter sign and "≥" ("Schrauben mit Ø ≥ 8 mm"), one "%s" for the
// Δ of "ΔRk". The output is cut at size - 1 bytes.
void format_text(char* out, std::size_t size, const char* format, bool plain_letters) {
    int placeholders = 0;
    for (const char* p = format; *p; ++p)
        if (p[0] == '%' && p[1] == 's')
            ++placeholders;
        else if (p[0] == '%' && p[1] == '%')
            ++p;
    const char* symbols_two[2] = {plain_letters ? "d" : "\x8C", plain_letters ? ">=" : "\xF2"};
    const char* symbol_one = plain_letters ? "d" : "\xA3";
    std::size_t n = 0;
    int used = 0;
    auto put = [&](const char* s) {
        for (; *s && n + 1 < size; ++s)
            out[n++] = *s;
    };
    for (const char* p = format; *p && n + 1 < size; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            out[n++] = '%';
            ++p;
        } else if (p[0] == '%' && p[1] == 's') {
            if (placeholders == 2) {
                // Plain letters write the pair as one "d>=" (the blank between them dropped).
                if (plain_letters && used == 0 && p[2] == ' ' && p[3] == '%' && p[4] == 's') {
                    put("d>=");
                    p += 4;
                    used = 2;
                    continue;
                }
                put(symbols_two[used < 2 ? used : 1]);
            } else {
                put(symbol_one);
            }
            ++used;
            ++p;
        } else {
            out[n++] = *p;
        }
    }
    out[n] = '\0';
}

} // namespace

CheckMessageLists& check_message_lists() {
    return g_lists;
}

void check_messages_clear() {
    g_lists = CheckMessageLists{};
}

void check_messages_restart() {
    g_lists.error_count = 0;
    g_lists.hint_count = 0;
}

void check_message_append(int list, int code) {
    int* codes = list == 1 ? g_lists.error_codes : list == 2 ? g_lists.hint_codes : nullptr;
    int* count = list == 1 ? &g_lists.error_count : list == 2 ? &g_lists.hint_count : nullptr;
    if (!codes) return;
    if (*count < 0) *count = 0;
    if (*count >= CHECK_MESSAGE_LIST_SIZE) return;
    codes[(*count)++] = code;
}

const char* check_message_text(int code) {
    static char text[TEXT_SIZE] = " ";
    if (code == CHECK_INPUT_REFUSED) return input_refusal_text();
    const char* format = lookup(CHECK_TEXTS, code);
    if (!format) return nullptr;
    format_text(text, TEXT_SIZE, format, false);
    return text;
}

const char* hint_message_text(int code) {
    static char text[TEXT_SIZE] = " ";
    const char* format = lookup(HINT_TEXTS, code);
    if (!format) return nullptr;
    format_text(text, TEXT_SIZE, format, false);
    return text;
}

const char* hint_message_text_cp1252(int code) {
    static char text[TEXT_SIZE] = " ";
    const char* format = lookup(HINT_TEXTS, code);
    if (!format) return nullptr;
    char plain[TEXT_SIZE];
    format_text(plain, TEXT_SIZE, format, true);
    // The converter handles 511 characters; every hint is far shorter.
    const char* converted = cp437_to_cp1252_static(plain);
    std::strncpy(text, converted ? converted : "", TEXT_SIZE - 1);
    text[TEXT_SIZE - 1] = '\0';
    return text;
}
