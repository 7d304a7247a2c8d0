// Part counts of the annex prints and the edition switches.
#include "annex/nad_part_counts.h"

#include <initializer_list>

namespace {
// The edition switches of the parameter prints: the standard's variant and the prestandard.
int g_standard_variant = 1;
int g_prestandard = 0;

// Every part number asked for is shown in this program.
int constant_one(int) {
    return 1;
}

int count_parts(std::initializer_list<int> parts) {
    int count = 0;
    for (int part : parts)
        count += constant_one(part);
    return count;
}
} // namespace

int nad_general_part_count() {
    return count_parts({988, 989, 998, 999});
}
int nad_ec2_part_count() {
    return count_parts({41, 42, 43, 44, 47, 48, 49, 81, 82, 91, 92, 93, 94, 97, 98, 99});
}
int nad_ec3_part_count() {
    return count_parts({211, 212, 213, 214});
}
int nad_ec5_part_count() {
    return count_parts({221, 222, 224, 225});
}
int nad_ec6_part_count() {
    return count_parts({});
}
int nad_ec9_part_count() {
    return count_parts({261, 262});
}

void nad_part_counts_reset() {
    g_standard_variant = 1;
    g_prestandard = 0;
}

int nad_set_standard_variant(int value) {
    return g_standard_variant = value;
}
int nad_standard_variant() {
    return g_standard_variant;
}
int nad_set_prestandard_switch(int value) {
    return g_prestandard = value;
}
int nad_prestandard_switch() {
    return g_prestandard;
}
