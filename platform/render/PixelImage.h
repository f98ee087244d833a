#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// An RGBA8 picture in memory, rows from the top down (as PNG files store them).
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    PixelImage() = default;
    PixelImage(int w, int h) : width(w), height(h), rgba(size_t(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
    // Writes a PNG, RGB or RGBA. Returns false (nothing half-written left behind) on failure.
    bool WritePng(const std::filesystem::path& file, bool withAlpha = false) const;
};
