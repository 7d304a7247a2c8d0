#include "core/entered_values.h"

#include "annex/nad_sections.h"
#include "materials/catalogue_access.h"
#include "materials/material_codes.h"
#include "materials/predicates.h"
#include "results/changed_choices.h"
#include "results/fastener_kinds.h"
#include "results/stored_position.h"
#include "util/input_choices.h"
#include "util/input_fields.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// The plate a side-plate connection starts with (cm).
constexpr double PLATE_START_THICKNESS = 1.0;

int valid_type(int type) {
    return type >= 0 && type < FASTENER_TYPE_COUNT ? type : 0;
}

// The slot of the kind of page 2 that gives the type.
int kind_slot(int type) {
    return valid_type(fastener_page_kind(valid_type(type)));
}

bool has_plate(const ConnectionInput& in) {
    return std::find(PLATE_STEEL_GRADES.begin(), PLATE_STEEL_GRADES.end(), in.plate_steel_grade) !=
               PLATE_STEEL_GRADES.end() ||
           in.plate_height > 0;
}

bool plate_field(const InputField& f) {
    return f.offset == offsetof(ConnectionInput, plate_thickness) ||
           f.offset == offsetof(ConnectionInput, plate_height) ||
           f.offset == offsetof(ConnectionInput, plate_steel_grade);
}

void copy_plate(ConnectionInput& dst, const ConnectionInput& src) {
    dst.plate_thickness = src.plate_thickness;
    dst.plate_height = src.plate_height;
    dst.plate_steel_grade = src.plate_steel_grade;
}

// A side plate chosen while the position holds no plate at all (no steel grade, no height, the
// thickness the program starts with) is shown as a plate one can design with: 10 mm of S235 as
// high as the collar beam. It becomes the user's plate once the user changes one of its values;
// until then the entered position keeps none, so that side plates and back change nothing.
bool start_plate(ConnectionInput& in) {
    if (in.connection_type != CONNECTION_SIDE_PLATES || has_plate(in)) return false;
    in.plate_thickness = PLATE_START_THICKNESS;
    in.plate_height = in.collar_height;
    in.plate_steel_grade = PLATE_STEEL_GRADES[0];
    return true;
}

bool fastener_values_differ(const ConnectionInput& a, const ConnectionInput& b) {
    for (const InputField& f : input_fields())
        if (f.group == InputFieldGroup::Fastener &&
            std::memcmp(reinterpret_cast<const char*>(&a) + f.offset,
                        reinterpret_cast<const char*>(&b) + f.offset, f.size) != 0)
            return true;
    return false;
}

// The kind page 2 takes in place of one the members do not allow at all (bolts in gypsum board,
// nails in a main member of steel): the first kind of its list that they allow and that has its
// product data; the type itself where it is allowed or no kind is.
int kind_allowed_by_members(const DesignCode& dc, const ConnectionInput& in) {
    const int type = in.fastener_type;
    const int kind = fastener_page_kind(type);
    if (std::find(FASTENER_PAGE_KINDS.begin(), FASTENER_PAGE_KINDS.end(), kind) ==
            FASTENER_PAGE_KINDS.end() ||
        fastener_kind_allowed(in, kind))
        return type;
    for (const int k : FASTENER_PAGE_KINDS) {
        if (!fastener_kind_allowed(in, k) || fastener_catalogue_count(k) <= 0) continue;
        if (k == SPECIAL_NAIL_1A && dc.ec5 && !dc.ec5->use_table_na15) continue;
        return k;
    }
    return type;
}

} // namespace

void EnteredValues::start(const ConnectionInput& stored) {
    *this = EnteredValues{};
    carried_from_.fill(-1);
    entered_ = stored;
    shown_ = stored;
    // The two product lines without a product file are the special nail of their class, which
    // the rules take for good (said when the position was opened).
    if (entered_.fastener_type == SIMPSON_CNA || entered_.fastener_type == SIMPSON_CSA) {
        const int nail = special_nail_of_class(entered_.screw_choice_a, entered_.screw_choice_b);
        if (nail >= 0) {
            carry_arrangement(entered_, entered_.fastener_type, nail);
            entered_.fastener_type = nail;
        }
    }
    fastener_type_classes(entered_.fastener_type, &entered_.screw_choice_a,
                          &entered_.screw_choice_b);
}

