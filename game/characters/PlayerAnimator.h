#pragma once

#include <string>
#include <vector>

#include "game/characters/AnimatorController.h"

class PlayerController;

// The player's animation driver: standing up ends by putting the hand back; a victory hides the
// ring and plays one of the victory states.
class PlayerAnimator : public AnimatorController {
    RINGFALL_COMPONENT(PlayerAnimator)
public:
    Ref<PlayerController> controller;
    std::vector<std::string> animWin;

    void Win();
    void GettingUp();
    void StartAnimation() override;
    void Start() override;
};
