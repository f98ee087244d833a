/*
 * Turns trigger contacts into damage and handles the ways a volume ends. SetDamage loads the
 * values, and the enabled state of coll serves as the armed flag that OnTriggerEnter tests. A
 * plain volume strikes one PlayerController, while a bomb searches a sphere for characters, either
 * on an early contact or once IEExplore has armed it after the fuse. Explore and IEExplore share
 * the exploded flag, so the effect is shown once.
 */
#include "game/enemies/EnemyDamage.h"

#include <vector>

#include "game/characters/AudioManager.h"
#include "game/characters/MyCharacterController.h"
#include "game/player/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kBombForce = 2.f;

// The direction is normalised in three dimensions and its y dropped, so a height difference
// weakens the sideways push. With forceX 1 and a victim at (3, 0, 4) from the source, dir is (0.6,
// 0, 0.8) and the result (30, 50, 40).
Vector3 PushFrom(const Vector3& from, const Vector3& victim, float forceX) {
    const Vector3 dir = (victim - from).normalized();
    const float push = EnemyDamage::kPush * forceX;
    // The upward part is always the full push.
    return {dir.x * push, push, dir.z * push};
}
}  // namespace

void EnemyDamage::Awake() {
    if (!coll) coll = GetComponent<Collider>();
    if (coll) coll->SetEnabled(IsEnColliderBegin);
}

void EnemyDamage::Start() {
    if (IsBoom) StartCoroutine(IEExplore());
}

bool EnemyDamage::ReceiveMessage(const std::string& method) {
    if (method == "DestroyOb") {
        DestroyOb();
        return true;
    }
    if (method == "Explore") {
        Explore();
        return true;
    }
    return false;
}

// A bomb keeps neither damage nor forceX from here: OnTriggerEnter overwrites both when a
// character sets it off.
void EnemyDamage::SetDamage(float dmg, float force, Transform* tg, WeaponEffect effect) {
    damage = dmg;
    forceX = force;
    target = tg;
    weaponEffect = effect;
}

void EnemyDamage::OnTriggerEnter(Collider* other) {
    // Contacts of one step all arrive after it: once the volume has struck (or was disarmed),
    // the rest of them find it spent.
    const bool armed = coll && coll->enabled() && !gameObject()->IsDestroying();
    GameObject* root = other ? other->transform()->root()->gameObject() : nullptr;
    MyCharacterController* victim = nullptr;
    if (armed && root) {
        if (IsBoom) {
            victim = root->GetComponent<MyCharacterController>();
            forceX = kBombForce;
        } else {
            victim = root->GetComponent<PlayerController>();
        }
    }
    if (victim) {
        for (Collider* c : GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
        const Vector3 here = transform()->position();
        if (!IsBoom) {
            victim->TakeDamage(damage, PushFrom(here, victim->transform()->position(), forceX), here, weaponEffect,
                               WeaponEffect::None);
            if (IsBullet) Explore();
        } else {
            if (AudioManager* audio = AudioManager::Live()) audio->PlaySound(SoundName::bomno, false);
            // The share is taken from the character that set the bomb off and applied to everyone:
            // with its maxHP at 40, each character hit is dealt 10.
            damage = kBombShare * victim->maxHP;
            std::vector<MyCharacterController*> hit;
            for (Collider* c : Physics::OverlapSphere(here, kBlastRadius)) {
                if (!c) continue;
                auto* character = c->transform()->root()->gameObject()->GetComponent<MyCharacterController>();
                // The sphere returns colliders, so a character with several can turn up
                // repeatedly; the list keeps it to one hit.
                if (!character || std::find(hit.begin(), hit.end(), character) != hit.end()) continue;
                hit.push_back(character);
                character->TakeDamage(damage, PushFrom(here, character->transform()->position(), forceX), here,
                                      weaponEffect, WeaponEffect::None);
                if (IsBullet) Explore();
            }
        }
    }
    // Whatever it touched, scenery included, a flying volume ends its flight here.
    Tween::Complete(transform());
}

void EnemyDamage::Explore() {
    // Without an effect template this returns before Destroy, so the volume stays.
    if (!fxExplore || exploded) return;
    exploded = true;
    if (AudioManager* audio = AudioManager::Live()) audio->PlaySound(SoundName::GayDoNo, false);
    Instantiate(fxExplore.get(), transform()->position(), Quaternion::identity());
    StopAllCoroutines();
    Destroy(gameObject());
}

void EnemyDamage::DestroyOb() { Destroy(gameObject()); }

Routine EnemyDamage::IEExplore() {
    co_await WaitForSeconds(kFuse);
    if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
    if (fxExplore && !exploded) {
        if (AudioManager* audio = AudioManager::Live()) audio->PlaySound(SoundName::bomno, false);
        Instantiate(fxExplore.get(), transform()->position(), Quaternion::identity());
    }
    // Its explosion is shown; a hit of the blast now only hurts.
    exploded = true;
    if (coll) {
        // A character touching the enabled volume triggers the blast in OnTriggerEnter; the
        // doubled radius widens that contact, while the search there keeps kBlastRadius.
        coll->SetEnabled(true);
        if (auto* sphere = coll->GetComponent<SphereCollider>()) sphere->SetRadius(sphere->radius() * 2);
    }
    co_await WaitForSeconds(kBlastTime);
    Tween::Kill(transform());
    Destroy(gameObject());
}
