#pragma once

#include "game/player/Weapon.h"
#include "platform/math/Vector3.h"

struct Collision;

// The wind staff's ball: a whirl that drifts on a curving path at 2 units per second, turning
// a degree per physics step one way for its first second and then on from the mirrored heading.
// It damages what it passes through (its trigger) or bumps into (a solid contact).
class WindBall : public Weapon {
    RINGFALL_COMPONENT(WindBall)
public:
    WindBall();

    Vector3 dir;         // movement per second in the ball's own axes (y always 0)
    float timeMove = 3;  // seconds of the first turn left; 1 once shot
    float speed = 2;
    bool IsFire = false;  // moving
    float angle = 0;      // degrees
    // A ball blows itself out this long after it is shot, wherever it has drifted to.
    float lifeSeconds = 6.f;

    void SetBullet(bool isFire, Vector3 dir);

    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

protected:
    void Collider() override;
};
