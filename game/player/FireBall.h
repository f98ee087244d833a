#pragma once

#include "game/player/Weapon.h"
#include "game/shared/GunType.h"

// The ball of the fire, ice and thunder staffs: it flies straight (its staff tweens it) and its
// first hit, which already damaged what it touched, makes it react by its element: a fire ball
// bursts, an ice ball stops and freezes what enters it, a thunder ball strikes lightning round
// itself and flies on.
class FireBall : public Weapon {
    RINGFALL_COMPONENT(FireBall)
public:
    FireBall();

    float radius = 0.5f;  // a hit widens every sphere collider of the ball to twice this
    GunType gunType = GunType::None;
    // An ice ball that has stopped stays this long after its first hit, then melts away.
    float lingerSeconds = 3.f;

protected:
    void Collider() override;

private:
    bool lingering_ = false;
};
