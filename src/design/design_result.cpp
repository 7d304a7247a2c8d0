// Fastener design result.
#include "design/design_result.h"

#include <cstring>

// Not inlined, so that the size is not known here and the copy goes to the C library.
[[gnu::noinline]] void copy_record_bytes(void* to, const void* from, std::size_t size) {
    std::memcpy(to, from, size);
}

[[gnu::noinline]] void zero_record_bytes(void* to, std::size_t size) {
    std::memset(to, 0, size);
}

void design_result_clear(FastenerDesignResult& result) {
    // Every field is a number whose zero is all bits zero.
    zero_record_bytes(&result, sizeof result);
}

// A new field of the row must be taken and put below.
static_assert(sizeof(FastenerRowValues) == 25 * sizeof(double) + 4 * sizeof(int) + sizeof(void*));

FastenerRowValues::FastenerRowValues(const FastenerDesignResult& r) {
    fv_rk = r.fv_rk;
    connector_rk = r.connector_rk;
    connector_rd = r.connector_rd;
    fv_rd = r.fv_rd;
    gamma_m = r.gamma_m;
    gamma_m_connector = r.gamma_m_connector;
    thickness_factor = r.thickness_factor;
    fu_k = r.fu_k;
    beta = r.beta;
    f_rk = r.f_rk;
    f_rd = r.f_rd;
    fax_rk = r.fax_rk;
    fax_rd = r.fax_rd;
    rope_share = r.rope_share;
    k90 = r.k90;
    fh0_k = r.fh0_k;
    k90_side = r.k90_side;
    fh0_k_side = r.fh0_k_side;
    my_rk = r.my_rk;
    fh1_k = r.fh1_k;
    fh2_k = r.fh2_k;
    my_rd = r.my_rd;
    fh1_d = r.fh1_d;
    fh2_d = r.fh2_d;
    d_ef = r.d_ef;
    equation_rd = r.equation_rd;
    equation_rk = r.equation_rk;
    message_code = r.message_code;
    axial = nullptr;
}

void FastenerRowValues::put(FastenerDesignResult& r) const {
    r.fv_rk = fv_rk;
    r.connector_rk = connector_rk;
    r.connector_rd = connector_rd;
    r.fv_rd = fv_rd;
    r.gamma_m = gamma_m;
    r.gamma_m_connector = gamma_m_connector;
    r.thickness_factor = thickness_factor;
    r.fu_k = fu_k;
    r.beta = beta;
    r.f_rk = f_rk;
    r.f_rd = f_rd;
    r.fax_rk = fax_rk;
    r.fax_rd = fax_rd;
    r.rope_share = rope_share;
    r.k90 = k90;
    r.fh0_k = fh0_k;
    r.k90_side = k90_side;
    r.fh0_k_side = fh0_k_side;
    r.my_rk = my_rk;
    r.fh1_k = fh1_k;
    r.fh2_k = fh2_k;
    r.my_rd = my_rd;
    r.fh1_d = fh1_d;
    r.fh2_d = fh2_d;
    r.d_ef = d_ef;
    r.equation_rd = equation_rd;
    r.equation_rk = equation_rk;
    r.message_code = message_code;
}
