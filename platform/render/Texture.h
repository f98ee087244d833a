#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/GpuHandle.h"

// Something a material or UI image can sample: a picture made on the CPU (Texture2D) or the
// target of a camera (RenderTexture).
class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;
    bool filterLinear = true;
    bool mipmaps = false;

    mutable GpuHandle gpu;
    // Paints the picture just before the screen's overlay first draws it (a camera's picture
    // that nothing needs until then); the renderer runs it once and clears it. Until then the
    // texture is drawn as it stands.
    mutable std::function<void()> paintBeforeFirstDraw;

protected:
    int width_ = 0, height_ = 0;
};

// RGBA8 (or single-channel) pixels kept on the CPU; the GPU copy follows the version.
class Texture2D : public Texture {
public:
    enum class Format { RGBA8, R8 };
    Texture2D(int width, int height, Format format = Format::RGBA8);
    ~Texture2D() override;

    // Decodes a PNG or JPEG (a downloaded picture); null when the bytes are not a picture.
    static std::shared_ptr<Texture2D> FromEncodedImage(const std::vector<uint8_t>& bytes);

    Format format() const { return format_; }
    std::vector<uint8_t>& pixels() { return pixels_; }  // rows bottom-up, as GL reads them
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    // Marks the whole texture (or a row band) as changed, so the next draw uploads it.
    void Apply();
    void ApplyRows(int y0, int y1);
    uint64_t version() const { return version_; }
    int dirtyY0 = 0, dirtyY1 = 0;  // rows changed since the last upload

private:
    Format format_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

// A colour + depth target a camera can render into; its colour is a texture like any other.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;
};
