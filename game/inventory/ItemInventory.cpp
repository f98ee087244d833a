/*
 * Turns pointer events on a slot into changes of the bag, the worn items and the player record.
 * OnBeginDrag claims the bag's single drag, OnDrag tracks the slot below, and OnEndDrag asks
 * WhatDrop for the outcome and hands it to ApplyDrop. WhatDrop changes nothing, so the frame shown
 * during the drag and the final drop follow the same rules. The drop methods pair each change of a
 * slot with one of the record, and most finish with SetDefaultSlot, which wipes itemInfo; whatever
 * they need from it has to be read before that.
 */
#include "game/inventory/ItemInventory.h"

#include <algorithm>

#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/inventory/ItemDrag.h"
#include "game/inventory/UIBag.h"
#include "game/player/ChainControll.h"
#include "game/player/PlayerController.h"
#include "game/progress/MenuAssetSprite.h"
#include "game/shared/AchievementId.h"
#include "game/ui/TutorialUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kPressedScale = 0.8f;  // a slot being dragged from or over
constexpr float kDeleteHoverScale = 1.5f;
constexpr float kScaleTime = 0.3f;
constexpr float kDeleteScaleTime = 1.f;
constexpr float kLiftedAlpha = 0.35f;  // the item's own place while its picture follows the finger
constexpr float kPopFrom = 0.45f;      // a new item grows from this scale, past 1 and back
constexpr float kPopTime = 0.4f;

// Every scale change of a slot replaces the one running, so a press, a hover and a pop never
// fight over the same slot.
void ScaleTo(Transform* t, float size, float seconds) {
    if (!t) return;
    Tween::Kill(t);
    // Unscaled tweens run on the real clock, so slots still animate while the game's time is
    // stopped.
    Tween::Scale(t, size, seconds).SetUnscaled();
}

// Kills the running tween first, as it would otherwise go on writing its own scale over this one.
void ScaleNow(Transform* t, float size) {
    if (!t) return;
    Tween::Kill(t);
    t->SetLocalScale({size, size, size});
}

GameManager* Manager() { return GameManager::Instance(); }

// Null when the manager, the player or the chain is absent, so callers test the result and still
// do the slot and record part of their work.
ChainControll* PlayerChain() {
    GameManager* gm = Manager();
    PlayerController* player = gm ? gm->currentPlayer.get() : nullptr;
    return player ? player->chainControll.get() : nullptr;
}

bool OnlyWeaponWorn() {
    GameManager* gm = Manager();
    // Without a manager the answer is true, which makes WhatDrop and TakeOff refuse to take a
    // weapon off.
    return !gm || gm->playerData.GetLengthWeaponUsed() <= 1;
}

// Advances a merge achievement when the merge reached its current progress.
void AdvanceMergeLevel(PlayerData& record, int id, int newLevel) {
    const Achievement* a = record.GetAchievement(id);
    // With Current at 5, a merge that makes level 4 does nothing, and one that makes level 5 or 7
    // advances the achievement by a single call.
    if (a && newLevel >= a->Current && !a->IsComplete) record.UpgradeAchievement(id);
}
}  // namespace

Item ItemInventory::EmptyRecord() {
    Item empty;
    empty.itemType = ItemType::None;
    empty.Level = PlayerData::kNothingWorn;
    return empty;
}

void ItemInventory::Awake() {
    FindParts();
    if (itemInfo.Level == PlayerData::kNothingWorn) ShowText(false);
}

// Fills in only what is not set yet, so it can be called again at any time. Texts keeps the order
// of the children, and ShowText relies on that order: index 0 is the value text.
void ItemInventory::FindParts() {
    if (!Icon) Icon = GetComponent<Image>();
    if (!Texts.empty()) return;
    for (const auto& child : gameObject()->children())
        if (auto* t = child->GetComponent<Text>()) Texts.push_back(t);
}

// The two levels are equal, so the range test on one covers both. With levelMax at 19, two items
// of level 18 can merge and two of level 19 cannot; the level 99 of an empty record fails the same
// test.
bool ItemInventory::CanMergeWith(const Item& other) const {
    return !IsEmpty() && itemInfo.itemType == other.itemType && itemInfo.Level == other.Level &&
           !itemInfo.IsSpecialWeapon && !other.IsSpecialWeapon && other.Level >= 0 && other.Level < levelMax;
}

