/*
 * Keeps pictures on the CPU and tracks which rows changed since the last upload. SetPixel and
 * writes through pixels() mark nothing by themselves; Apply or ApplyRows must follow to widen the
 * dirty band and raise the version. Both texture kinds hand their GPU handle to GpuContext when
 * destroyed.
 */
#include "platform/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Texture2D::Texture2D(int width, int height, Format format) : format_(format) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(size_t(width_) * height_ * (format == Format::RGBA8 ? 4 : 1), 0);
    // A new texture starts wholly dirty.
    dirtyY1 = height_;
}

std::shared_ptr<Texture2D> Texture2D::FromEncodedImage(const std::vector<uint8_t>& bytes) {
    int w = 0, h = 0, comp = 0;
    // Asking for 4 channels makes the decoder's rows match the RGBA8 layout, whatever the file
    // holds.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &comp, 4);
    if (!data) return nullptr;
    auto t = std::make_shared<Texture2D>(w, h);
    // Files store rows top-down; textures here keep them bottom-up.
    for (int y = 0; y < h; ++y)
        std::memcpy(&t->pixels_[size_t(h - 1 - y) * w * 4], data + size_t(y) * w * 4, size_t(w) * 4);
    stbi_image_free(data);
    t->Apply();
    return t;
}

Texture2D::~Texture2D() { GpuContext::ReleaseTexture(gpu); }

// Writes outside the picture are dropped, whereas GetPixel clamps to the nearest edge pixel.
void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (format_ == Format::R8) {
        // A single-channel texture keeps only alpha; GetPixel returns it as white with that alpha.
        pixels_[size_t(y) * width_ + x] = Byte(c.a);
        return;
    }
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    if (format_ == Format::R8) return {1, 1, 1, pixels_[size_t(y) * width_ + x] / 255.f};
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture2D::Apply() { ApplyRows(0, height_); }

void Texture2D::ApplyRows(int y0, int y1) {
    // An empty band is replaced, as merging would drag in its old bounds. Otherwise one band
    // covers both: 10..20 and 40..50 become 10..50.
    if (dirtyY0 >= dirtyY1) {
        dirtyY0 = y0;
        dirtyY1 = y1;
    } else {
        dirtyY0 = std::min(dirtyY0, y0);
        dirtyY1 = std::max(dirtyY1, y1);
    }
    ++version_;
}

RenderTexture::RenderTexture(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

RenderTexture::~RenderTexture() { GpuContext::ReleaseTexture(gpu); }
