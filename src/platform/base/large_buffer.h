// Memory for big buffers that are written all over soon after they are taken: the screen, the
// screen kept under a sheet, the blocks of a page's display list. The kernel hands out fresh
// memory one page of 4 kB at a time on its first write, and on a virtual machine each such fault
// can cost tens of microseconds: a screen of 1280 x 1024 is 1280 faults. A buffer of 1 MB or more
// is therefore aligned to 2 MB and the kernel asked to back it with large pages where it can
// (Linux, transparent huge pages on request); it stays ordinary memory where it cannot.
#pragma once

#include <cstddef>
#include <new>

// Memory of at least bytes (aligned for any type); null when there is none. Freed only by
// large_buffer_free.
void* large_buffer_alloc(std::size_t bytes);
void large_buffer_free(void* p) noexcept;

// The allocator of standard containers that hold such buffers.
template <class T> struct LargeBufferAllocator {
    using value_type = T;
    LargeBufferAllocator() noexcept = default;
    template <class U> LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        void* p = large_buffer_alloc(n * sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { large_buffer_free(p); }
    template <class U> bool operator==(const LargeBufferAllocator<U>&) const noexcept {
        return true;
    }
};
