/*
 * Builds the chain by halving the previous level until both sides are 1, so a 4 x 1 image gives 2
 * x 1 and then 1 x 1.
 */
#include "platform/render/MipChain.h"

#include <algorithm>

MipChain::MipChain(const uint8_t* pixels, int width, int height, int channels) {
    const uint8_t* src = pixels;
    int w = width, h = height;
    while (w > 1 || h > 1) {
        levels_.push_back(Halve(src, w, h, channels));
        // Points into the stored level, and is read by the next Halve before push_back can move
        // the list.
        src = levels_.back().pixels.data();
        w = levels_.back().width;
        h = levels_.back().height;
    }
}

MipChain::Level MipChain::Halve(const uint8_t* src, int w, int h, int channels) {
    Level out;
    out.width = std::max(1, w / 2);
    out.height = std::max(1, h / 2);
    out.pixels.resize(size_t(out.width) * out.height * channels);
    const size_t stride = size_t(w) * channels;
    for (int y = 0; y < out.height; ++y) {
        // Once a side is 1, the clamp makes both samples the same texel.
        const uint8_t* row0 = src + stride * std::min(2 * y, h - 1);
        const uint8_t* row1 = src + stride * std::min(2 * y + 1, h - 1);
        uint8_t* dst = out.pixels.data() + size_t(y) * out.width * channels;
        for (int x = 0; x < out.width; ++x) {
            const size_t a = size_t(std::min(2 * x, w - 1)) * channels,
                         b = size_t(std::min(2 * x + 1, w - 1)) * channels;
            // Adding 2 before dividing rounds to nearest: a sum of 10 gives 3, a sum of 9 gives 2.
            for (int c = 0; c < channels; ++c)
                dst[size_t(x) * channels + c] =
                    uint8_t((row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c] + 2) / 4);
        }
    }
    return out;
}
