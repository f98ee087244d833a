#pragma once

#include "platform/core/Behaviour.h"

// Removes a non-pooled object (a spawned explosion, a projectile) a fixed time after it is
// enabled. Pooled objects must not carry it: the pool keeps its objects for the whole scene.
class TimerDestroyActor : public Behaviour {
    RINGFALL_COMPONENT(TimerDestroyActor)
public:
    float TimeDelay = 3.f;  // seconds of game time

    void OnEnable() override;

private:
    Routine IEDestroy();
};