// Decides by the target, in order: delete button, equipment slot, then place in the bag. For
// example, a worn weapon dropped on a free place is a Move while two weapons are worn, but None
// when it is the only one.
ItemInventory::Drop ItemInventory::WhatDrop(const ItemInventory& from, const ItemInventory& to) {
    if (&from == &to || from.IsEmpty() || from.IsDeleteBtn) return Drop::None;
    const Item& item = from.itemInfo;
    // A worn item can leave its slot unless it is the last weapon on the ring.
    const bool canLeave = from.IsBagSlot() || from.CharacterSlotType != ItemType::Weapon || !OnlyWeaponWorn();
    if (to.IsDeleteBtn) return canLeave ? Drop::Delete : Drop::None;
    if (to.CharacterSlotType == ItemType::Weapon || to.CharacterSlotType == ItemType::Hat) {
        // Equipment slots take items from the bag only, so a worn weapon cannot be dragged
        // straight to another weapon slot.
        if (item.itemType != to.CharacterSlotType || !from.IsBagSlot()) return Drop::None;
        if (to.IsEmpty()) return Drop::Wear;
        // Items at the top level do not merge: the worn one is swapped instead.
        if (to.CanMergeWith(item)) return Drop::MergeEquip;
        return Drop::Swap;
    }
    // The merge is tested before the free place, and only for an item from the bag: a worn item
    // dropped on its equal in the bag goes home.
    if (from.IsBagSlot() && to.CanMergeWith(item)) return Drop::MergeBag;
    if (to.IsEmpty()) return canLeave ? Drop::Move : Drop::None;
    return Drop::None;
}

void ItemInventory::ShowText(bool IsShowText) {
    if (Texts.empty()) FindParts();
    for (size_t i = 0; i < Texts.size(); ++i) {
        Text* t = Texts[i].get();
        if (!t) continue;
        // A place in the bag shows only the level; the value is for the worn slots.
        const bool valueInBag = i == 0 && IsBagSlot() && Texts.size() > 1;
        t->gameObject()->SetActive(IsShowText && !valueInBag);
    }
}

// ---------------------------------------------------------------------------------------------
// Taps and drags

void ItemInventory::OnPointerClick(PointerEventData& /*eventData*/) {
    if (UIBag* bag = UIBag::Instance()) bag->Select(this);
}

void ItemInventory::OnBeginDrag(PointerEventData& eventData) {
    UIBag* bag = UIBag::Instance();
    // One drag at a time: another finger's drag changes nothing.
    if (!bag || bag->DraggedSlot()) return;
    ScaleAnim(kPressedScale);
    // Set even when no drag follows, as for an empty slot, so that OnEndDrag knows it has to undo
    // the shrinking.
    pressed_ = true;
    // BeginDrag records this slot and finger in the bag; the later events are ignored unless both
    // match.
    if (IsEmpty() || IsDeleteBtn || !bag->BeginDrag(this, eventData.pointerId)) return;
    bag->EndClickSlot();
    if (Icon) {
        // The hit test of the drag sees what lies under the item, not the item itself.
        Icon->raycastTarget = false;
        Icon->color = Color(1, 1, 1, kLiftedAlpha);
    }
    ShowText(false);
    if (bag->itemDrag) bag->itemDrag->Begin(*this, eventData.pressPosition, eventData.position);
}

void ItemInventory::OnDrag(PointerEventData& eventData) {
    UIBag* bag = UIBag::Instance();
    if (!bag || !bag->IsDragOf(this, eventData.pointerId)) return;
    if (IsEmpty()) {
        // Emptied while it was carried (deleted with another finger): nothing is left to drop.
        bag->CancelDrag();
        return;
    }
    if (bag->itemDrag) bag->itemDrag->Follow(eventData.position);
    // The target is looked up afresh on each move; SetTarget then does the scaling and the frame
    // shows what a drop here would do.
    ItemInventory* target = SlotUnder(eventData.hits);
    SetTarget(target);
    if (bag->itemDrag) bag->itemDrag->ShowTarget(target, target ? WhatDrop(*this, *target) : Drop::None);
}

