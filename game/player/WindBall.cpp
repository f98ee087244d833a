/*
 * Drives a ball that steers itself instead of following a tween. SetBullet fixes its direction,
 * starts the first turn and its lifetime; FixedUpdate then rotates and moves it each physics step.
 * Hits arrive through the inherited trigger or through OnCollisionEnter.
 */
#include "game/player/WindBall.h"

#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/shared/IDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/tween/Tween.h"

WindBall::WindBall() {
    damage = 10;
    Xforce = 1;
    forceOffset = 50;
}

void WindBall::SetBullet(bool isFire, Vector3 direction) {
    IsFire = isFire;
    dir = {direction.x, 0, direction.z};
    timeMove = 1;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundName::LocXoay, false);
    if (isFire) StartCoroutine(IEDestroy(lifeSeconds));
}

void WindBall::FixedUpdate() {
    if (!IsFire) return;
    const float dt = Time::fixedDeltaTime();
    timeMove -= dt;
    if (timeMove > 0) {
        angle += 1;
        transform()->SetRotation(Quaternion::Euler(0, angle, 0));
    } else {
        // If the first turn ends at angle 50, the next steps give 49 and 48, hence headings of -49
        // and -48: the heading jumps across, then keeps turning the same way.
        angle -= 1;
        transform()->SetRotation(Quaternion::Euler(0, -angle, 0));
    }
    // dir is fixed in the ball's own axes, so the rotation alone bends the path.
    transform()->Translate(dir * dt * speed, Space::Self);
}

void WindBall::OnCollisionEnter(const Collision& collision) {
    if (GameManager::GameState != GameState::Gameplay || !collision.gameObject) return;
    // Solid contacts read the entry from the top of the hierarchy, not from the nearest parent as
    // a touch does.
    IDamage* target = collision.gameObject->transform()->root()->gameObject()->GetComponent<IDamage>();
    if (!target || IsOwner(target)) return;
    const Vector3 u = (collision.gameObject->transform()->position() - transform()->position()).normalized();
    const float f = Xforce * forceOffset;
    const Vector3 point = collision.contacts.empty() ? transform()->position() : collision.contacts[0].point;
    target->TakeDamage(damage, {u.x * f, f, u.z * f}, point, weaponEffect, weaponEffect2);
    Collider();
}

// The drift does not depend on a tween, so the ball flies on after a hit until its lifetime ends.
void WindBall::Collider() { Tween::Kill(transform()); }
