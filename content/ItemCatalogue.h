#pragma once

#include <vector>

class ItemSO;

// The hats and weapons of the game. Entry i of each list has level i (its index), which is how
// the player record, the bag, the offers and the drops name an item.
namespace ItemCatalogue {
// 20 hats, levels 0-19.
std::vector<ItemSO> Hats();
// 24 weapons: levels 0-19 ordinary, 20-23 the fire, ice, thunder and wind staffs.
std::vector<ItemSO> Weapons();
// Hands both lists to the game, which reads them through ItemBase. GameContent::Register does
// it once at start-up; a test that makes weapons without the whole game does it itself.
void Register();
}  // namespace ItemCatalogue