void ItemInventory::OnEndDrag(PointerEventData& eventData) {
    // Comes before the ownership test because a slot that was pressed without starting a drag,
    // such as an empty one, has to grow back too.
    if (pressed_) {
        ScaleAnim(1.f);
        pressed_ = false;
    }
    UIBag* bag = UIBag::Instance();
    if (!bag || !bag->IsDragOf(this, eventData.pointerId)) return;
    // The drop goes to what is under the finger now; over anything else the item goes home.
    ItemInventory* target = IsEmpty() ? nullptr : SlotUnder(eventData.hits);
    // Decided while both slots still hold their items; ApplyDrop changes the contents that
    // WhatDrop reads.
    const Drop drop = target ? WhatDrop(*this, *target) : Drop::None;
    SetTarget(nullptr);
    // Replaces the slow shrink that SetTarget has just started on the delete button, so it is back
    // to size at once.
    if (DeleteBtn) ScaleNow(DeleteBtn.get(), 1.f);
    // Ends the drag in the bag before the drop is applied, so the drop methods work with no drag
    // running.
    bag->EndDrag(this);
    RestoreLook();
    ApplyDrop(drop, target);
    // Pop comes after SetTarget and ApplyDrop: it replaces the tween that returns the target to
    // size and shows the merged item growing. A merge outcome implies a target, so no null test is
    // needed.
    if (drop == Drop::MergeBag || drop == Drop::MergeEquip) target->Pop();
    // An item that came back home is what the finger touched last; after a drop that changed
    // it, nothing new is selected.
    if (drop == Drop::None) bag->Select(this);
    UIBag::RefreshNotice();
}

// Resets scales at once instead of by tween, and leaves the record alone. It clears only the
// slot's side of the drag; UIBag::CancelDrag calls it and then clears the bag's side.
void ItemInventory::CancelDrag() {
    if (pressed_) {
        ScaleNow(transform(), 1.f);
        pressed_ = false;
    }
    if (ItemInventory* old = ItemInventoryNext.get()) ScaleNow(old->transform(), 1.f);
    ItemInventoryNext = nullptr;
    if (DeleteBtn) ScaleNow(DeleteBtn.get(), 1.f);
    RestoreLook();
}

void ItemInventory::OnDisable() {
    // The bag closed under the finger: the drag ends here, as no end of it will come.
    UIBag* bag = UIBag::Instance();
    if (bag && bag->DraggedSlot() == this) bag->CancelDrag();
}

ItemInventory* ItemInventory::SlotUnder(const std::vector<RaycastResult>& hits) const {
    for (const RaycastResult& hit : hits) {
        GameObject* go = hit.gameObject.get();
        // Looks for the component on the hit object itself, so a hit on a slot's text is passed
        // over and the search goes on to the picture beneath. The dragged slot is left out as
        // well.
        auto* slot = go ? go->GetComponent<ItemInventory>() : nullptr;
        if (slot && slot != this && slot->isActiveAndEnabled()) return slot;
    }
    return nullptr;
}

void ItemInventory::SetTarget(ItemInventory* target) {
    ItemInventory* old = ItemInventoryNext.get();
    // Drag events keep coming while the finger stays over one slot; without this test each would
    // restart the tween.
    if (old == target) return;
    if (old) ScaleTo(old->transform(), 1.f, old->IsDeleteBtn ? kDeleteScaleTime : kScaleTime);
    ItemInventoryNext = target;
    if (!target) return;
    if (target->IsDeleteBtn) {
        // Remembered so that the end or cancelling of the drag can reset the button even after the
        // finger has moved on to another slot.
        DeleteBtn = target->transform();
        ScaleTo(target->transform(), kDeleteHoverScale, kDeleteScaleTime);
    } else {
        ScaleTo(target->transform(), kPressedScale, kScaleTime);
    }
}

void ItemInventory::ScaleAnim(float size) { ScaleTo(transform(), size, kScaleTime); }

void ItemInventory::Pop() {
    Transform* t = transform();
    ScaleNow(t, kPopFrom);
    Tween::Scale(t, 1.f, kPopTime).SetEase(Ease::OutBack).SetUnscaled();
}

void ItemInventory::RestoreLook() {
    if (!Icon) return;
    Icon->raycastTarget = true;
    // An empty place turns fully transparent, while an empty equipment slot keeps a faint
    // placeholder.
    if (IsBagSlot())
        UIBag::SetFade(Icon.get(), IsEmpty());
    else
        Icon->color = IsEmpty() ? kPlaceholderTint : Color::White();
    ShowText(true);
}

