#include "platform/physics/GroundCells.h"

#include <climits>
#include <cmath>

// Clamped, so that every bound, even one that is not a number, names a square.
int GroundCells::Index(float v) {
    const float clamped = v >= -1e6f ? std::min(v, 1e6f) : -1e6f;
    return static_cast<int>(std::floor(clamped / kCell));
}

void GroundCells::Reset(size_t count) {
    entries_.clear();
    sorted_ = true;
    loose_.clear();
    seen_.assign(count, 0u);
    query_ = 0;
    inItemOrder_ = true;
}

int64_t GroundCells::Squares(float x0, float z0, float x1, float z1) {
    return int64_t(Index(x1) - Index(x0) + 1) * int64_t(Index(z1) - Index(z0) + 1);
}

void GroundCells::Add(uint32_t item, float x0, float z0, float x1, float z1) {
    // Bounds that are not numbers, or turned inside out, could be listed under no square at all.
    if (!(x0 <= x1 && z0 <= z1) || Squares(x0, z0, x1, z1) > kMostCells) {
        AddLoose(item);
        return;
    }
    if (!entries_.empty() && item < entries_.back().item) inItemOrder_ = false;
    for (int ix = Index(x0), xe = Index(x1); ix <= xe; ++ix)
        for (int iz = Index(z0), ze = Index(z1); iz <= ze; ++iz) entries_.push_back({Key(ix, iz), item});
    sorted_ = false;
}

void GroundCells::AddLoose(uint32_t item) { loose_.push_back(item); }

void GroundCells::Sort() {
    sorted_ = true;
    // Listed item by item, in order (as the physics lists its colliders), the entries need only be
    // placed square by square, keeping their order within a square: one counting pass over the
    // rows and columns they cover instead of a sort, when those are not many more than the entries.
    if (inItemOrder_ && entries_.size() > 1) {
        uint32_t rowLo = UINT32_MAX, rowHi = 0, colLo = UINT32_MAX, colHi = 0;
        for (const Entry& e : entries_) {
            const auto row = static_cast<uint32_t>(e.key >> 32), col = static_cast<uint32_t>(e.key);
            rowLo = std::min(rowLo, row);
            rowHi = std::max(rowHi, row);
            colLo = std::min(colLo, col);
            colHi = std::max(colHi, col);
        }
        const uint64_t cols = uint64_t(colHi - colLo) + 1, squares = (uint64_t(rowHi - rowLo) + 1) * cols;
        if (squares <= 4 * entries_.size() + 1024) {
            auto square = [&](const Entry& e) {
                return (uint64_t(static_cast<uint32_t>(e.key >> 32) - rowLo)) * cols +
                       (static_cast<uint32_t>(e.key) - colLo);
            };
            starts_.assign(squares + 1, 0);
            for (const Entry& e : entries_) ++starts_[square(e) + 1];
            for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
            placed_.resize(entries_.size());
            for (const Entry& e : entries_) placed_[starts_[square(e)]++] = e;
            entries_.swap(placed_);
            return;
        }
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.key != b.key ? a.key < b.key : a.item < b.item; });
}

void GroundCells::BeginQuery() {
    if (!sorted_) Sort();
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        query_ = 1;
    }
    picks_.clear();
}
