#pragma once

#include <cstdint>
#include <limits>

// Counters of the player record (coins, progress, targets) are 32-bit in the save file. Sums
// that would leave that range stop at its edge instead of wrapping into negative coins.
inline int32_t AddClamped(int32_t a, int64_t b) {
    int64_t s = static_cast<int64_t>(a) + b;
    if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(s);
}
