#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/TextLayout.h"

class Camera;
class Font;
class SpriteBatch;

// A text label in the world (floating numbers, name tags). Drawn with the game's font, with an
// optional dark outline so it reads over any background.
class TextMesh : public Behaviour {
    RINGFALL_COMPONENT(TextMesh)
public:
    TextMesh();
    TextMesh(const TextMesh&) = default;

    std::string text;
    // Em height in world units is characterSize * fontSize / 100 (before the transform's scale).
    float characterSize = 1.f;
    int fontSize = 50;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;  // which point of the text sits at the transform
    float lineSpacing = 1.f;
    Color outlineColor = Color::Bytes(30, 24, 40);
    float outlineWidth = 0.18f;  // distance-field units, 0 for none
    bool faceCamera = true;      // turn to face the camera that draws it

    void AppendGeometry(SpriteBatch& batch, const Camera& camera) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
