#pragma once

#include "game/enemies/EnemyDamage.h"
#include "game/shared/PhysicsLayers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// What enemies throw and what it leaves: projectile templates (each an EnemyDamage trigger on
// a kinematic body, away from every ray on the ignore-raycast layer) and the explosions they
// show. Every one removes itself: explosions after their sparks have faded, projectiles at the
// end of their flight, and stray ones after a few seconds.
namespace EnemyProjectiles {

// The moving trigger every projectile is, enemies' and bosses' alike: a sphere on a kinematic
// body, out of every ray's way; `T` is its EnemyDamage (or a kind of it).
template <class T = EnemyDamage>
T* ProjectileTrigger(GameObject* go, float radius) {
    go->SetLayer(Layers::kIgnoreRaycast);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(true);
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* hit = go->AddComponent<T>();
    hit->coll = sphere;
    return hit;
}

// A mage's homing orb: a glowing magenta ball that drifts level toward the player.
GameObject* Orb();
// A sniper's shot: a short glowing amber tracer.
GameObject* SniperShot();
// A bomber's bomb: rolls after the player, bursts on touching anyone or when its fuse is out,
// hurting every character near it.
GameObject* RollingBomb();
// A lit bomb left by a broken box: it does not move, and only its blast hurts, 2 s after it
// appears, everyone within reach.
GameObject* Bomb();

// Explosions (effects that remove themselves).
GameObject* OrbBurst();
GameObject* ShotSpark();
GameObject* BombBlast();

}  // namespace EnemyProjectiles
