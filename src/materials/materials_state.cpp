#include "materials/materials_state.h"

#include "materials/alu_grades.h"
#include "materials/catalogues.h"
#include "materials/material_lists.h"
#include "materials/section_codes.h"
#include "materials/steel_grades.h"

void materials_state_reset() {
    catalogues_reset_for_tests();
    material_lists_reset_for_tests();
    user_steel_grades_reset_for_tests();
    user_alu_grades_reset_for_tests();
    section_work_areas_clear();
}
