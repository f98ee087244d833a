#include "game/player/PlayerGun.h"

#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/player/Weapon.h"
#include "game/player/WindBall.h"
#include "game/shared/IDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

namespace {

// Fire, ice and thunder balls fly toward 50 times their direction, measured from the world
// origin, over 10 s.
constexpr float kReach = 50.f;
constexpr float kFlightSeconds = 10.f;

}  // namespace

void PlayerGun::OnEnable() {
    // A disabled behaviour keeps its routines; never run two loops.
    StopAllCoroutines();
    StartCoroutine(IEFire());
}

void PlayerGun::OnDisable() { Tween::Kill(transform()); }

Routine PlayerGun::IEFire() {
    while (true) {
        co_await WaitForSeconds(cooldown);
        if (GameManager::GameState == GameState::Gameplay) Fire();
    }
}

void PlayerGun::Fire() {
    if (!wParent) wParent = GetComponent<Weapon>();
    Transform* muzzle = dir ? dir.get() : transform();
    const Vector3 f = muzzle->forward();
    if (IsShotgun) {
        const Vector3 r = muzzle->right();
        Shoot(f - r);
        Shoot(f);
        Shoot(f + r);
    } else {
        Shoot(f);
    }
}

GameObject* PlayerGun::Owner() const {
    if (owner) return owner.get();
    if (auto* holder = dynamic_cast<Component*>(GetComponentInParent<IDamage>())) return holder->gameObject();
    return nullptr;
}

GameObject* PlayerGun::Shoot(const Vector3& direction) {
    if (!Bullet) return nullptr;
    if (!wParent) wParent = GetComponent<Weapon>();
    if (AudioManager* audio = AudioManager::Instance()) {
        switch (GunType) {
            case ::GunType::Fire:
                audio->PlaySound(SoundName::BanCauLua, false);
                break;
            case ::GunType::Ice:
                audio->PlaySound(SoundName::GayXanhBan, false);
                break;
            case ::GunType::Wind:
                audio->PlaySound(SoundName::BanGio, false);
                break;
            default:
                break;  // thunder and plain staffs shoot silently
        }
    }
    Transform* muzzle = dir ? dir.get() : transform();
    // A fire ball faces where it flies, so its flames trail behind it; a wind ball sets its own
    // heading every step.
    const Quaternion facing = IsWindMove ? Quaternion::identity() : Quaternion::LookRotation(direction);
    GameObject* ball = Instantiate(Bullet.get(), muzzle->position(), facing);
    if (!ball) return nullptr;
    auto* body = ball->GetComponent<Rigidbody>();
    if (!body) body = ball->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // The ball meets what its staff meets: a rival's shots are on its weapons' layer.
    ball->SetLayerRecursively(gameObject()->layer());

    if (IsBoost) Scale = 2;
    ball->transform()->SetLocalScale(Vector3::one() * Scale);

    auto* shot = ball->GetComponent<Weapon>();
    if (shot && wParent) {
        shot->lv = wParent->lv;
        shot->damage = wParent->damage;
        shot->Xforce = wParent->Xforce;
        shot->weaponEffect = wParent->weaponEffect;
        shot->weaponEffect2 = wParent->weaponEffect2;
    }
    if (shot) shot->owner = Owner();

    if (!IsWindMove) {
        // A ball still flying when its flight ends has missed: it goes with the flight.
        Ref<GameObject> flying = ball;
        Tween::Move(ball->transform(), direction * kReach, kFlightSeconds).OnComplete([flying] {
            if (flying) Destroy(flying.get());
        });
    } else if (auto* wind = ball->GetComponent<WindBall>()) {
        wind->SetBullet(true, muzzle->forward());
    }
    return ball;
}
