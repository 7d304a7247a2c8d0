// The member section of the verification run: strengths per load group and the member, plate and
// bearing checks of every collar-beam combination.
#pragma once

#include <cstdio>

#include "design/layout_state.h"
#include "materials/design_standard.h"

struct RunInput;

// Largest utilisations of the member section of one run (all start at 0).
struct MemberSectionMaxima {
    double side_members = 0; // side timbers (connection type 0)
    double collar_beam = 0;  // types 0 and 3
    double plate = 0;        // steel side plates (type 3)
    double bearing = 0;      // hole bearing in the plates (type 3)
    double tongs = 0;        // types 1 and 2
};

// Writes the level-1 heading by connection type and checks the combinations of collar_beam_forces:
// all of them when `all` is set, otherwise only the governing one the record's pass left in the
// ConnectionLayout. `angle_deg` is the force-to-grain angle of the run's fastener records. Moves
// the governing pairs of the ConnectionLayout; a member utilisation above `overall_max` replaces
// it and moves the overall pair.
// The second form is the run's, the first builds the run input of the program's position.
void run_member_section(const DesignCode& dc, std::FILE* file, int all, double angle_deg,
                        MemberSectionMaxima& maxima, double& overall_max);
void run_member_section(const RunInput& ri, std::FILE* file, int all, double angle_deg,
                        MemberSectionMaxima& maxima, double& overall_max);
// The combination that the section shows when only the governing one is printed: the tongs
// pair for connection types 1 and 2; for side timbers and side plates the pair of the largest of
// the side-member, collar-beam, plate and bearing maxima (the first of equal maxima in that
// order), as the ConnectionLayout holds them from the record's pass.
GoverningPair member_section_governing_pair(const MemberSectionMaxima& maxima);
GoverningPair member_section_governing_pair(const RunInput& ri, const MemberSectionMaxima& maxima);
