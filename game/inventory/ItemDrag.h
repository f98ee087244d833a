#pragma once

#include "game/inventory/ItemInventory.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Image;
class Text;

// What the player sees of a drag in the bag: a copy of the dragged item's picture that follows
// the finger above every slot, and a frame round the slot the item would drop on, coloured by
// what the drop would do. It only shows; the drag itself is the slots' (ItemInventory).
class ItemDrag : public Behaviour {
    RINGFALL_COMPONENT(ItemDrag)
public:
    Ref<Image> dragIcon;                             // the picture under the finger (drawn above every slot)
    Ref<Text> dragLvTxt;                             // its level text
    Ref<Image> targetFrame;                          // the frame round the drop target
    Color acceptColor = Color::Bytes(90, 220, 110);  // a move, wear or swap
    Color mergeColor = Color::Bytes(255, 200, 40);   // a merge into the next level
    Color deleteColor = Color::Bytes(240, 72, 72);   // a delete
    float framePadding = 34;                         // reference units round the target

    // Shows the picture of `from`'s item, keeping the offset it had from the finger when the
    // finger pressed at `press`; the finger is now at `pointer`.
    void Begin(const ItemInventory& from, const Vector2& press, const Vector2& pointer);
    void Follow(const Vector2& pointer);
    // The frame round `target` for `drop`; hidden for no target or a drop that does nothing.
    void ShowTarget(const ItemInventory* target, ItemInventory::Drop drop);
    void Hide();
    bool IsShown() const;

private:
    Vector2 grabOffset_;
};
