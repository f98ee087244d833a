#pragma once

#include <string>
#include <vector>

class Enemy;

// The bosses of the levels, as templates made on first use and kept while the engine lives (a
// new engine makes them again). Each is a giant of its own silhouette, skeleton, ragdoll and
// clips, dark with one glowing accent; its attack clip calls the attack component's operations
// at the blow. Each template stands where level spawning leaves it, at the map's boss point
// facing the centre of the island.
namespace BossFactory {

// Level spawning's bosses, in order of appearance (entry k is the boss of level 5 (k + 1)):
//   0 TrollChief   level  5  a plain club smash
//   1 IronWarlord  level 10  a hammer blow, or a leap that lands in a shock ring
//   2 CannonOgre   level 15  shoulder cannon: one big shell, a fan of three, or a shot and again
//   3 BladeShade   level 20  a ring of daggers, thrown one after another
//   4 Warlock      level 25  a casting circle and a barrage of one to nine shells
//   5 StoneGolem   level 30  a double-fist pound
//   6 DemonKing    level 35  a ring of flame blades, thrown one after another
constexpr int kBossCount = 7;
std::vector<Enemy*> BossOb();

// The names of the bosses, in the same order (their templates' names).
const std::vector<std::string>& Names();

}  // namespace BossFactory
