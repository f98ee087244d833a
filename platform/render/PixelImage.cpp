/*
 * Encodes the picture to PNG wholly in memory, then hands the finished bytes to AtomicFile in one
 * call, so a failed encode never reaches the file.
 */
#include "platform/render/PixelImage.h"

#include <stb/stb_image_write.h>

#include "platform/persist/AtomicFile.h"

namespace {
// Adds to the end, so the encoder may deliver its output in several pieces.
void Append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

bool PixelImage::WritePng(const std::filesystem::path& file, bool withAlpha) const {
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> src;
    const uint8_t* pixels = rgba.data();
    int comp = 4;
    if (!withAlpha) {
        comp = 3;
        src.resize(size_t(width) * height * 3);
        // Drops alpha: pixel 2 moves from bytes 8..10 to 6..8, and byte 11 is skipped.
        for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
            src[i * 3] = rgba[i * 4];
            src[i * 3 + 1] = rgba[i * 4 + 1];
            src[i * 3 + 2] = rgba[i * 4 + 2];
        }
        pixels = src.data();
    }
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(Append, &png, width, height, comp, pixels, width * comp)) return false;
    return AtomicFile::Write(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}
