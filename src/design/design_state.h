// The state the design library keeps between calls, and its one reset.
//
// Each global lives in the file that uses it, with the reason for it written there:
// - input_check.cpp  g_reason: the text of the last refused input.
// - layout_state.cpp g_rafter, g_collar, g_layout: positions and record of the last layout.
// - section_print.cpp g_file, g_indent: target and indentation of the cross-section print-outs.
// - layout.cpp g_valid: scratch list of the valid combinations, written before every read;
//   g_pass: the passes' per-fastener scratch (offsets, bounds, slopes), filled by every pass
//   before it reads it.
// - the returned-text buffers of check_message_text, the hint texts and equation_label: each
//   call overwrites them.
// - force_distribution.cpp kept_geometry: each group kind's columns, rows and their moment
//   terms, kept from one combination to the next; every call compares them with the layout.
// - section_check.cpp section_values_of: the values of the last four sections; every call
//   compares type and shape.
// - yield_moment.cpp diameter_pow26 and embedment.cpp embedment_strength_nail: the last
//   diameter and its power d^2.6 / d^-0.3 (per thread); every call compares the diameter.
// - check_texts.h check_texts_detail::collecting: the lists the design running on this thread
//   collects into (per thread); set only while a design's CheckMessageCollector lives.
// - penetration.cpp thread_anchorages: the anchorage outcomes (with their messages) of the last
//   four joints (per thread); every lookup compares every value the anchorage reads, the user
//   embedment values by value and the annex's national-rules flag by value.
// - slip_modulus.cpp slip_modulus_kser_of_densities: the last arguments and K_ser (per thread).
// - axial_capacity.cpp screw_withdrawal_parameter: the last argument and value of each of its
//   three powers (per thread).
// - capacity_routine.cpp g_share_by_timber_modes: whether a rope-effect share is taken off the
//   kept timber modes (per thread; only tests turn it off to compare with the full pass).
// - lateral_exact_timber.cpp thread_timber_joints: the strengths, choice (with its messages) and
//   design values of the last four timber joints (per thread); every lookup compares every field
//   of the joint but the angles, the user values by value and the annex's national-rules flag by
//   value. capacity_routine.cpp thread_scratch_timber_memo: emptied before each use.
// The last twelve need no reset: each is written before it is read, or checked against what it
// was made from (the share switch is on unless a test turns it off, and the test turns it back).
// The design code is no state of this library: every case carries its own
// (materials/design_standard.h).
#pragma once

// Every global of the library back to its state at program start.
void design_state_reset();
