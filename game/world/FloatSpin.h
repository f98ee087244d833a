#pragma once

#include "platform/core/Behaviour.h"

// The idle life of a pickup's look: it turns about the vertical and bobs up and down around
// where it was placed, so it reads as something to collect. Put on the visible part, under the
// object that carries the trigger.
class FloatSpin : public Behaviour {
    RINGFALL_COMPONENT(FloatSpin)
public:
    float degreesPerSecond = 120.f;
    // Above 0: it swings this many degrees either way instead of turning round (a flat look
    // that should keep its face to the camera).
    float swing = 0.f;
    float bobHeight = 0.18f;  // units above and below the rest height
    float bobPeriod = 1.4f;   // seconds for a full up-and-down

    void OnEnable() override;
    void OnDisable() override;

private:
    float restY = 0;
    bool hasRest = false;
};
