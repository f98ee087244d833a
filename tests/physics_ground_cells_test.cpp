#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/GroundCells.h"

namespace {

struct Rect {
    float x0, z0, x1, z1;
};

bool Overlap(const Rect& a, const Rect& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.z0 <= b.z1 && b.z0 <= a.z1; }

// Apart by more than a square on some axis: never under a square the other covers.
bool FarApart(const Rect& a, const Rect& b) {
    const float d = GroundCells::kCell;
    return a.x1 + d < b.x0 || b.x1 + d < a.x0 || a.z1 + d < b.z0 || b.z1 + d < a.z0;
}

// Random patches against `items`, as listed in `cells`.
void Probe(GroundCells& cells, const std::vector<Rect>& items, const std::vector<bool>& loose, std::mt19937& random,
           float spread) {
    std::uniform_real_distribution<float> at(-spread, spread), size(0.f, 6.f);
    for (int q = 0; q < 300; ++q) {
        const float x = at(random), z = at(random);
        const Rect query{x, z, x + size(random), z + (q % 5 == 0 ? 0.f : size(random))};
        const bool odd = q % 2 == 1;  // every other query keeps the even items only
        const auto& got =
            cells.Near(query.x0, query.z0, query.x1, query.z1, [&](uint32_t i) { return !odd || i % 2 == 0; });
        std::vector<bool> found(items.size(), false);
        for (size_t k = 0; k < got.size(); ++k) {
            if (k > 0) {
                ASSERT_LT(got[k - 1], got[k]) << "query " << q;
            }
            found[got[k]] = true;
        }
        for (uint32_t i = 0; i < items.size(); ++i) {
            const bool wanted = !odd || i % 2 == 0;
            if (wanted && (loose[i] || Overlap(items[i], query))) {
                EXPECT_TRUE(found[i]) << "query " << q << " item " << i;
            }
            if (!wanted || (!loose[i] && FarApart(items[i], query))) {
                EXPECT_FALSE(found[i]) << "query " << q << " item " << i;
            }
        }
    }
}

// Random rectangles on both sides of both axes, some spanning very many squares, against random
// patches: a query finds every item that overlaps it and none far from it, each once, in order,
// and only those that the filter takes; over a few squares, and over ground far wider than the
// items are many.
TEST(PhysicsGroundCells, AQueryFindsWhatOverlapsItOnceAndInOrder) {
    const struct {
        const char* what;
        float spread;  // m, each way from the origin
    } cases[] = {{"close together", 40.f}, {"far apart", 4000.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937 random(11);
        std::uniform_real_distribution<float> at(-40.f, 40.f), size(0.f, 6.f), huge(0.f, 200.f);
        std::vector<Rect> items;
        std::vector<bool> loose;
        for (uint32_t i = 0; i < 400; ++i) {
            const float x = at(random) * c.spread / 40.f, z = at(random) * c.spread / 40.f;
            const bool big = i % 37 == 0;
            const Rect r{x, z, x + (big ? huge(random) : size(random)), z + (big ? huge(random) : size(random))};
            items.push_back(r);
            loose.push_back(GroundCells::Squares(r.x0, r.z0, r.x1, r.z1) > GroundCells::kMostCells);
        }
        GroundCells cells;
        cells.Reset(items.size());
        for (uint32_t i = 0; i < items.size(); ++i) cells.Add(i, items[i].x0, items[i].z0, items[i].x1, items[i].z1);
        Probe(cells, items, loose, random, c.spread);
    }
}

// Bounds that are not numbers or are turned inside out would fit no square: such an item is found
// by every query instead of by none. A query far out is clamped, not overflowed.
TEST(PhysicsGroundCells, BadBoundsMakeAnItemLoose) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    GroundCells cells;
    cells.Reset(5);
    cells.Add(0, nan, 0, 1, 1);
    cells.Add(1, 0, 0, nan, 1);
    cells.Add(2, 3, 0, 1, 1);  // inside out
    cells.Add(3, -inf, -inf, inf, inf);
    cells.Add(4, 100, 100, 101, 101);
    EXPECT_EQ(cells.Near(50, 50, 51, 51), (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(cells.Near(100.5f, 100.5f, 100.5f, 100.5f), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(cells.Near(1e30f, 1e30f, 1e30f, 1e30f), (std::vector<uint32_t>{0, 1, 2, 3}));
}

}  // namespace
