// Concrete and reinforcing-steel grades: the built-in tables (DIN 1045 (7.88); DIN 1045-1 with
// its grade names, also used for EN 1992), material laws and strengths, partial factors (fixed and
// from the active national annex) and one grade record in a versioned record file.
//
// Units: strengths and moduli in kN/m², densities in kg/m³, strains as plain numbers (negative
// for compression).
#pragma once

inline constexpr int CONCRETE_NAME_SIZE = 56;
inline constexpr int GRADE88_NAME_SIZE = 24;
inline constexpr int CONCRETE_GRADE_COUNT = 15;    // C12/15 .. C100/115
inline constexpr int LIGHTWEIGHT_GRADE_COUNT = 11; // LC12/13 .. LC60/66
inline constexpr int CONCRETE88_GRADE_COUNT = 5;   // B15 .. B55
inline constexpr int STEEL88_GRADE_COUNT = 3;      // BSt 220/340 .. BSt 500 S
inline constexpr int REBAR_GRADE_COUNT = 2;        // B500A, B500B
inline constexpr double NORMAL_DENSITY = 2200.0;   // kg/m³
inline constexpr double CONCRETE_RECORD_VERSION = 1.2;
inline constexpr double REBAR_RECORD_VERSION = 1.0;

struct ConcreteGrade {
    char name[CONCRETE_NAME_SIZE] = "";
    double fck = 0;     // characteristic cylinder strength
    double alpha = 0;   // long-term reduction of the compressive strength
    double eps_c1 = 0;  // strain at the peak stress
    double eps_c1u = 0; // ultimate strain of the nonlinear law
    double eps_c2 = 0;  // strain at the end of the parabola
    double eps_c2u = 0; // ultimate strain of the parabola-rectangle law
    double n = 0;       // exponent of the parabola
    int lightweight = 0;
    double density = NORMAL_DENSITY;
    int e_auto = 1; // modulus derived from fck
    double ecm = 0;
};

struct RebarGrade {
    char name[CONCRETE_NAME_SIZE] = "";
    double fyk = 0;
    double ftk = 0;
    double eps_uk = 0;
    double es = 0;
};

struct ConcreteGrade88 {
    char name[GRADE88_NAME_SIZE] = "";
    double beta_wn = 0, beta_r = 0;
    double tau_011 = 0, tau_012 = 0, tau_02 = 0;
    double bond_1 = 0, bond_2 = 0;
    double e_b = 0;
};

struct RebarGrade88 {
    char name[GRADE88_NAME_SIZE] = "";
    double beta_s = 0;
    double eps_limit = 0;
    double factor = 0;
    double es = 0;
};

// Partial factors and coefficients of the active annex's EN 1992 section, copied on demand.
struct Ec2Factors {
    int rules = 0;
    double gamma_c[5] = {}; // by situation code
    // 0..4 γs by situation code, 5 γc and 6 γs of the serviceability limit state, 7 αcc, 8 αlct
    double steel[9] = {};
};

// ---- grade records ----
void concrete88_init(ConcreteGrade88* record, int index); // index above 4: B55
int concrete88_free_definition(ConcreteGrade88* record);  // fills B25, returns 1
void steel88_init(RebarGrade88* record, int index);       // index above 2: BSt 500 S
int steel88_free_definition(RebarGrade88* record);        // fills BSt 500 S, returns 1
int concrete88_ok();
int steel88_ok();
// Index 0..14 of the DIN 1045-1 table; a larger index sets only the lightweight flag and the
// density (2200 for normal concrete).
void concrete_init(ConcreteGrade* record, int index, int lightweight, double density);
void concrete_from_din88(ConcreteGrade* record, int index);
// Copies every field; the name is kept to the whole field.
void concrete_copy(ConcreteGrade* target, const ConcreteGrade* source);
void rebar_init(RebarGrade* record, int index); // 0 B500A, 1 B500B; else unchanged
void rebar_init_short_name(RebarGrade* record, int index);
void rebar_from_din88(RebarGrade* record, int index);
const char* concrete_grade_name(int index, int lightweight); // "" outside the tables
const char* concrete88_grade_name(int index);
const char* steel88_grade_name(int index);
const char* rebar_grade_name(int index, int short_name);

// ---- material laws and strengths ----
void concrete_strain_limits(double fck, double* eps_c1, double* eps_c1u);
double concrete_ecm(double fck);
double concrete_ec0m(double fck);
double concrete_fctm(double fck, double density);
double concrete_fctk005(double fck, double density);
double lightweight_eta1(double density);
double lightweight_eta_e(double density);
double lightweight_eps_lc1(double fck, double density);
double concrete_beta_cc(double t, int cement_class);
double concrete_gamma_c(double fck, int situation);
double rebar_gamma_s(int situation);
double negative_ratio(double a, double b, double c);

// ---- annex values ----
void ec2_factors_load();
void ec2_factors_reset(); // no factors loaded, as at program start
Ec2Factors ec2_factors();
int ec2_rules_flag();
double ec2_gamma_c(int situation);
double ec2_steel_factor(int index);
double ec2_design_strength(double x, int situation);

// ---- record files ----
int concrete_write(const ConcreteGrade* record);
int concrete_read(ConcreteGrade* record);
int rebar_write(const RebarGrade* record);
int rebar_read(RebarGrade* record);
