/*
 * Snaps the object into a squashed, tilted pose, then tweens it back to the scale saved in Awake
 * and to zero rotation.
 */
#include "game/world/HitShake.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

void HitShake::Awake() { restScale = transform()->localScale(); }

void HitShake::Shake() {
    Transform* t = transform();
    Tween::Kill(t);
    // With squash 0.22 the height starts at 0.78 of rest and the width at 1.132.
    t->SetLocalScale(Vector3::Scale(restScale, {1 + squash * 0.6f, 1 - squash, 1 + squash * 0.6f}));
    t->SetLocalEulerAngles({Random::Range(-tilt, tilt), 0, Random::Range(-tilt, tilt)});
    Tween::Scale(t, restScale, duration).SetEase(Ease::OutBack, 3.f);
    Tween::LocalRotate(t, Vector3::zero(), duration).SetEase(Ease::OutBack, 2.f);
}
