#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Texture2D;

// A TrueType/OpenType font whose glyphs are rendered on demand as signed-distance images into
// atlas pages. One distance image per glyph serves every size, so text stays crisp at any
// scale and outlines cost nothing extra.
class Font {
public:
    // Metrics are in pixels at kBaseSize; a glyph's quad is relative to the pen on the baseline,
    // y up.
    static constexpr float kBaseSize = 48.f;
    // Distance (in base pixels) that the distance field spans either side of the outline.
    static constexpr int kSpread = 6;

    struct Glyph {
        int page = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the top row
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad: left, bottom, right, top
        float advance = 0;
        bool visible = false;
    };

    ~Font();
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string* error);

    // The game's Chinese font, found on the system at first use (RINGFALL_FONT overrides the
    // search). Null when none is installed; EnsureDefault says what to install.
    static Font* Default();
    static bool EnsureDefault(std::string* error);

    const Glyph& GetGlyph(uint32_t codepoint);
    // Makes the glyphs of a text that are not made yet, several at once; the atlas ends up as if
    // they had been asked for one by one, in this order.
    void PrepareGlyphs(const std::vector<uint32_t>& codepoints);
    // Starts making these glyphs' distance images on helper threads, so that a scene's first
    // frame finds them made; they join the atlas only when asked for, in the order asked, so
    // the atlas is the same as without. Main thread only, as every other call.
    void RenderAhead(const std::vector<uint32_t>& codepoints);
    float Kerning(uint32_t a, uint32_t b) const;
    bool HasGlyph(uint32_t codepoint) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    Texture2D* page(int index) const;
    const std::filesystem::path& file() const { return file_; }

private:
    Font() = default;
    struct Impl;
    struct Rendered;
    Rendered Render(uint32_t codepoint) const;
    // The glyph made ahead (waiting for it when a helper is on it), or made now.
    Rendered TakeOrRender(uint32_t codepoint);
    const Glyph& Store(Rendered& rendered);
    std::unique_ptr<Impl> impl_;
    std::filesystem::path file_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
};
