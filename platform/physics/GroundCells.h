#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Items, numbered from 0, listed by the squares of ground that their bounds cover seen from above,
// so that a query over a small patch of ground looks at the items there instead of at all of them.
// An item that would cover very many squares is loose instead: every query finds it.
class GroundCells {
public:
    static constexpr float kCell = 2.f;     // m, the side of a square
    static constexpr int kMostCells = 256;  // squares an item may cover and still be listed under them

    // Empties the lists, for items numbered below `count`.
    void Reset(size_t count);
    // Lists `item` under the squares that [x0, x1] × [z0, z1] covers (loose if they are too many).
    void Add(uint32_t item, float x0, float z0, float x1, float z1);
    void AddLoose(uint32_t item);
    // How many squares [x0, x1] × [z0, z1] covers.
    static int64_t Squares(float x0, float z0, float x1, float z1);
    // The loose items and every item listed under a square that [x0, x1] × [z0, z1] covers, each
    // once, in increasing order. The list is good until the next call.
    const std::vector<uint32_t>& Near(float x0, float z0, float x1, float z1);

private:
    static int Index(float v);
    static uint64_t Key(int ix, int iz) { return (uint64_t(uint32_t(ix)) << 32) | uint32_t(iz); }

    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    std::vector<uint32_t> loose_;
    std::vector<uint32_t> seen_;  // per item, the query that last picked it
    uint32_t query_ = 0;
    std::vector<uint32_t> picks_;
};
