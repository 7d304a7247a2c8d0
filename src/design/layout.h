// Input check and layout of the connection: shear planes, automatic side-member sizes, placement
// of both fastener groups, force distribution of every valid collar-beam combination and the
// fixed-point iteration over the governing force-to-grain angle.
#pragma once

#include "design/layout_state.h"
#include "materials/design_standard.h"

struct ConnectionInput;
struct LoadTable;

// What a layout run reads of the position; it writes none of it.
struct LayoutPosition {
    const ConnectionInput& input;
    // Read for the valid combinations and their forces.
    const LoadTable& collar_beam_forces;
    // Range-checked only.
    const LoadTable& rafter_lower_forces;
    const LoadTable& rafter_upper_forces;
    // The collar group's column spacing "a1" (cm), read where input.a1_entered is 1.
    double spacing_a1 = 0;
};

// Runs on the position handed in, from start (the layout an earlier run gave: what this run does
// not reach stays as it was there), and returns the FastenerPosition tables and the
// ConnectionLayout it made, and in LayoutDerived what it derived for the position (shear planes,
// automatic side-member sizes, layout distances, the realised "a1", the combinations' working
// values); the position is left as it was. The result's code is 0 when the layout is valid, else
// the CheckCode of the first failed check:
// CHECK_INPUT_REFUSED for input outside its range, an annex that did not load, or more rows or
// columns than the position tables hold (the reason in check_message_text), then 119, 120, 121,
// 105, 46, 90, 97, 99, 100, 103, 104, 102, 91, 94, 96, 117, 116, 118.
LayoutResult design_connection_layout(const DesignCode& dc, const LayoutPosition& position,
                                      LayoutResult start);

// Side-member thickness (cm) for a required thickness t (mm): 6 up to 49 mm, else the whole cm
// of t plus one, rounded up to an even number; 0 when t has no finite non-negative value.
double automatic_side_thickness_cm(double t_mm);
