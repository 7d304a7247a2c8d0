// Which parts of each Eurocode the annex prints cover, and the edition switches of the texts of
// standards.
#pragma once

// Number of parts of that Eurocode shown for the application; nonzero means it is printed.
int nad_general_part_count();
int nad_ec2_part_count();
int nad_ec3_part_count();
int nad_ec5_part_count();
int nad_ec6_part_count();
int nad_ec9_part_count();

// Standard variant switch (initially 1): nonzero selects the older editions of DIN 1045-1 and of
// the DIN-Fachberichte. The setter returns the value.
int nad_set_standard_variant(int value);
int nad_standard_variant();
// Pre-standard switch (initially 0): nonzero names the pre-standard ENV 1992-1-2.
int nad_set_prestandard_switch(int value);
int nad_prestandard_switch();

// Both switches as at program start.
void nad_part_counts_reset();
