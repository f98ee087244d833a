#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// 64-bit key -> value, open addressing with linear probing in one flat array. The physics
// world's contact bookkeeping looks a collider pair up for every manifold of every step; a
// node-based map's cache misses would cost more than the rest of that bookkeeping. Key 0 is
// never a key (it marks a free slot).
template <class V>
class PairTable {
public:
    PairTable() { Resize(64); }

    V* Find(uint64_t key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    const V* Find(uint64_t key) const {
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            if (slots_[i].key == key) return &slots_[i].value;
            if (slots_[i].key == 0) return nullptr;
        }
    }
    void Insert(uint64_t key, V value) {
        if (2 * (count_ + 1) > slots_.size()) Resize(2 * slots_.size());
        size_t i = Home(key);
        while (slots_[i].key != 0 && slots_[i].key != key) i = (i + 1) & mask_;
        if (slots_[i].key == 0) ++count_;
        slots_[i] = {key, value};
    }
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    void Erase(uint64_t key) {
        size_t i = Home(key);
        while (slots_[i].key != key) {
            if (slots_[i].key == 0) return;
            i = (i + 1) & mask_;
        }
        for (size_t j = (i + 1) & mask_; slots_[j].key != 0; j = (j + 1) & mask_) {
            const size_t home = Home(slots_[j].key);
            // Move j back into the hole at i unless its home lies cyclically in (i, j].
            const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i] = {};
        --count_;
    }
    void Clear() {
        if (count_ == 0) return;
        std::fill(slots_.begin(), slots_.end(), Slot{});
        count_ = 0;
    }

private:
    struct Slot {
        uint64_t key = 0;
        V value{};
    };
    size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }
    void Resize(size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        shift_ = 64;
        for (size_t c = capacity; c > 1; c >>= 1) --shift_;
        count_ = 0;
        for (const Slot& s : old)
            if (s.key != 0) Insert(s.key, s.value);
    }
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    unsigned shift_ = 64;
    size_t count_ = 0;
};
