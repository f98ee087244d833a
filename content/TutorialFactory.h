#pragma once

class GameObject;
namespace HudFactory {
struct Hud;
}

// The tutorial in the game's look, and the TutorialUI that runs it:
//   on the menu: UITutorial, a bubble over the bag button saying to open the bag, and HandBtn,
//     a hand pressing that button
//   on the bag screen: Hand, drawn above the slots (under a dragged item), which shows a drag
//     from BagSlot0 onto BagSlot1 and then from BagSlot1 into WeaponSlot1
// Opening the bag with InventoryBtn moves the tutorial to its merge step. Build it after the
// bag's screen (BagFactory), whose slots it points at.
namespace TutorialFactory {

// Returns the TutorialUI's object inactive, for the scene to wake with its other roots.
GameObject* Build(const HudFactory::Hud& hud);

}  // namespace TutorialFactory
