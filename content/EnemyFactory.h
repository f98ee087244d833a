#pragma once

#include <vector>

class Enemy;
class GameObject;

namespace EnemyKinds {
struct Kind;
}

// The enemies of the levels, as templates made on first use and kept while the engine lives
// (a new engine makes them again).
// Each kind has its own body (silhouette, proportions, extra bones), ragdoll, palette of warm
// reds and purples, and clips; its attack clip calls StartAttackBox at the blow and
// EndAttackBox after it. Every template stands on the ground at its origin facing +z.
namespace EnemyFactory {

// Level spawning's enemy kinds, in order:
//   0 Imp      — small red melee minion with a club, quick (early levels)
//   1 Brute    — big purple melee minion, slow, slams with both fists (early levels)
//   2 Mage     — robed caster that sends a homing orb (ranged)
//   3 Sniper   — hooded marksman with a long gun, a straight level shot (ranged)
//   4 Bomber   — round goblin that lobs a rolling bomb that hurts everyone near it (ranged)
constexpr int kKindCount = 5;
std::vector<Enemy*> EnemyOb();

// What a broken box may let out: an enemy (a melee minion; level spawning does not count it)
// and a lit bomb that goes off 2 s after it appears.
GameObject* ReleasedEnemy();
GameObject* Bomb();

// The template of a kind described by EnemyKinds (its body, ragdoll, clips, bar, flash, movement,
// animator, hit volumes and attack): what the kinds above are made with, and what bosses can
// be made with.
Enemy* Build(const EnemyKinds::Kind& kind);

}  // namespace EnemyFactory