// ---------------------------------------------------------------------------------------------
// Drop rules

void ItemInventory::ApplyDrop(Drop drop, ItemInventory* target) {
    if (!target) return;
    switch (drop) {
        case Drop::None:
            return;
        case Drop::Delete:
            DeleteDragged();
            return;
        case Drop::MergeBag:
            Merge(target);
            return;
        case Drop::Move:
            MoveToMouseSlot(target);
            return;
        case Drop::Wear:
            Wear(target);
            return;
        case Drop::MergeEquip:
            MergeSameLv(itemInfo.Level, target->CharacterSlotType, target);
            return;
        case Drop::Swap:
            Swap(target);
            return;
    }
}

void ItemInventory::DeleteDragged() {
    // A worn item has to come off first. If TakeOff refuses, nothing is deleted and no coins are
    // paid.
    if (!IsBagSlot() && !TakeOff()) return;
    if (AudioManager* audio = AudioManager::Live()) audio->PlaySound(SoundName::DeleteItem, false);
    SetDefaultSlot();
    if (GameManager* gm = Manager()) gm->UpdateCoin(UIBag::kDeleteReward);
}

// Two owned entries go and one comes: the target's is removed here, the dragged one's in
// SetDefaultSlot. Two items of level 3 leave a single one of level 4 in the target's place.
void ItemInventory::Merge(ItemInventory* target) {
    UIBag* bag = UIBag::Instance();
    GameManager* gm = Manager();
    if (!bag || !gm) return;
    if (AudioManager* audio = AudioManager::Live()) audio->PlaySound(SoundName::GhepDo, false);
    PlayerData& record = gm->playerData;
    const ItemType type = itemInfo.itemType;
    const int merged = std::min(itemInfo.Level + 1, levelMax);
    record.RemoveItem(target->itemInfo);
    const Item item = bag->GetItemBase(merged, type);
    bag->SetItem(item, target->IdSlot);
    record.AddNewListItem(item);
    SetDefaultSlot();
    AdvanceMergeLevel(record, type == ItemType::Hat ? AchievementId::MergeHat : AchievementId::MergeWeapon, merged);
    record.UpgradeAchievement(AchievementId::MergeAny);
    bag->PlayFxMerge(target->transform()->position());
    if (record.IsTutorial)
        if (TutorialUI* tutorial = TutorialUI::Instance()) tutorial->Step3();
}

// The target is worn and so has no entry in the owned list; only the dragged item's entry is
// removed. The level comes by value, so it outlives the reset of itemInfo.
void ItemInventory::MergeSameLv(int L, ItemType slotType, ItemInventory* target) {
    UIBag* bag = UIBag::Instance();
    GameManager* gm = Manager();
    if (!bag || !gm) return;
    if (slotType == ItemType::Weapon)
        if (ChainControll* chain = PlayerChain()) chain->RemoveWeaponUse(L);
    const int merged = std::min(L + 1, levelMax);
    // Fetched before SetDefaultSlot, which sets the kind to None; a lookup after it would return
    // an empty record.
    const Item item = bag->GetItemBase(merged, itemInfo.itemType);
    SetDefaultSlot();
    bag->WearItem(slotType, item, target->WeaponSlot);
    AdvanceMergeLevel(gm->playerData, slotType == ItemType::Hat ? AchievementId::MergeHat : AchievementId::MergeWeapon,
                      merged);
    if (AudioManager* audio = AudioManager::Live()) audio->PlaySound(SoundName::GhepDo, false);
    bag->PlayFxMerge(target->transform()->position());
}

void ItemInventory::Wear(ItemInventory* target) {
    UIBag* bag = UIBag::Instance();
    GameManager* gm = Manager();
    if (!bag || !gm) return;
    // A copy, since the tutorial test below still needs the kind after SetDefaultSlot has cleared
    // itemInfo.
    const Item item = itemInfo;
    bag->WearItem(item.itemType, item, item.itemType == ItemType::Hat ? 0 : target->WeaponSlot);
    SetDefaultSlot();
    // Wearing a weapon in an empty slot is the tutorial's last lesson: it ends here.
    if (item.itemType == ItemType::Weapon && gm->playerData.IsTutorial) {
        if (TutorialUI* tutorial = TutorialUI::Instance()) {
            tutorial->Finish();
        } else {
            gm->playerData.IsTutorial = false;
            gm->SaveData();
        }
    }
}

