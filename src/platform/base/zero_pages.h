// Memory for large tables of which a run uses a small part: all zero at the start, and the kernel
// makes a page of it only where the page is first read or written. On a virtual machine the first
// access of a page can cost ten microseconds; a table of 316 kB has 78 pages, of which a layout
// of a few dozen fasteners uses one or two. A copy between such blocks touches only the pages
// that hold something other than zeros.
#pragma once

#include <cstddef>

// A block of bytes, all zero, aligned to a page; null when there is none. Freed only by
// zero_pages_free with the same size.
void* zero_pages_alloc(std::size_t bytes) noexcept;
void zero_pages_free(void* p, std::size_t bytes) noexcept;

// dst's bytes become src's, both blocks of zero_pages_alloc of at least bytes. A page never
// touched in src is not read (it holds zeros); a page of zeros in src leaves a page never touched
// in dst untouched. Where the kernel cannot tell which pages were touched (no page map), every
// page is copied.
void zero_pages_copy(void* dst, const void* src, std::size_t bytes) noexcept;

// Whether a's bytes are b's, both blocks of zero_pages_alloc of at least bytes: a page never
// touched in either is equal without being read.
bool zero_pages_equal(const void* a, const void* b, std::size_t bytes) noexcept;

// The block's bytes all zero, written only in the pages it has (a page never touched holds zeros
// and is left so).
void zero_pages_zero(void* p, std::size_t bytes) noexcept;

// The block's bytes all zero again, its pages given back to the kernel where it can.
void zero_pages_clear(void* p, std::size_t bytes) noexcept;
