#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Texture;

// One corner of a textured quad or glyph. mode 0 samples the sprite texture, mode 1 the
// signed-distance font page (with an optional outline of `outlineWidth` distance units).
struct SpriteVertex {
    float x, y, z;
    float u, v;
    uint32_t color;    // RGBA8
    uint32_t outline;  // RGBA8
    float mode;
    float outlineWidth;
};

uint32_t PackColor(const Color& c);
// A 4 x 4 white texture for untextured geometry.
const Texture* WhiteTexture();

// Geometry of flat things (UI, labels, particles, lines) collected for drawing. A change of
// texture starts a new draw; everything between changes is one draw call.
class SpriteBatch {
public:
    struct Draw {
        const Texture* sprite;  // null: plain white
        const Texture* font;
        uint32_t firstIndex, indexCount;
        bool additive;
    };

    void Clear();
    // What the next geometry samples: a sprite texture (never null: plain colour uses
    // WhiteTexture()) or a font page. Each call drops the other requirement.
    void UseSprite(const Texture* sprite);
    void UseFont(const Texture* fontPage);
    void SetAdditive(bool additive);
    uint32_t AddVertex(const SpriteVertex& v);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const SpriteVertex& bl, const SpriteVertex& br, const SpriteVertex& tr, const SpriteVertex& tl);
    bool empty() const { return indices.empty(); }

    std::vector<SpriteVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Draw> draws;

private:
    void Touch();
    const Texture* sprite_ = nullptr;
    const Texture* font_ = nullptr;
    bool additive_ = false;
};
