#pragma once

#include <string>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

class Font;

// UI text (UTF-8, Chinese included) inside its rectangle: size in canvas units, alignment,
// wrapping, optional best fit (shrinks to fit the rectangle), outline and drop shadow.
class Text : public Graphic {
    RINGFALL_COMPONENT(Text)
public:
    Text();
    Text(const Text&) = default;

    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // false: lines run past the rectangle
    bool bestFit = false;  // shrink (down to minSize) until the text fits the rectangle
    int minSize = 10;
    float lineSpacing = 1.f;
    Color outlineColor = Color::Bytes(40, 30, 60);
    float outlineWidth = 0.f;  // distance-field units, 0.1–0.25 reads well
    bool shadow = false;
    Color shadowColor = Color(0, 0, 0, 0.35f);
    Vector2 shadowOffset{3, -4};
    Font* font = nullptr;  // null: the game's font

    // Size the text would take on one unwrapped line per paragraph, in canvas units.
    Vector2 preferredSize();
    void AppendGeometry(SpriteBatch& batch, float alpha) override;
};
