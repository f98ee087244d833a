#pragma once

#include <functional>
#include <vector>

#include "game/progress/ItemSO.h"

// The catalogue of items as the game's code reads it: every hat and weapon by level. The
// content that defines the catalogue registers it here, so game code never depends on content.
namespace ItemBase {
using Table = std::function<std::vector<ItemSO>()>;
void Register(Table weapons, Table hats);
// Empty until the catalogue is registered.
std::vector<ItemSO> listWeaponBase();
std::vector<ItemSO> listHatBase();
}  // namespace ItemBase
