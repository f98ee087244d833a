#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Items, numbered from 0, listed by the squares of ground that their bounds cover seen from above,
// so that a query over a small patch of ground looks at the items there instead of at all of them.
// An item that would cover very many squares is loose instead: every query finds it.
class GroundCells {
public:
    static constexpr float kCell = 2.f;    // m, the side of a square
    static constexpr int kMostCells = 64;  // squares an item may cover and still be listed under them

    // Empties the lists, for items numbered below `count`.
    void Reset(size_t count);
    // Lists `item` under the squares that [x0, x1] × [z0, z1] covers (loose if they are too many).
    // Items are listed in increasing order, loose or not: a query hands them back in that order.
    void Add(uint32_t item, float x0, float z0, float x1, float z1);
    void AddLoose(uint32_t item);
    // How many squares [x0, x1] × [z0, z1] covers.
    static int64_t Squares(float x0, float z0, float x1, float z1);
    // The loose items and every item listed under a square that [x0, x1] × [z0, z1] covers, of
    // those that `keep` (called once per item) takes: each once, in increasing order. The list is
    // good until the next call.
    template <class Keep>
    const std::vector<uint32_t>& Near(float x0, float z0, float x1, float z1, Keep&& keep);
    const std::vector<uint32_t>& Near(float x0, float z0, float x1, float z1) {
        return Near(x0, z0, x1, z1, [](uint32_t) { return true; });
    }

private:
    struct Entry {
        uint64_t key;
        uint32_t item;
    };
    static int Index(float v);
    // Ordered as the squares are, row by row, so that a row's run of squares is one run of entries.
    static uint64_t Key(int ix, int iz) {
        return (uint64_t(uint32_t(ix) ^ 0x80000000u) << 32) | (uint32_t(iz) ^ 0x80000000u);
    }
    void BeginQuery();
    void Sort();

    std::vector<Entry> entries_;  // by key, then item, once sorted
    bool sorted_ = true;
    bool inItemOrder_ = true;       // every item was added after those numbered below it
    std::vector<uint32_t> starts_;  // scratch of Sort: where each square's entries begin
    std::vector<Entry> placed_;
    std::vector<uint32_t> loose_;
    std::vector<uint32_t> seen_;  // per item, the query that last looked at it
    uint32_t query_ = 0;
    std::vector<uint32_t> picks_;
};

template <class Keep>
const std::vector<uint32_t>& GroundCells::Near(float x0, float z0, float x1, float z1, Keep&& keep) {
    BeginQuery();
    auto pick = [&](uint32_t i) {
        if (seen_[i] == query_) return;
        seen_[i] = query_;
        if (keep(i)) picks_.push_back(i);
    };
    // A loose item is under no square, so it comes once without a mark.
    for (uint32_t i : loose_)
        if (keep(i)) picks_.push_back(i);
    const size_t fromCells = picks_.size();
    const int xe = Index(x1), z = Index(z0), ze = Index(z1);
    for (int ix = Index(x0); ix <= xe; ++ix) {
        const uint64_t last = Key(ix, ze);
        auto e = std::lower_bound(entries_.begin(), entries_.end(), Key(ix, z),
                                  [](const Entry& a, uint64_t key) { return a.key < key; });
        for (; e != entries_.end() && e->key <= last; ++e) pick(e->item);
    }
    // The loose items come in order, and so do those of one square; only a query over several
    // squares needs the whole list put in order.
    if (picks_.size() > fromCells && (xe > Index(x0) || ze > z || fromCells > 0))
        std::sort(picks_.begin(), picks_.end());
    return picks_;
}
