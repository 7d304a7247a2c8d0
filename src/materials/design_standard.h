// The design code of one case.
//
// A case is designed either after DIN EN 1995-1-1 with a national annex or after DIN 1052:2008.
// The formula functions take the code as an argument instead of asking the program-wide switch,
// so that the same function gives the same number for the same arguments, whatever was designed
// before. The switch is read once, where a case or a run is set up (current_design_code), and the
// code travels from there in the fastener record or as an explicit argument.
#pragma once

struct NadEc3Section;
struct NadEc5Section;

struct DesignCode {
    // Timber section of the annex the case is designed under; null: DIN 1052:2008.
    const NadEc5Section* ec5 = nullptr;
    // Steel section of that annex; null without one (and always unused under DIN 1052:2008).
    const NadEc3Section* ec3 = nullptr;

    // True under DIN EN 1995-1-1 with an annex.
    bool annex() const { return ec5 != nullptr; }
    // The national-rules flag of the annex's timber section, 0 without one. Read where it lies:
    // whatever keeps a value derived from it compares the flag, not only the section.
    int national_rules() const;

    // The same sections (what they hold is the annex's, compared where it is kept).
    bool operator==(const DesignCode&) const = default;
};

// The code the program-wide switch stands for now. Only the places that set up a case or a run
// call it; everything below them takes the code it is given.
DesignCode current_design_code();