bool EnteredValues::take(const ConnectionInput& shown, const ConnectionInput& now) {
    if (std::memcmp(&shown, &now, sizeof now) == 0) return false;
    if (now.fastener_type != shown.fastener_type) {
        // Another fastener with its own values (the model import): the user's fastener before it
        // keeps its values for a switch back.
        remember_kind();
        not_entered_ = 0;
    } else if (shown.fastener_type != entered_.fastener_type &&
               fastener_values_differ(shown, now)) {
        // The user changes the fastener the rules put in place of the user's: it is the user's
        // from now on, with the values the rules started it with, and the one it replaced keeps
        // its values for a switch back.
        remember_kind();
        copy_input_group(InputFieldGroup::Fastener, entered_, shown);
        entered_.fastener_type = shown.fastener_type;
        not_entered_ = fastener_choice_bits();
    }
    // A choice the user sets is the user's from now on.
    const std::vector<ChoiceField>& fields = choice_fields();
    for (std::size_t i = 0; i < fields.size() && i < 32; ++i)
        if (fields[i].get(shown, shown.fastener_type) != fields[i].get(now, shown.fastener_type))
            not_entered_ &= ~(1u << i);
    const std::size_t t = static_cast<std::size_t>(valid_type(now.fastener_type));
    bool plate_taken = false, arrangement_taken = false;
    for (const InputField& f : input_fields()) {
        for (std::size_t k = 0; k < input_field_elements(f); ++k) {
            if (input_element_equal(f, k, shown, now)) continue;
            // A value of a plate or an arrangement that was only shown (started or carried)
            // makes the whole of it the user's before the change is taken.
            if (plate_field(f) && !plate_taken && !has_plate(entered_)) {
                copy_plate(entered_, shown);
                plate_taken = true;
            }
            if (input_field_per_type(f) && k == t && !arrangement_taken && entered_.rows[t] == 0 &&
                shown.rows[t] != 0) {
                copy_type_arrangement(static_cast<int>(t), entered_, shown);
                arrangement_taken = true;
            }
            copy_input_element(f, k, entered_, now);
        }
    }
    // A side length the user now gives starts from the one the layout gave.
    if (!shown.side_length_entered && now.side_length_entered &&
        shown.side_length == now.side_length)
        entered_.side_length = shown.side_length;
    // A fastener type set from outside the page's lists brings the class they show.
    if (now.fastener_type != shown.fastener_type)
        fastener_type_classes(entered_.fastener_type, &entered_.screw_choice_a,
                              &entered_.screw_choice_b);
    // One tong carries what the pair carried: a switch between the two forms doubles or halves
    // the thickness once, unless the user typed a new one with it; within what the field takes.
    // A switch straight back gives the thickness before it back, also where the field's limit
    // held the doubled one.
    const auto tong = [](int type) {
        return type == CONNECTION_TONGS || type == CONNECTION_ONE_SIDED_TONG;
    };
    if (tong(shown.connection_type) && tong(now.connection_type) &&
        shown.connection_type != now.connection_type &&
        shown.side_thickness == now.side_thickness) {
        double& t = entered_.side_thickness;
        const TongSwitch last = tong_switch_;
        if (last.to == shown.connection_type && last.after == t) {
            t = last.before;
        } else {
            const double before = t;
            t = now.connection_type == CONNECTION_ONE_SIDED_TONG
                    ? std::min(2.0 * t, SYSTEM_DIMENSION_MAX)
                    : std::max(t / 2.0, SYSTEM_DIMENSION_MIN);
            tong_switch_ = {now.connection_type, before, t};
        }
    }
    return true;
}

bool EnteredValues::choose_kind(int kind) {
    const int mine = kind_slot(entered_.fastener_type);
    if (valid_type(kind) != kind || kind == mine) return false;
    const int before = entered_.fastener_type;
    remember_kind();
    const bool starts = !kinds_[kind];
    if (starts) {
        start_fastener_values(entered_, kind, ConnectionInput{});
        not_entered_ = fastener_choice_bits();
    } else {
        copy_input_group(InputFieldGroup::Fastener, entered_, *kinds_[kind]);
        not_entered_ = kinds_not_entered_[kind];
    }
    entered_.fastener_type = kind;
    came_from(before);
    follow_class();
    return starts;
}

void EnteredValues::remember_kind() {
    const int mine = kind_slot(entered_.fastener_type);
    kinds_[mine] = entered_;
    kinds_not_entered_[mine] = not_entered_;
}

void EnteredValues::came_from(int from) {
    const int t = valid_type(entered_.fastener_type);
    if (entered_.rows[t] != 0 || carried_from_[t] >= 0) return;
    from = valid_type(from);
    // A type that shows another's arrangement passes that one on.
    if (entered_.rows[from] == 0 && carried_from_[from] >= 0) from = carried_from_[from];
    if (from != t) carried_from_[t] = from;
}

void EnteredValues::follow_class() {
    const int type = fastener_type_from_kind(kind_slot(entered_.fastener_type),
                                             entered_.screw_choice_a, entered_.screw_choice_b);
    if (type < 0 || type == entered_.fastener_type) return;
    const int before = entered_.fastener_type;
    entered_.fastener_type = type;
    came_from(before);
}

ConnectionInput EnteredValues::derive(const DesignCode& dc) {
    ConnectionInput shown = entered_;
    const bool plate_started = start_plate(shown);
    const int t = valid_type(entered_.fastener_type);
    const int from = carried_from_[t];
    const bool carried = from >= 0 && entered_.rows[t] == 0;
    if (carried) carry_arrangement(shown, from, t);
    ConnectionInput used = normalised_input(dc, shown);
    const int allowed = kind_allowed_by_members(dc, used);
    if (allowed != used.fastener_type) {
        carry_arrangement(used, used.fastener_type, allowed);
        const ConnectionInput replaced = used;
        start_fastener_values(used, allowed, replaced);
        used.fastener_type = allowed;
        used = normalised_input(dc, used);
    }

    // What the rules derived becomes the entered value; what they override stays the user's.
    ConnectionInput next = used;
    keep_overridden_choices(next, entered_);
    if (used.fastener_type != entered_.fastener_type) {
        // The user's fastener, exchanged for another while the connection does not take it,
        // keeps its values and its arrangement as the user left them.
        copy_input_group(InputFieldGroup::Kind, next, entered_);
        copy_input_group(InputFieldGroup::Fastener, next, entered_);
        for (int type = 0; type < FASTENER_TYPE_COUNT; ++type)
            copy_type_arrangement(type, next, entered_);
    }
    if (plate_started) copy_plate(next, entered_);
    if (carried) copy_type_arrangement(t, next, entered_);
    entered_ = next;
    shown_ = shown;
    return used;
}

void EnteredValues::follow_build(const ConnectionInput& built) {
    copy_input_group(InputFieldGroup::Derived, entered_, built);
}
