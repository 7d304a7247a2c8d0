// What the user entered, beside the position the design uses.
//
// While the window is open, the program's position (g_state.input) is what page 7, "sichern",
// the print list and every run take: the user's values under the pages' rules. What the user
// entered is kept here, field by field, and the position is derived from it anew before every
// page is built. A value a rule overrides (grouped collar columns while "Zangen" is chosen,
// "zweiseitig" while the member is too narrow for it, staples while steel plates on solid timber
// are chosen, the side timbers' thickness while side plates are) therefore comes back as soon as
// the rule no longer applies, whichever pages were visited and kinds chosen meanwhile; what a
// rule derives from the user's values (a catalogue entry's dimensions, an automatic washer, a
// layout's side length) becomes the entered value, so that a field the user may edit again starts
// from what it showed.
//
// Every fastener kind keeps its own values (the fields of InputFieldGroup::Fastener: dimensions,
// catalogue entry, steel grade, washer, options) for as long as the window is open: a switch of
// kind and back gives them back. A kind chosen the first time takes its start values
// (start_fastener_values); the position's own kind has the values its files gave it.
#pragma once

#include "materials/design_standard.h"
#include "util/program_state.h"

#include <array>
#include <optional>

class EnteredValues {
public:
    // Starts from the position as its files gave it, before the rules: these are the entered
    // values, and its fastener the first kind with values of its own.
    void start(const ConnectionInput& stored);

    // Takes the user's changes since the position was last derived: every field in which now
    // differs from shown (the position as the last build left it) is the user's. A change between
    // "Zangen" and "Zange einseitig" doubles or halves the tongs' thickness once (one tong carries
    // what the pair carried). A changed fastener type among them (the model import) comes with the
    // fastener's own values. A change of the fastener's values while the rules exchanged the
    // user's kind for another (bolts in place of staples) makes the shown fastener the user's.
    // True when the user changed anything.
    bool take(const ConnectionInput& shown, const ConnectionInput& now);

    // The user chose a kind on page 2 (a FASTENER_PAGE_KINDS code; its class comes from the
    // kind's values): the kind gives back its own values, or starts with its start values, which
    // the answer says (true).
    bool choose_kind(int kind);
    // The fastener type the entered kind and class give (wood screws and special nails by their
    // class lists); the user changed the class on page 2 when it differs from the entered type.
    void follow_class();

    // The position the design uses: the entered values under every page rule of the code (dc),
    // with the kind page 2 takes in place of one the members do not allow. What the rules derive
    // becomes the entered value; what they override stays the user's.
    ConnectionInput derive(const DesignCode& dc);

    // What a build derived on the position besides the rules (the layout's shear planes and
    // distances, the fastener case's partial factors and staple angle) follows into the entered
    // values; nothing else a build may write is taken. An automatic side length stays what the
    // files gave until the user gives one (a layout refused on the way has none to give).
    void follow_build(const ConnectionInput& built);

    const ConnectionInput& input() const { return entered_; }
    // The entered values as the last derivation showed them to the rules: with the plate a side
    // plate starts with and the arrangement a fastener type shows of another until it has its own.
    // What the rules change of these is what the design takes otherwise than entered.
    const ConnectionInput& shown() const { return shown_; }
    // The choices (bits by their index in choice_fields()) whose entered value nobody entered: the
    // start values of a fastener kind chosen the first time, until the user sets them.
    unsigned not_entered() const { return not_entered_; }

private:
    ConnectionInput entered_{};
    ConnectionInput shown_{};
    // Each kind's own values as the user left them (only InputFieldGroup::Fastener is read), by
    // the FastenerType code of the kind's row on page 2.
    std::array<std::optional<ConnectionInput>, FASTENER_TYPE_COUNT> kinds_{};
    unsigned not_entered_ = 0;
    std::array<unsigned, FASTENER_TYPE_COUNT> kinds_not_entered_{};
    // For each fastener type without an arrangement of its own, the type whose arrangement it
    // shows (-1: none): the type the user came from when it was first chosen. It shows that one
    // for as long as it has none of its own, and takes it as its own once the user changes it
    // (carry_arrangement); a switch away and back shows the same.
    std::array<int, FASTENER_TYPE_COUNT> carried_from_{};
    // The last switch between the two forms of tongs: the connection type it went to and the
    // thickness before and after it (a switch back while the thickness is still that after it
    // gives the one before it back).
    struct TongSwitch {
        int to = -1;
        double before = 0, after = 0;
    };
    TongSwitch tong_switch_;
    // Notes that the user came from type `from` to the entered type.
    void came_from(int from);
    // The entered kind's values (and which of them nobody entered) kept for a switch back.
    void remember_kind();
};
