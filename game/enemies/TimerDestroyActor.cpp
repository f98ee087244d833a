/*
 * Each enabling starts a countdown that completes the transform's tweens and then destroys the
 * object.
 */
#include "game/enemies/TimerDestroyActor.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void TimerDestroyActor::OnEnable() { StartCoroutine(IEDestroy()); }

Routine TimerDestroyActor::IEDestroy() {
    co_await WaitForSeconds(TimeDelay);
    Tween::Complete(transform());
    Destroy(gameObject());
}
