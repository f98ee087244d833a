#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// Turns its object steadily about its own axes: the whirls and cages of the staffs' balls and
// other looks that never stop moving. Game time, so it stands still while the game is paused.
class Spin : public Behaviour {
    RINGFALL_COMPONENT(Spin)
public:
    Vector3 degreesPerSecond{0, 360, 0};

    void Update() override;
};
