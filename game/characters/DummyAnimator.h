#pragma once

#include "game/characters/AnimatorController.h"

// Animation driver of a plain character that only stands and takes hits (the training targets):
// when its stand-up blend is done it goes back to being animated, on its feet where it lay.
class DummyAnimator : public AnimatorController {
    RINGFALL_COMPONENT(DummyAnimator)
public:
    void StartAnimation() override;
};
