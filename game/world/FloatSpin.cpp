/*
 * Runs a turn and a bob as two endless tweens on one transform, started on enable and killed
 * together on disable.
 */
#include "game/world/FloatSpin.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

void FloatSpin::OnEnable() {
    Transform* t = transform();
    // The height is stored only once: a later enable may find the object mid-bob, and taking that
    // as rest would make it drift.
    if (!hasRest) {
        restY = t->localPosition().y;
        hasRest = true;
    }
    // Pickups spilled together start out of step, so a heap of coins does not move as one.
    const float phase = Random::Range(0.f, 1.f);
    t->SetLocalPosition({t->localPosition().x, restY - bobHeight, t->localPosition().z});
    if (swing > 0 && degreesPerSecond > 0) {
        t->SetLocalEulerAngles({0, -swing, 0});
        // Crossing from one side to the other covers twice the swing: 30 degrees at 120 a second
        // takes 0.5 seconds.
        Tween::LocalRotate(t, {0, swing, 0}, 2 * swing / degreesPerSecond)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetDelay(phase * swing / degreesPerSecond);
    } else if (degreesPerSecond != 0) {
        t->SetLocalEulerAngles({0, phase * 360.f, 0});
        Tween::LocalRotate(t, {0, 90, 0}, 90.f / degreesPerSecond, RotateMode::LocalAxisAdd)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
    }
    if (bobHeight > 0 && bobPeriod > 0)
        Tween::LocalMoveY(t, restY + bobHeight, bobPeriod * 0.5f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetDelay(phase * bobPeriod * 0.5f);
}

void FloatSpin::OnDisable() { Tween::Kill(transform()); }
