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
