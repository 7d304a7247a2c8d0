#include "pages/page_position.h"

#include "core/entered_values.h"
#include "core/position_values.h"
#include "materials/design_standard.h"
#include "pages/fastener_page.h"
#include "pages/page_notes.h"
#include "results/changed_choices.h"
#include "results/stored_position.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

struct PagePosition {
    EnteredValues entered;
    bool started = false;
    // The position as the last build left it: the user's next changes are taken against it.
    ConnectionInput shown{};
    // The values the design took otherwise than entered after the last derivation, and what the
    // user's last action began, with the page it was taken on.
    std::vector<OverriddenChoice> overridden;
    std::vector<std::string> action;
    int action_page = 0;
};
// The user's values of the open window and what the pages last said of them.
PagePosition g_position;

void say() {
    page_notes_set({g_position.overridden, g_position.action, g_position.action_page});
}

} // namespace

void page_position_start(const ConnectionInput& entered) {
    g_position = PagePosition{};
    g_position.entered.start(entered);
    g_position.started = true;
    g_position.shown = g_state.input;
    say();
}

void page_position_derive(int page) {
    if (!page_rules_apply(g_state)) return;
    if (!g_position.started) page_position_start(g_state.input);
    const DesignCode dc = current_design_code();
    EnteredValues& entered = g_position.entered;
    bool acted = entered.take(g_position.shown, g_state.input);
    const int kind = fastener_page_chosen_kind();
    const bool started = kind >= 0 && entered.choose_kind(kind);
    acted = acted || kind >= 0;
    entered.follow_class();
    g_state.input = entered.derive(dc);
    g_position.shown = g_state.input;
    // A k_mod follows the user's materials: no choice of the user's, nothing to say.
    for (LoadTable* table :
         {&g_state.collar_beam_forces, &g_state.rafter_lower_forces, &g_state.rafter_upper_forces})
        apply_group_kmods(*table, automatic_kmods(dc, g_state.input, *table, "", nullptr));

    std::vector<OverriddenChoice> overridden =
        overridden_choices(dc, entered.shown(), g_state.input, entered.not_entered());
    if (acted) {
        // What this action began: the start values of a kind chosen the first time, and every
        // override that was not there before it.
        std::vector<std::string> action;
        if (started) action.push_back(fastener_start_note(g_state.input));
        for (const OverriddenChoice& c : overridden)
            if (std::none_of(g_position.overridden.begin(), g_position.overridden.end(),
                             [&](const OverriddenChoice& o) { return o.line == c.line; }))
                action.push_back(c.line);
        g_position.action = std::move(action);
        g_position.action_page = page;
    }
    g_position.overridden = std::move(overridden);
    say();
}

void page_position_built() {
    if (!g_position.started || !page_rules_apply(g_state)) return;
    g_position.entered.follow_build(g_state.input);
    g_position.shown = g_state.input;
}

void page_position_left_page() {
    g_position.action.clear();
    say();
}

const ConnectionInput& page_position_entered() {
    return g_position.entered.input();
}

void page_position_forget() {
    g_position = PagePosition{};
    page_notes_forget();
}
