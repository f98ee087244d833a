#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/CharacterFactory.h"
#include "content/EnemyBody.h"

class AnimatorStateMachine;

// The look, body, clips and fighting numbers of each ordinary enemy kind, before they are put
// together into templates (EnemyFactory). Silhouettes differ at a glance from the follow
// camera: a big-headed horned imp with a club, a hunched brute with huge fists, a mage in a tall
// floppy hat with a glowing staff, a lanky hooded sniper with a long gun and a cape, and a round
// bomber with a pack of bombs.
namespace EnemyKinds {

// How a kind attacks: melee volumes armed by the blow (the plain attack), a homing orb or a
// rolling bomb (MageAttack), a straight shot (SniperAttack), or None: whoever builds the kind
// adds an attack component of its own (a boss's pattern) after EnemyFactory::Build.
enum class AttackStyle { Melee, Orb, Shot, Bomb, None };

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
    AttackStyle attack = AttackStyle::Melee;
    std::vector<HitVolume> volumes;  // melee kinds (and any kind whose attack arms volumes)
    int shotBone = -1;               // ranged kinds: the muzzle's bone (-1: the root)
    Vector3 shotAt;                  // and its point of the rest pose
    float speed = 2;                 // walking speed
    float range = 3;                 // reach of the attack
    bool ranger = false;
};

Kind Imp();
Kind Brute();
Kind Mage();
Kind Sniper();
Kind Bomber();

}  // namespace EnemyKinds
