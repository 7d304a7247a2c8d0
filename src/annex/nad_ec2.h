// The concrete section of a national annex (EN 1992): defaults, the "#EC2" block and compare.
//
// The section keeps its parameters in the order of the block: switches[] (a1, a2, b1, b2, c1, c2,
// d1, d2, e, f, g, h, i, j, k, l, m, n, o, p) and values[] numbered as they appear in the block.
#pragma once

#include <cstdio>

#include "annex/nad_sections.h"

inline constexpr int NAD_EC2_BLOCK_VERSION = 20;

// Switch indices.
enum NadEc2Switch {
    EC2_SW_A1,
    EC2_SW_A2,
    EC2_SW_B1,
    EC2_SW_B2,
    EC2_SW_C1,
    EC2_SW_C2,
    EC2_SW_D1,
    EC2_SW_D2,
    EC2_SW_E,
    EC2_SW_F,
    EC2_SW_G,
    EC2_SW_H,
    EC2_SW_I,
    EC2_SW_J,
    EC2_SW_K,
    EC2_SW_L,
    EC2_SW_M,
    EC2_SW_N,
    EC2_SW_O,
    EC2_SW_P,
};

// Index in values[] of number `position` (1-based) of block item `item` (1 to 50); -1 when that
// number is not a value (a switch, the version or the national-rules flag).
int nad_ec2_value_index(int item, int position);

NadEc2Section* nad_ec2_defaults(NadEc2Section* section);
// Variant defaults for the annex editor (codes 4 and 21 give the plain defaults).
NadEc2Section* nad_ec2_defaults_variant(int variant, NadEc2Section* section);
// The EC2 block of the built-in "Deutschland" annex (loaded once per run).
NadEc2Section* nad_ec2_german_defaults(NadEc2Section* section);
// The German annex is read again at the next use (as at program start).
void nad_ec2_german_defaults_forget();
void nad_ec2_copy(NadEc2Section* target, const NadEc2Section* source);
// Writes the block (version 20); 1 when written.
int nad_ec2_write(std::FILE* file, const NadEc2Section* section);
// Reads the block from the current position, accepting every block version, and fills in what
// older versions lack. 1 when read completely; otherwise the block version stays 0.
int nad_ec2_read(std::FILE* file, NadEc2Section* section);
// The values every read sets; returns the number of switches outside their range, setting them
// to their fallback when correct is set.
int nad_ec2_complete(NadEc2Section* section, int correct);
// 1 when the sections differ (values within 0.0001 count as equal).
int nad_ec2_compare(const NadEc2Section* a, const NadEc2Section* b);
void nad_set_rules_flag(NadEc2Section* section, int flag);
