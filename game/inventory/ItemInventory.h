#pragma once

#include <vector>

#include "game/progress/Item.h"
#include "game/shared/ItemType.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/ui/EventHandlers.h"

class Image;
class Text;
class Transform;

// The component on every slot of the bag panel: the 24 places, the hat slot, the four weapon
// slots and the delete button. The player drags an item from one slot and drops it on another;
// the drop merges two equal items into the next level, moves an item to a free place, wears it,
// swaps it with the worn one, takes a worn item off, or deletes it for coins. A tap selects the
// slot for the delete button.
//
// The drop goes to the slot under the finger when it is lifted; over anything else the item
// goes back home. Only one drag runs at a time (see UIBag::BeginDrag). Every change goes to the
// slots and the player record together, so the owned and worn items only change in number by a
// merge, a buy, a drop or a delete.
class ItemInventory : public Behaviour,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
    RINGFALL_COMPONENT(ItemInventory)
public:
    // What dropping one slot's item on another does.
    enum class Drop {
        None,        // nothing: the item goes back home
        Delete,      // the item is deleted for coins (a worn one is taken off first)
        MergeBag,    // two equal items in the bag become one of the next level in the target
        Move,        // to a free place (a worn item is taken off)
        Wear,        // into an empty hat or weapon slot
        MergeEquip,  // onto the equal worn item, which becomes the next level
        Swap,        // the worn item and the dragged one change places
    };

    int IdSlot = 0;      // place number 0-23 for the bag's places
    int WeaponSlot = 0;  // weapon slot number 0-3 for a weapon slot
    bool IsDeleteBtn = false;
    ItemType CharacterSlotType = ItemType::None;  // Hat or Weapon for the equipment slots
    Item itemInfo = EmptyRecord();                // kind None: the slot is empty
    Ref<ItemInventory> ItemInventoryNext;         // the slot under the finger during a drag
    std::vector<Ref<Text>> Texts;                 // the value and level texts
    Ref<Image> Icon;                              // the slot's own image
    Ref<Transform> DeleteBtn;                     // the delete button, once hovered in a drag
    int levelMax = 19;                            // the highest level a merge makes

    // An emptied equipment slot shows its placeholder faintly, so it never reads as a worn item.
    static constexpr Color kPlaceholderTint = Color(1, 1, 1, 0.3f);

    // A record of kind None and level 99, which empty slots hold.
    static Item EmptyRecord();

    bool IsBagSlot() const { return CharacterSlotType == ItemType::None && !IsDeleteBtn; }
    bool IsEmpty() const { return itemInfo.itemType == ItemType::None; }
    // Whether this item and `other`'s could merge into the next level.
    bool CanMergeWith(const Item& other) const;
    // What dropping `from`'s item on `to` would do; None for a slot dropped on itself.
    static Drop WhatDrop(const ItemInventory& from, const ItemInventory& to);

    void ShowText(bool IsShowText);
    // Empties the slot (for a place, also the owned entry it showed).
    void SetDefaultSlot();
    // For a worn slot: clears the worn record and takes the item off the player. The last worn
    // weapon stays (false).
    bool TakeOff();
    // Ends a drag of this slot without dropping anything.
    void CancelDrag();
    // The slot's new item grows in, a little past its size and back.
    void Pop();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void Awake() override;
    void OnDisable() override;

private:
    void FindParts();
    // The topmost slot among `hits` other than this one, or null.
    ItemInventory* SlotUnder(const std::vector<RaycastResult>& hits) const;
    void SetTarget(ItemInventory* target);
    void ApplyDrop(Drop drop, ItemInventory* target);
    void Merge(ItemInventory* target);
    void MergeSameLv(int L, ItemType slotType, ItemInventory* target);
    void MoveToMouseSlot(ItemInventory* target);
    void Wear(ItemInventory* target);
    void Swap(ItemInventory* target);
    void DeleteDragged();
    void ScaleAnim(float size);
    // Shows the slot's picture as its content says (after a drag ends or is called off).
    void RestoreLook();

    bool pressed_ = false;  // shrunk by its own drag's start
};
