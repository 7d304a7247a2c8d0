// The choices of the user that a page's rules may override, and the lines that say it: the
// choice, what the design takes instead and why. The user's value of such a choice stays what the
// user entered and comes back as soon as the rule no longer applies (core/entered_values.h);
// the design, "sichern" and every run take the rule's value meanwhile.
#pragma once

#include "materials/design_standard.h"
#include "util/program_state.h"

#include <string>
#include <vector>

// One choice: the page whose rule overrides it (1 System, 2 Verbindungsmittel, 3 Anordnung), how
// it is read and written (the arrangement's per-type choices: the entry of the given fastener
// type; every other choice ignores the type), and the line that says what the design takes
// instead of the user's value ("" where nothing is to be said: the nailing pattern of a fastener
// that does not show it, the side timbers' thickness while side plates are chosen).
struct ChoiceField {
    int page;
    double (*get)(const ConnectionInput& in, int type);
    void (*set)(ConnectionInput& in, int type, double value);
    std::string (*line)(const DesignCode& dc, const ConnectionInput& entered,
                        const ConnectionInput& used);
    // Whether a value is one a user enters: a rule that changes any other value completes what
    // nobody entered (no collar columns at all on a new position) and says nothing; the entered
    // value stays what it was until the user enters one. Null: every value is.
    bool (*user_value)(double value) = nullptr;
    // The kind of fastener itself: where the rules exchanged it, it is the one choice compared
    // (every other choice of pages 2 and 3 belongs to one kind).
    bool kind = false;
};

// Every choice a page rule may override, in the order of the pages.
const std::vector<ChoiceField>& choice_fields();

// A choice the design takes otherwise than the user entered it: the page whose rule it is and
// the line that says it (code page 437).
struct OverriddenChoice {
    int page;
    std::string line;
};

// Every choice whose entered value the rules override in used (a value the user entered that
// differs from the used one), with its line, in the order of the pages; choices with nothing to
// say are left out, and those whose bit (the index in choice_fields()) is set in not_entered: a
// value nobody entered (a fastener kind's start value). Where the rules exchanged the fastener,
// only the kind is listed: the other choices of pages 2 and 3 are the user's fastener's.
std::vector<OverriddenChoice> overridden_choices(const DesignCode& dc,
                                                 const ConnectionInput& entered,
                                                 const ConnectionInput& used,
                                                 unsigned not_entered = 0);
// The bits of the choices of page 2 that belong to one fastener kind (every page-2 choice but the
// kind itself), by their index in choice_fields().
unsigned fastener_choice_bits();

// Puts back into next (a copy of the used values that becomes the entered values) every choice
// the rules override or complete: the entered value stays. The fastener's own values and its
// arrangement are not touched here (where the rules exchanged the fastener, the caller keeps the
// user's fastener whole).
void keep_overridden_choices(ConnectionInput& next, const ConnectionInput& entered);

// What page 2 says of a fastener kind the user chose for the first time in the window (in: the
// position with it, under the rules): that it starts with its start values, and which, so that
// the user checks them ("Bolzen zum ersten Mal gewählt, mit den Vorgaben d = 6 mm, FK 4.6,
// Unterlegscheibe automatisch"; code page 437).
std::string fastener_start_note(const ConnectionInput& in);
