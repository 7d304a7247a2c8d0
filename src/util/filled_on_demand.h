// Room for a record that a loop fills only on some of its paths, without clearing it first.
#pragma once

#include <cassert>
#include <new>
#include <type_traits>
#include <utility>

// std::optional of a large record is cleared in full where it is declared (GCC 12 writes zeros
// over the whole storage), which the fastener loops paid for every fastener or combination,
// hundreds or thousands of bytes, also where nothing filled it. This one writes nothing before
// it is filled; a record filled again is made anew in place (the records are trivially
// destructible, nothing of the old one is left to end).
template <class T> class FilledOnDemand {
    static_assert(std::is_trivially_destructible_v<T>);

public:
    FilledOnDemand() {}
    FilledOnDemand(const FilledOnDemand&) = delete;
    FilledOnDemand& operator=(const FilledOnDemand&) = delete;

    // Makes the record from args (a copy, or a callable that returns it: built in place).
    template <class... Args> T& emplace(Args&&... args) {
        T* made = ::new (static_cast<void*>(&value_)) T(std::forward<Args>(args)...);
        filled_ = true;
        return *made;
    }
    // Makes the record from what make() returns, built in place (no copy of a large record).
    template <class Make> T& make(Make&& maker) {
        T* made = ::new (static_cast<void*>(&value_)) T(std::forward<Make>(maker)());
        filled_ = true;
        return *made;
    }
    // The record no longer filled (its storage left as it is).
    void clear() { filled_ = false; }
    // The record, or null while it is not filled.
    T* get() { return filled_ ? &value_ : nullptr; }
    const T* get() const { return filled_ ? &value_ : nullptr; }
    // The record where the caller knows that it was filled (its route fills it): no test on the
    // way, for a read repeated for every fastener (the builds with assertions check it).
    const T& filled() const {
        assert(filled_);
        return value_;
    }

private:
    union {
        T value_;
    };
    bool filled_ = false;
};
