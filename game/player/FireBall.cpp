/*
 * Turns a hit into the ball's reaction: the colliders widen first whatever the element, then
 * gunType decides whether the flight tween is killed, what is heard and which delay IEDestroy
 * gets.
 */
#include "game/player/FireBall.h"

#include "game/characters/AudioManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kThunderAfterglow = 3.f;  // seconds a thunder ball lives after a hit
constexpr float kWindAfterglow = 5.f;

void Play(SoundName name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name, false);
}

}  // namespace

FireBall::FireBall() {
    damage = 10;
    Xforce = 1;
    forceOffset = 50;
}

void FireBall::Collider() {
    // Set from the field, not from the current size, so repeated hits do not compound: 0.5 gives
    // 1.0 each time.
    for (const auto& sphere : colliders)
        if (sphere) sphere->SetRadius(2 * radius);
    switch (gunType) {
        case GunType::Fire:
            Tween::Kill(transform());
            Play(SoundName::GayDoNo);
            StartCoroutine(IEDestroy());
            break;
        case GunType::Ice:
            Tween::Kill(transform());
            Play(SoundName::GayXanhNo);
            // It stays and freezes what comes in, but not for ever: the first hit starts its end.
            if (!lingering_) {
                // Later hits replay the sound but start no second countdown.
                lingering_ = true;
                StartCoroutine(IEDestroy(lingerSeconds));
            }
            break;
        case GunType::Thunder:
            if (AudioManager* audio = AudioManager::Instance()) audio->Thunder();
            // The tween is not killed here, so the flight carries on through the afterglow.
            StrikeLightning();
            StartCoroutine(IEDestroy(kThunderAfterglow));
            break;
        case GunType::Wind:
            Tween::Kill(transform());
            StartCoroutine(IEDestroy(kWindAfterglow));
            break;
        // Without an element, a hit only widens the colliders.
        case GunType::None:
            break;
    }
}
