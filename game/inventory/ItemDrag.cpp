/*
 * Draws a running drag: one picture kept at a fixed offset from the finger, and one frame laid
 * over the slot below. Begin works out that offset once and Follow reuses it for each later move,
 * so Begin has to come first. ShowTarget may be called on every move, and Hide ends both pictures.
 */
#include "game/inventory/ItemDrag.h"

#include "game/inventory/UIBag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
Vector3 Centre(const ItemInventory& slot) {
    auto* rt = slot.gameObject()->GetComponent<RectTransform>();
    return rt ? rt->WorldCenter() : slot.transform()->position();
}
}  // namespace

void ItemDrag::Begin(const ItemInventory& from, const Vector2& press, const Vector2& pointer) {
    if (!dragIcon) return;
    if (from.Icon) dragIcon->sprite = from.Icon->sprite;
    if (dragLvTxt) dragLvTxt->text = UIBag::LevelText(from.itemInfo.Level);
    const Vector3 home = Centre(from);
    // Measured from the press point, not from the present pointer, so the picture does not jump by
    // what the finger has already travelled. A centre at (400, 300) pressed at (410, 290) gives
    // (-10, 10); a pointer at (500, 200) then puts the picture at (490, 210).
    grabOffset_ = Vector2{home.x, home.y} - press;
    dragIcon->gameObject()->SetActive(true);
    Follow(pointer);
}

void ItemDrag::Follow(const Vector2& pointer) {
    if (!dragIcon) return;
    const Vector2 p = pointer + grabOffset_;
    dragIcon->transform()->SetPosition({p.x, p.y, 0});
}

void ItemDrag::ShowTarget(const ItemInventory* target, ItemInventory::Drop drop) {
    if (!targetFrame) return;
    if (!target || drop == ItemInventory::Drop::None) {
        targetFrame->gameObject()->SetActive(false);
        return;
    }
    // Both merges share one colour; a move, a wear and a swap fall through to acceptColor.
    targetFrame->color = drop == ItemInventory::Drop::Delete ? deleteColor
                         : drop == ItemInventory::Drop::MergeBag || drop == ItemInventory::Drop::MergeEquip
                             ? mergeColor
                             : acceptColor;
    if (auto* rt = target->gameObject()->GetComponent<RectTransform>()) {
        const Vector2 size = rt->size();
        targetFrame->rectTransform()->SetSizeDelta({size.x + framePadding, size.y + framePadding});
    }
    targetFrame->transform()->SetPosition(Centre(*target));
    targetFrame->gameObject()->SetActive(true);
}

void ItemDrag::Hide() {
    if (dragIcon) dragIcon->gameObject()->SetActive(false);
    if (targetFrame) targetFrame->gameObject()->SetActive(false);
}

bool ItemDrag::IsShown() const { return dragIcon && dragIcon->gameObject()->activeSelf(); }
