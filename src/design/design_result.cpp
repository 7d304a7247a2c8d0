// Fastener design result.
#include "design/design_result.h"

#include <cmath>
#include <cstring>

// Not inlined: with the size known the compiler would write the string instruction again.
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

void design_result_raise_t_req(double& stored, double t) {
    if (std::isfinite(t) && t > stored) stored = t;
}
