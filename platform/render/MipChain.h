#pragma once

#include <cstdint>
#include <vector>

// The smaller levels of a mipmapped texture, made on the CPU: each level averages 2 x 2 texels of
// the one above (rounded to nearest; an odd last row or column is averaged with itself), down to
// 1 x 1. Far cheaper than asking a software GL to generate them, which it does with a blit that
// it first compiles.
class MipChain {
public:
    struct Level {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;  // rows bottom-up, tightly packed
    };

    // `channels` per texel (1 or 4); level 0 is `pixels` itself and is not copied.
    MipChain(const uint8_t* pixels, int width, int height, int channels);

    // Levels 1, 2, ... in order.
    const std::vector<Level>& levels() const { return levels_; }

    static Level Halve(const uint8_t* pixels, int width, int height, int channels);

private:
    std::vector<Level> levels_;
};
