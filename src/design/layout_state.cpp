#include "design/layout_state.h"

#include "platform/base/zero_pages.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>

namespace {
// A table's memory starts as zeros, which must be FastenerPosition{}: every field's default 0.
static_assert(std::is_trivially_copyable_v<FastenerPosition>);
static_assert([] {
    const auto bytes = std::bit_cast<std::array<unsigned char, sizeof(FastenerPosition)>>(
        FastenerPosition{});
    for (const unsigned char b : bytes)
        if (b != 0) return false;
    return true;
}());

FastenerPosition* zeroed_entries(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(FastenerPosition))
        throw std::bad_array_new_length();
    void* p = zero_pages_alloc(n * sizeof(FastenerPosition));
    if (!p) throw std::bad_alloc();
    return static_cast<FastenerPosition*>(p);
}

// The memory of tables dropped lately, kept for the next tables of its size: a program that lays
// a position out again and again (the layout page) copies its tables each time, and memory once
// written costs no page faults again where fresh memory would. Shared by every thread; never
// destroyed, so that a table dropped at exit finds it.
class RecycledEntries {
public:
    FastenerPosition* take(std::size_t n) {
        const std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < count_; ++i)
            if (kept_[i].n == n) {
                FastenerPosition* p = kept_[i].p;
                kept_[i] = kept_[--count_];
                return p;
            }
        return nullptr;
    }
    bool give(FastenerPosition* p, std::size_t n) {
        const std::lock_guard lock(mutex_);
        if (count_ == kept_.size()) return false;
        kept_[count_++] = {p, n};
        return true;
    }

private:
    struct Kept {
        FastenerPosition* p;
        std::size_t n;
    };
    std::mutex mutex_;
    std::array<Kept, 4> kept_{}; // two generations of both tables
    std::size_t count_ = 0;
};
RecycledEntries& recycled() {
    static RecycledEntries* const kept = new RecycledEntries;
    return *kept;
}

// Room for n entries: memory of a dropped table (set to zeros where zeroed) or fresh memory
// (zeros already).
FastenerPosition* entries_for(std::size_t n, bool zeroed) {
    if (n == 0) return nullptr;
    if (FastenerPosition* p = recycled().take(n)) {
        if (zeroed) zero_pages_zero(p, n * sizeof(FastenerPosition));
        return p;
    }
    return zeroed_entries(n);
}

void drop_entries(FastenerPosition* p, std::size_t n) noexcept {
    if (p && !recycled().give(p, n)) zero_pages_free(p, n * sizeof(FastenerPosition));
}
} // namespace

PositionTable::PositionTable(std::size_t entries)
    : entries_(entries_for(entries, true)), size_(entries) {}

PositionTable::PositionTable(const PositionTable& other)
    : entries_(entries_for(other.size_, false)), size_(other.size_) {
    // Exact whatever the memory held: every page not zero in the source is copied, every other
    // one made zero where it is not.
    if (size_) zero_pages_copy(entries_, other.entries_, size_ * sizeof(FastenerPosition));
}

PositionTable::PositionTable(PositionTable&& other) noexcept
    : entries_(std::exchange(other.entries_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PositionTable& PositionTable::operator=(const PositionTable& other) {
    if (this == &other) return *this;
    if (size_ != other.size_) return *this = PositionTable(other);
    if (size_) zero_pages_copy(entries_, other.entries_, size_ * sizeof(FastenerPosition));
    return *this;
}

PositionTable& PositionTable::operator=(PositionTable&& other) noexcept {
    if (this != &other) {
        drop_entries(entries_, size_);
        entries_ = std::exchange(other.entries_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

PositionTable::~PositionTable() {
    drop_entries(entries_, size_);
}

void PositionTable::clear_entries() noexcept {
    zero_pages_clear(entries_, size_ * sizeof(FastenerPosition));
}

bool operator==(const PositionTable& a, const PositionTable& b) noexcept {
    return a.size_ == b.size_ &&
           (a.size_ == 0 ||
            zero_pages_equal(a.entries_, b.entries_, a.size_ * sizeof(FastenerPosition)));
}

namespace {
// Entries of the rafter table (with the two end clamp bolts) and of the collar table.
constexpr std::size_t RAFTER_ENTRIES = LAYOUT_POSITIONS + 2;
constexpr std::size_t COLLAR_ENTRIES = LAYOUT_POSITIONS;

// The positions and the record of the last layout: the checks, the drawings and the print list
// read them after the layout has run. The tables are made at their first use: a batch run's
// first layout hands its own tables over (keep_program_layout of a result about to be dropped).
// Once made they stay where they are and are copied into: the pointers handed out stay valid.
// They are never destroyed, so that nothing run at exit finds them gone.
struct Tables {
    PositionTable rafter; // RAFTER_ENTRIES once made
    PositionTable collar; // COLLAR_ENTRIES once made
    bool made() const { return !rafter.empty(); }
};
Tables& tables() {
    static Tables* const kept = new Tables;
    return *kept;
}
ConnectionLayout g_layout;

// The tables at their initial values where they are not yet made.
Tables& made_tables() {
    Tables& t = tables();
    if (!t.made()) {
        t.rafter = PositionTable(RAFTER_ENTRIES);
        t.collar = PositionTable(COLLAR_ENTRIES);
    }
    return t;
}

// from's entries into to's memory; a table of another size (none: one handed over) gives those
// it has.
void copy_into(PositionTable& to, const PositionTable& from) {
    if (to.size() == from.size())
        to = from;
    else
        std::copy(from.begin(), from.begin() + std::min(from.size(), to.size()), to.begin());
}
} // namespace

FastenerPosition* rafter_positions() {
    return made_tables().rafter.data();
}
FastenerPosition* collar_positions() {
    return made_tables().collar.data();
}
const PositionTable& program_rafter_table() {
    return made_tables().rafter;
}
const PositionTable& program_collar_table() {
    return made_tables().collar;
}
ConnectionLayout& connection_layout() {
    return g_layout;
}
LayoutView program_layout() {
    const Tables& t = made_tables();
    return {g_layout, t.rafter.data(), t.collar.data()};
}

LayoutResult program_layout_result() {
    const Tables& t = tables();
    // Tables not yet made hold their initial values, which a result's own tables start with.
    if (!t.made()) return LayoutResult{.code = 0, .layout = g_layout, .derived = {}};
    return LayoutResult{
        .code = 0, .layout = g_layout, .derived = {}, .rafter = t.rafter, .collar = t.collar};
}

void keep_program_layout(const LayoutResult& result) {
    Tables& t = made_tables();
    g_layout = result.layout;
    copy_into(t.rafter, result.rafter);
    copy_into(t.collar, result.collar);
}

void keep_program_layout(LayoutResult&& result) {
    // Tables not yet made have handed out no pointer: the result's own become the program's.
    Tables& t = tables();
    if (!t.made() && result.rafter.size() == RAFTER_ENTRIES &&
        result.collar.size() == COLLAR_ENTRIES) {
        g_layout = result.layout;
        t.rafter = std::move(result.rafter);
        t.collar = std::move(result.collar);
        return;
    }
    keep_program_layout(static_cast<const LayoutResult&>(result));
}

void reset_layout_state() {
    Tables& t = made_tables();
    t.rafter.clear_entries();
    t.collar.clear_entries();
    g_layout = ConnectionLayout{};
}
