/*
 * Collects vertices and indices in shared arrays and cuts the index list into draws by texture and
 * blend mode. UseSprite, UseFont and SetAdditive only record state; Touch compares it with the
 * last draw when a triangle arrives, so a change with no geometry after it adds no draw. Clear
 * resets that state along with the geometry, so it must be set again afterwards.
 */
#include "platform/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/Texture.h"

// Red lands in the lowest byte, so opaque red packs to 0xFF0000FF.
uint32_t PackColor(const Color& c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

void SpriteBatch::Clear() {
    vertices.clear();
    indices.clear();
    draws.clear();
    sprite_ = font_ = nullptr;
    additive_ = false;
}

void SpriteBatch::UseSprite(const Texture* sprite) {
    sprite_ = sprite ? sprite : WhiteTexture();
    font_ = nullptr;
}

void SpriteBatch::UseFont(const Texture* fontPage) {
    font_ = fontPage;
    sprite_ = nullptr;
}

const Texture* WhiteTexture() {
    static std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(4, 4);
        std::fill(t->pixels().begin(), t->pixels().end(), uint8_t(255));
        t->name = "white";
        t->Apply();
        return t;
    }();
    return white.get();
}

void SpriteBatch::SetAdditive(bool additive) { additive_ = additive; }

void SpriteBatch::Touch() {
    // Glyphs of one draw may use any sprite texture and vice versa, so only a real conflict splits.
    if (!draws.empty()) {
        Draw& d = draws.back();
        bool spriteOk = !sprite_ || !d.sprite || d.sprite == sprite_;
        bool fontOk = !font_ || !d.font || d.font == font_;
        if (spriteOk && fontOk && d.additive == additive_) {
            // An unused slot is filled instead of splitting: sprite quads, then glyphs, then the
            // same sprite stay one draw.
            if (!d.sprite) d.sprite = sprite_;
            if (!d.font) d.font = font_;
            return;
        }
    }
    draws.push_back({sprite_, font_, static_cast<uint32_t>(indices.size()), 0, additive_});
}

// The returned index counts from the start of the whole batch, not of the current draw.
uint32_t SpriteBatch::AddVertex(const SpriteVertex& v) {
    vertices.push_back(v);
    return static_cast<uint32_t>(vertices.size() - 1);
}

void SpriteBatch::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    Touch();
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    draws.back().indexCount += 3;
}

void SpriteBatch::AddQuad(const SpriteVertex& bl, const SpriteVertex& br, const SpriteVertex& tr,
                          const SpriteVertex& tl) {
    uint32_t a = AddVertex(bl), b = AddVertex(br), c = AddVertex(tr), d = AddVertex(tl);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}
