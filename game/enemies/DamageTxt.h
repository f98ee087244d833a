#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// The floating number a pooled label shows for damage, healing and coins: it pops up at a
// random size, shrinks, and switches itself off after one second at world height 2, ready for
// the pool to hand out again.
//
// It animates itself, as two default game-time tweens would (a shrink to nothing over 1.5 s,
// eased out-quad, and a one-second hold of its local height that then calls Finish), stepped
// after the frame's tweens: a label is switched on many times a second, and tween records
// would be made for every one.
class DamageTxt : public Behaviour {
    RINGFALL_COMPONENT(DamageTxt)
public:
    void Finish();

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    static constexpr double kShrinkTime = 1.5;  // s
    static constexpr double kLifeTime = 1.0;    // s

    bool animating_ = false;
    bool begun_ = false;         // the start values are read
    uint64_t enabledFrame_ = 0;  // the first step is the frame's own, and takes no time
    double elapsed_ = 0;         // s of game time since the start
    Vector3 startScale_;
    float startHeight_ = 0;  // local
    float height_ = 0;       // local, the one the label is held at
};
