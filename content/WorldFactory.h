#pragma once

#include <vector>

class GameObject;
class ParticleSystem;
class PlayerController;

// The world objects of the levels, as templates made on first use and kept while the engine
// lives: the breakables the ring smashes (box, bush, pumpkin, lockbox, treasure chest), the
// pickups (diamond, coins, hearts), the goal, the glow under a dropped weapon, and the list of
// what a broken object or a dead enemy may leave behind, in the warm prop palette of the island.
// Every template stands on the ground when placed at height 0, except the box (see Box). Chests
// and the box turn their fronts to -z, toward the follow camera, when placed unrotated.
namespace WorldFactory {

// Breakables (ObjectCanDamage): a wooden box, the one level spawning scatters (it places boxes at
// height 1, so the box's base is 1 below its origin; its health bonus is 1); a round bush (1); a
// pumpkin (2); a small iron-banded lockbox (objectType Chest, 3). Each bursts in its own colours
// when broken and jolts at every hit.
GameObject* Box();
GameObject* Bush();
GameObject* Pumpkin();
GameObject* Lockbox();
// The treasure chest (Chesh) that spills two to four box contents; gold glints rise off its lid.
GameObject* Chest();

// Pickups (trigger volumes the player walks into). The diamond is the level's key object, with
// five cuts and colours to choose from.
GameObject* Diamond();
GameObject* Coin(int value);
GameObject* Heart(int value);
// A volume that marks where the player is to go.
GameObject* Goal();
// The glow and sparkle put under a dropped weapon (level spawning's fxWeaponDrop).
GameObject* WeaponDropFx();
// Gives the player the burst its pickups play (PlayerController::fxPickup): a ring of gold
// sparks at its feet and a flash. Returns the effect.
ParticleSystem* GivePickupFx(PlayerController* player);

// Box contents, in the order level spawning draws them from: entry 0 releases `releasedEnemy`,
// entry 1 is `bomb` (both made by the enemies' content and handed in by the scene builder; a
// null one is replaced by a harmless coin so the list keeps its shape), then a coin of 10, a heap
// of 30 coins and a heart healing 20 %. Entries 0 and 1 are drawn only where an enemy may come
// out.
constexpr int kSomthingInBoxsCount = 5;
std::vector<GameObject*> SomthingInBoxs(GameObject* releasedEnemy, GameObject* bomb);

}  // namespace WorldFactory
