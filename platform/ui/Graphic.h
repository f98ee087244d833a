#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

class SpriteBatch;
class RectTransform;

// Something drawn in a canvas inside its RectTransform: the base of images and texts. The
// colour's alpha multiplies with every CanvasGroup above it. A graphic with raycastTarget
// takes part in hit tests (and so can receive pointer events for its object and ancestors).
class Graphic : public Behaviour {
public:
    Graphic();
    Graphic(const Graphic&) = default;

    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into the colour by controls (a pressed or disabled button's look).
    Color stateTint = Color::White();

    RectTransform* rectTransform() const;
    virtual void AppendGeometry(SpriteBatch& batch, float alpha) = 0;

protected:
    void Awake() override;
    Color DrawColor(float alpha) const;
};
