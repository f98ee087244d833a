#pragma once

class Camera;
class GameObject;
class MenuAssetSprite;
class PlayerController;
namespace HudFactory {
struct Hud;
}

// The bag screen of the menu in the game's look, and the UIBag that runs it:
//   UIInventory (hidden until InventoryBtn opens it; CloseBagBtn closes it)
//   ├─ the title "背包" and CloseBagBtn
//   ├─ the character's place (UIPos, a point in front of the camera where the player stands
//   │  while the bag is open) with HatSlot above it and WeaponSlot0-3 beside it
//   ├─ BagSlot0-23 in a 6 x 4 grid (UIBagParent) on a deep-blue panel
//   ├─ AutoMergeBtn "自动合并", BuyBtn "购买" 300, DeleteBtn (bin), CoinWatchAdBtn (ad mark),
//   │  ChangeColorBtn
//   └─ the merge burst and the picture that follows the finger, above everything
// The screen goes on the HUD's canvas under the coin counter, so the coins stay in view.
namespace BagFactory {

// Builds the screen (hidden) and returns the UIBag's object inactive: the scene wakes it with
// its other roots, once the game manager and the player it dresses exist. Fills the menu's bag
// switch (UIMenu's CharacterOb and UIPos) and the empty-slot pictures of `art`.
GameObject* Build(const HudFactory::Hud& hud, PlayerController* player, Camera* camera, MenuAssetSprite* art);

}  // namespace BagFactory
