#include "platform/physics/GroundCells.h"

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
    for (int ix = Index(x0), xe = Index(x1); ix <= xe; ++ix)
        for (int iz = Index(z0), ze = Index(z1); iz <= ze; ++iz) entries_.push_back({Key(ix, iz), item});
    sorted_ = false;
}

void GroundCells::AddLoose(uint32_t item) { loose_.push_back(item); }

void GroundCells::Sort() {
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.key != b.key ? a.key < b.key : a.item < b.item; });
    sorted_ = true;
}

void GroundCells::BeginQuery() {
    if (!sorted_) Sort();
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        query_ = 1;
    }
    picks_.clear();
}
