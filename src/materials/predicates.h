// Fastener and material predicates: the fixed sets of FastenerType and MaterialFamily codes on
// which the design branches. Every predicate returns 1 or 0; codes outside a set (negative codes
// included) give 0.
#pragma once

// ---- fastener types ----
int is_wood_screw_type(int type);  // 2..10
int is_spax_screw_type(int type);  // SPAX lines 11, 12, 13 and the user SPAX line 44
int is_assy_screw_type(int type);  // ASSY lines 14, 15 and the user ASSY line 43
int is_spax_line_type(int type);   // SPAX lines 11, 12, 13 (not the user line 44)
int is_assy_line_type(int type);   // ASSY lines 14, 15 (not the user line 43)
int is_product_screw_type(int type); // the approved screws 11..15, 43, 44
// Load-bearing class 1..3 of a special nail 16..24, 34..42; 0 for every other code.
int special_nail_class(int type);
int is_classed_special_nail_type(int type); // 16..24, 34..42 (without the Simpson lines 45, 46)
int is_special_nail_type(int type);         // 16..24, 34..42, 45, 46 (mask 0x67FC01FF)
int is_nail_type(int type);                 // 0 and the special nails
int is_nail_or_screw_type(int type);        // 0, 2..24, 34..46
int is_nail_staple_or_screw_type(int type); // as above plus STAPLE
int is_connector_type(int type);            // 25..28, 31..33
int is_bolted_connector_type(int type);     // 26, 27, 28, 32, 33: the connectors held by a bolt
// 13, 14, 15; 43 with ASSY thread index 1..3; 44 with SPAX thread index 1..2.
int is_full_thread_screw(int type, int assy_thread, int spax_thread);
// 11, 13, 15; 43 with ASSY head index 0..3; 44 with SPAX head index 2 or 4.
int is_countersunk_screw(int type, int head);
// Minimum member thickness in mm for screws driven without pre-drilling: 30 for the screw codes
// 2..15, 43, 44 with d > 6.001 mm, else 0.
double screw_min_thickness_unpredrilled(int type, double d);

// ---- material families ----
int is_timber_material(int family);       // 0..3, -10
int is_solid_timber_material(int family); // 0, 1, -10
int is_glulam_material(int family);       // 2, 3
int is_panel_material(int family);        // 4..11, 18, 19, -13..-10
int is_ijoist_material(int family);       // -13, -12
int is_board_material(int family);        // 4, 5, 7, 8, 9
int is_metal_plate_material(int family);  // 12, 16
int is_lvl_material(int family);          // -11, 10, 11, 17, 18, 19
int is_kerto_material(int family);        // 10, 11: the Kerto laminated veneer lumber

// Constant functions kept for the annex part counts.
int constant_zero_a();
int constant_zero_b();
int constant_zero_c();
int constant_one();
