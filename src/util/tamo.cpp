#include "util/tamo.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "util/codepage.h"
#include "util/messages.h"

namespace {
// Live blocks of mem_resize: follows the blocks, so no reset may zero it while blocks live.
int g_block_count = 0;
// Bytes added to every mem_resize block; a caller that needs slack sets it.
int g_extra_size = 0;
} // namespace

void* mem_malloc(const char*, int, const char*, std::size_t size) {
    return std::malloc(size);
}

void* mem_calloc(const char*, int, const char*, std::size_t count, std::size_t size) {
    return std::calloc(count, size);
}

void* mem_realloc(const char*, int, const char*, void* block, std::size_t size) {
    return std::realloc(block, size);
}

void mem_free(const char*, int, const char*, void* block) {
    std::free(block);
}

char* mem_strdup(const char*, int, const char*, const char* text) {
    return text ? strdup(text) : nullptr;
}

int mem_tracking_enabled() {
    return 1;
}
int mem_tracking_report() {
    return 0;
}
int mem_tracking_block_count() {
    return 0;
}
int mem_tracking_check(void*) {
    return 0;
}
void mem_tracking_start() {}
void mem_tracking_stop() {}
void mem_tracking_mark(const char*) {}
void mem_tracking_reset() {}

void mem_exhausted() {
    msg_print("%s", "Speicher nicht aussreichend!"_cp437.c_str());
    std::exit(0);
}

void* mem_check_or_abort(void* block) {
    if (!block) mem_exhausted();
    return block;
}

void* mem_resize(void* block, std::size_t size, int zero) {
    std::size_t total = size + static_cast<std::size_t>(g_extra_size);
    if (total == 0) return nullptr;
    void* grown = mem_realloc("tamo", __LINE__, "null", block, total);
    if (!grown) mem_exhausted();
    if (zero) std::memset(grown, 0, total);
    if (!block) ++g_block_count;
    return grown;
}

void mem_release(void** block) {
    if (!block || !*block) return;
    mem_free("tamo", __LINE__, "null", *block);
    --g_block_count;
    *block = nullptr;
}

char* text_copy_bounded(char* target, const char* text, std::size_t size) {
    if (!target || !text || size == 0) return target;
    std::size_t n = strnlen(text, size - 1);
    std::memcpy(target, text, n);
    std::memset(target + n, 0, size - n);
    return target;
}

int file_printf(std::FILE* file, const char* format, ...) {
    if (!file) return 0;
    va_list args;
    va_start(args, format);
    int n = std::vfprintf(file, format, args);
    va_end(args);
    return n;
}

int mem_block_count() {
    return g_block_count;
}
void mem_block_count_reset() {
    g_block_count = 0;
}
void mem_set_extra_size(int extra) {
    g_extra_size = extra < 0 ? 0 : extra;
}
int mem_extra_size() {
    return g_extra_size;
}
