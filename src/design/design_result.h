// What the capacity calculation of one fastener case leaves behind: densities, embedment
// strengths, yield moments, capacities per shear plane and the governing equation.
//
// Forces in N (or kN when the case's kN flag is set and the design of the case has converted
// them), strengths in N/mm², lengths in mm, densities in kg/m³, moments in Nmm. A capacity of 0
// means "not designable"; no routine leaves NaN or infinity in a capacity field.
#pragma once

#include <cmath>
#include <cstddef>

// Codes of the governing failure mode kept in equation_rk / equation_rd: 1..6 timber-to-timber
// single shear, 7..10 double shear, 11..29 plate modes, 30 aluminium bearing.
inline constexpr int EQUATION_NO_CAPACITY = 7;
inline constexpr int EQUATION_ALU_BEARING = 30;

inline constexpr int PUSH_IN_BLOCK_SIZE = 19;

struct FastenerDesignResult {
    double fv_rk = 0;             // lateral capacity per shear plane, incl. rope_share
    double connector_rk = 0;      // ring or disc connector itself
    double connector_rd = 0;      // design value of connector_rk
    double fv_rd = 0;             // design value of fv_rk
    double gamma_m = 0;           // divides fv_rk
    double gamma_m_connector = 0; // divides connector_rk
    double thickness_factor = 0;  // reduction for too small a thickness or penetration
    double fu_k = 0;              // tensile strength of the fastener steel used
    double beta = 0;              // f_h,2,k / f_h,1,k
    double penetration = 0;       // effective point-side penetration
    double f_rk = 0;              // fv_rk + connector_rk
    double f_rd = 0;              // fv_rd + connector_rd
    double f_head_used = 0;
    double fax_head_side_rk = 0;
    double fax_point_rk = 0;
    double fhead_rk = 0;
    double l_head_side = 0;
    double l_ef_point = 0;
    double fax_rk_result = 0;
    double fax_rk = 0;
    double fax_rd = 0;
    double f_ax_k = 0;
    double f_head_k = 0;
    double rope_share = 0; // added to fv_rk; read by the lateral routines, never written
    double k_d_axial = 0;
    double f_ax_k_used = 0;
    double n_axial = 0;
    double panel_factor = 0;
    double plate_factor = 0;
    double rho_k_side = 0;
    double rho_k_main = 0;
    double group_factor_axial = 0;
    double k_alpha = 0;
    double k_rho = 0;
    double k_thickness = 0;
    double k_end = 0;
    double a3t_used = 0;
    double k90 = 0;        // of the main member, as its embedment strength took it
    double fh0_k = 0;      // of the main member
    double k90_side = 0;   // of a timber side member, with the same embedment diameter
    double fh0_k_side = 0; // of a timber side member
    double my_rk = 0;
    double fh1_k = 0;
    double fh2_k = 0;
    double my_rd = 0;
    double fh1_d = 0;
    double fh2_d = 0;
    double t_req_side = 0;
    double t_req_main = 0;
    double plate_lambda = 0; // 0 thin .. 1 thick; -1 for types 45 and 46
    double kmod_side = 0;
    double kmod_main = 0;
    // Effective diameter a wood screw with its thread in the shear plane is designed with on
    // lateral load (EN 1995-1-1 8.7.1), mm; 0 where the nominal d is used.
    double d_ef = 0;
    int equation_rd = 0;
    int equation_rk = 0;
    int spacing_rule_side = 0;
    int spacing_rule_main = 0;
    int anchorage_case = 0;
    int steel_governs = 0;
    double spacing_side[6] = {}; // a1, a2, a3,t, a3,c, a4,t, a4,c
    double spacing_main[6] = {};
    double k_ser = 0;
    double push_in_block[PUSH_IN_BLOCK_SIZE] = {};
    int push_in_governs[2] = {};
    int plate_class = 0; // 0 thin, 1 intermediate, 2 thick
    double alu_fu = 0;
    double alu_gamma_m = 0;
    double alu_k1 = 0;
    double alu_alpha_b = 0;
    double alu_fb_rk = 0;
    double alu_fb_rd = 0;
    int message_code = 0;
};

// The values of a result that a fastener's force angles decide (lateral capacity, the rope-effect
// share and the design values), in a row of their own: over the result its group's design made
// once for every fastener, they give the fastener's whole result (design_case.h). Each field is
// the result's field of the same name; axial names the axial stage whose values the result holds
// besides fax_rk and fax_rd (a group's, or null: those of the result under the row).
struct AxialResultFields;
struct FastenerRowValues {
    double fv_rk, connector_rk, connector_rd, fv_rd, gamma_m, gamma_m_connector, thickness_factor,
        fu_k, beta, f_rk, f_rd, fax_rk, fax_rd, rope_share, k90, fh0_k, k90_side, fh0_k_side, my_rk,
        fh1_k, fh2_k, my_rd, fh1_d, fh2_d, d_ef;
    int equation_rd, equation_rk, message_code;
    const AxialResultFields* axial;

    // Left unset (a row is written by every design before it is read).
    FastenerRowValues() = default;
    // The fields of r, axial null.
    explicit FastenerRowValues(const FastenerDesignResult& r);
    // Its fields into r.
    void put(FastenerDesignResult& r) const;
};

// Every field to zero (the design of a case starts from here).
void design_result_clear(FastenerDesignResult& result);
// The bytes of a whole record copied, or set to zero, by the C library: for a record of several
// hundred bytes its copy with the widest vectors of the processor is faster than what the compiler
// writes in place of a copy of known size. The size is the caller's sizeof.
void copy_record_bytes(void* to, const void* from, std::size_t size);
void zero_record_bytes(void* to, std::size_t size);
// Raises the stored required thickness to t when t is larger (a NaN is ignored).
inline void design_result_raise_t_req(double& stored, double t) {
    if (std::isfinite(t) && t > stored) stored = t;
}
