#pragma once

#include <memory>
#include <vector>

#include "content/CharacterFactory.h"
#include "content/EnemyBody.h"

class AnimatorStateMachine;

// The look, body, clips and fighting numbers of each boss, before BossFactory puts them
// together. All are giants, dark, with one glowing accent, and each has a silhouette of its own
// from the follow camera: a hunched troll with a log club and a bone crown, an armoured warlord
// with a great hammer and horned helm, a round ogre with a cannon on its shoulder, a hooded
// shade circled by daggers, a warlock in an antlered skull mask with a casting staff, a golem
// of blocks with crystals on its back, and a winged, horned demon king circled by flame blades.
namespace BossKinds {

// How the boss fights: a plain blow of its melee volumes, or one of the four boss patterns.
enum class Pattern { Melee, KnifeRing, Cannon, SlamLeap, Barrage };

// A melee hit volume: a sphere on a bone, centred on a point of the rest pose.
struct HitVolume {
    int bone;
    Vector3 where;
    float radius;
};

struct Kind {
    CharacterLook look;
    EnemyBody::Plan plan;
    std::shared_ptr<const AnimatorStateMachine> machine;
    Pattern pattern = Pattern::Melee;
    Color glow;                      // the accent its projectiles and effects share
    std::vector<HitVolume> volumes;  // Melee and SlamLeap: the weapon's volumes
    float shockRadius = 0;           // SlamLeap: the ring round the feet the landing arms
    int shotBone = -1;               // Cannon and Barrage: the muzzle's bone (-1: the root)
    Vector3 shotAt;                  // and its point of the rest pose
    float ringHeight = 0;            // KnifeRing: the ring's height above the feet...
    float ringRadius = 0;            // ...and how far out its knives stand
    float speed = 1.5f;              // walking speed
    float range = 3.5f;              // reach of the attack
    bool ranger = false;             // fights from afar and keeps facing the player
};

Kind TrollChief();
Kind IronWarlord();
Kind CannonOgre();
Kind BladeShade();
Kind Warlock();
Kind StoneGolem();
Kind DemonKing();

}  // namespace BossKinds
