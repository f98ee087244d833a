#pragma once

#include "platform/math/Color.h"

class GameObject;
class Transform;

// What the bosses throw and show, in each boss's accent colour. Projectiles are EnemyDamage
// triggers on kinematic bodies on the ignore-raycast layer; those that fly go at the end of
// their flight, and every shell also removes itself a few seconds after it appears whatever
// happens to it. Knives carry no timer: they wait on their ring until thrown.
namespace BossProjectiles {

// A dagger for a knife ring, its blade along +z, sized for a ring of radius 1 (the ring's scale
// makes it the boss's size). `flame`: a broad flame blade instead of a thin dagger.
GameObject* Knife(const char* name, const Color& glow, bool flame);
// A cannon shell: an iron ball with a glowing core that bursts on the player.
GameObject* CannonShell(const char* name, const Color& glow);
// A barrage shell: a ball of fire that bursts where it lands.
GameObject* BarrageShell(const char* name, const Color& glow);

// The bursts (effects that remove themselves).
GameObject* Burst(const char* name, const Color& glow, float size);

// Parts put on a boss's template (children of `parent`, built in place):
// the landing's dust and shock ring round the feet, not playing until asked;
Transform* LandingDust(Transform* parent, const Color& glow, float radius);
// the casting circle on the ground, hidden until the cast shows it;
GameObject* CastingCircle(Transform* parent, const Color& glow, float radius);
// the knife ring: an empty turning hub at `height` whose scale is the knives' distance out,
// with a faint glowing orbit drawn on it.
Transform* KnifeRing(Transform* parent, const Color& glow, float height, float radius);

}  // namespace BossProjectiles
