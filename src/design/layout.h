// Input check and layout of the connection: shear planes, automatic side-member sizes, placement
// of both fastener groups, force distribution of every valid collar-beam combination and the
// fixed-point iteration over the governing force-to-grain angle.
#pragma once

#include "materials/design_standard.h"

// Runs on the static program state (the ConnectionInput and the collar-beam force table) and
// leaves the FastenerPosition tables, the ConnectionLayout and the combinations' working values
// behind. Returns 0 when the layout is valid, else the CheckCode of the first failed check:
// CHECK_INPUT_REFUSED for input outside its range, an annex that did not load, or more rows or
// columns than the position tables hold (the reason in check_message_text), then 119, 120, 121,
// 105, 46, 90, 97, 99, 100, 103, 104, 102, 91, 94, 96, 117, 116, 118.
int design_connection_layout(const DesignCode& dc);
// The same under the code the program is set to: the one place a layout reads the switch.
int design_connection_layout();

// Side-member thickness (cm) for a required thickness t (mm): 6 up to 49 mm, else the whole cm
// of t plus one, rounded up to an even number; 0 when t has no finite non-negative value.
double automatic_side_thickness_cm(double t_mm);