// The source place is filled again at once, so it is not emptied with SetDefaultSlot; its owned
// entry is exchanged here by hand, the dragged item out and the former one in.
void ItemInventory::Swap(ItemInventory* target) {
    UIBag* bag = UIBag::Instance();
    GameManager* gm = Manager();
    if (!bag || !gm) return;
    const Item dragged = itemInfo;
    // Read before WearItem overwrites the target's itemInfo with the dragged item.
    const Item former = bag->GetItemBase(target->itemInfo.Level, target->itemInfo.itemType);
    if (dragged.itemType == ItemType::Weapon)
        if (ChainControll* chain = PlayerChain()) chain->RemoveWeaponUse(former.Level);
    gm->playerData.RemoveItem(dragged);
    bag->WearItem(dragged.itemType, dragged, dragged.itemType == ItemType::Hat ? 0 : target->WeaponSlot);
    bag->SetItem(former, IdSlot);
    gm->playerData.AddNewListItem(former);
    if (dragged.itemType == ItemType::Hat) Log::Info("change hat");
}

void ItemInventory::MoveToMouseSlot(ItemInventory* target) {
    UIBag* bag = UIBag::Instance();
    GameManager* gm = Manager();
    if (!bag || !gm) return;
    // For a worn item TakeOff clears the worn record, and the entry added below makes it an owned
    // one. For an item from the bag, SetDefaultSlot removes one entry to balance the one added.
    if (!IsBagSlot() && !TakeOff()) return;
    const Item moved = itemInfo;
    bag->SetItem(moved, target->IdSlot);
    gm->playerData.AddNewListItem(moved);
    SetDefaultSlot();
}

// Leaves itemInfo as it was so that the caller can still copy the item; each caller follows with
// SetDefaultSlot to empty the slot.
bool ItemInventory::TakeOff() {
    GameManager* gm = Manager();
    if (!gm || IsBagSlot() || IsDeleteBtn || IsEmpty()) return false;
    if (CharacterSlotType == ItemType::Weapon && OnlyWeaponWorn()) return false;
    gm->playerData.RemoveItemUse(WeaponSlot, CharacterSlotType);
    ShowText(false);
    if (CharacterSlotType == ItemType::Weapon) {
        if (ChainControll* chain = PlayerChain()) {
            chain->RemoveWeaponUse(itemInfo.Level);
            chain->ResetWeaponPos();
        }
        MenuAssetSprite* art = MenuAssetSprite::Instance();
        if (Icon && art) Icon->sprite = art->WeaponDefault;
    } else if (PlayerController* player = gm->currentPlayer.get()) {
        player->RemoveHat();
    }
    return true;
}

void ItemInventory::SetDefaultSlot() {
    UIBag* bag = UIBag::Instance();
    if (Texts.empty() || !Icon) FindParts();
    if (IsBagSlot()) {
        GameManager* gm = Manager();
        // Has to run before itemInfo is reset below, because the entry to remove is described by
        // it. A worn slot skips this, as its record is cleared in TakeOff or overwritten in
        // WearItem.
        if (gm && !IsEmpty()) gm->playerData.RemoveItem(itemInfo);
        // Marks the place as free; GetSlot would pass over it otherwise.
        if (Slot* slot = bag ? bag->GetBagSlotWithID(IdSlot) : nullptr) slot->IsHaveItem = false;
        UIBag::SetFade(Icon.get(), true);
    } else if (Icon && (CharacterSlotType == ItemType::Weapon || CharacterSlotType == ItemType::Hat)) {
        MenuAssetSprite* art = MenuAssetSprite::Instance();
        if (CharacterSlotType == ItemType::Weapon) {
            if (art) Icon->sprite = art->WeaponDefault;
        } else {
            if (art) Icon->sprite = art->HatDefault;
            if (Icon->sprite) Icon->SetNativeSize();
        }
        Icon->color = kPlaceholderTint;
    }
    itemInfo.itemType = ItemType::None;
    itemInfo.Level = PlayerData::kNothingWorn;
    for (const Ref<Text>& t : Texts)
        if (t) t->text.clear();
    // Drops the selection if it was on this slot, so the frame does not stay round an empty one.
    if (bag) bag->SelectionChanged(this);
}
