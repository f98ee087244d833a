/*
 * Wraps a texture, or a rectangle of it, as a sprite; the whole-texture form measures the texture
 * and hands on to the other.
 */
#include "platform/ui/Sprite.h"

#include "platform/render/Texture.h"

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, float ppu) {
    auto s = std::make_shared<Sprite>();
    s->name = texture ? texture->name : "";
    s->texture = std::move(texture);
    s->rect = rect;
    // nativeSize divides by this, so zero or less becomes 1.
    s->pixelsPerUnit = ppu > 0 ? ppu : 1.f;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    Rect r = texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect();
    return Create(std::move(texture), r);
}
