/*
 * Keeps the bag's places, the item catalogue, the selection and the one running drag, and ties
 * them to the player record. Awake builds the empty places and the catalogue lists; Start then
 * fills the places from the record and puts on the worn items. Later changes come from the
 * buttons, from drops and packs, and from the slots, which call SetItem and WearItem. Methods that
 * only lay out places leave the owned list alone, so their callers have to update it.
 */
#include "game/inventory/UIBag.h"

#include <algorithm>
#include <memory>

#include "game/ads/ApplovinBridge.h"
#include "game/ads/OrnebayBridge.h"
#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/inventory/ItemDrag.h"
#include "game/inventory/ItemInventory.h"
#include "game/player/ChainControll.h"
#include "game/player/PlayerController.h"
#include "game/shared/AchievementId.h"
#include "game/world/WeaponDrop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr int kHatShare = 30;  // of 100: a bought item is a hat, otherwise a weapon

Text* ChildText(Transform* t, int index) {
    // A missing child gives null, which SetText and ShowLevel accept, so a slot may lack either
    // text.
    if (!t || index >= t->childCount()) return nullptr;
    return t->GetChild(index)->gameObject()->GetComponent<Text>();
}

void SetText(Text* t, const std::string& s) {
    if (t) t->text = s;
}

void ShowLevel(Text* t, const std::string& s) {
    if (!t) return;
    t->text = s;
    // Turned on as well as filled, because an earlier ShowText(false) may have left the object
    // inactive.
    t->gameObject()->SetActive(true);
}

std::string ValueText(const Item& item) {
    return std::string(item.itemType == ItemType::Hat ? "DEF:" : "ATK:") + std::to_string(item.value);
}

std::string Describe(ItemType type, int level) {
    const char* kind = type == ItemType::Hat ? "hat" : type == ItemType::Weapon ? "weapon" : "no kind";
    return std::string(kind) + " level " + std::to_string(level);
}

PlayerData* Record() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->playerData : nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void UIBag::Awake() {
    listBagSlots.clear();
    // Each child visited adds one entry, so a place's index in listBagSlots equals its IdSlot;
    // GetBagSlotWithID depends on that.
    for (int i = 0; i < kBagSlotCount && UIBagParent && i < UIBagParent->childCount(); ++i) {
        GameObject* child = UIBagParent->GetChild(i)->gameObject();
        child->SetActive(true);
        Slot slot;
        slot.Icon = child->GetComponent<Image>();
        slot.damageTxt = ChildText(child->transform(), 0);
        slot.lvTxt = ChildText(child->transform(), 1);
        if (auto* inv = child->GetComponent<ItemInventory>()) {
            inv->IdSlot = i;
            inv->itemInfo = ItemInventory::EmptyRecord();
        }
        SetText(slot.damageTxt.get(), "");
        SetText(slot.lvTxt.get(), "");
        SetFade(slot.Icon.get(), true);
        listBagSlots.push_back(slot);
    }
    listHatBase.clear();
    listWeaponBase.clear();
    // An item's position within its own kind becomes the level it is looked up by: the fourth
    // weapon is found as level 3. The assets therefore have to be listed in order of level within
    // each kind. Whatever is not a hat goes to the weapons.
    for (const ItemSO& so : itemSOs) (so.itemType == ItemType::Hat ? listHatBase : listWeaponBase).emplace_back(so);
    if (Icon) Icon->gameObject()->SetActive(false);
    EndClickSlot();
}

void UIBag::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    PlayerData& record = gm->playerData;
    // Runs before any slot is filled, so worn levels outside the catalogue are already in the
    // owned list and their slots count as empty.
    SetAsideUnknown();
    // Has to come before StartPack, which both shows its items and adds them to the record;
    // spawning afterwards would show them twice.
    SpawnItem();
    if (record.IsFirstPlay) {
        // A new player starts with the first weapon and the starting items; the bag opens from
        // the menu once the first level has been played.
        UIManager* ui = UIManager::Instance();
        if (ui && ui->InventoryBtn) ui->InventoryBtn->SetActive(false);
        if (!listWeaponBase.empty()) WearItem(ItemType::Weapon, listWeaponBase[0], 0);
        StartPack();
        gm->SaveData();
    } else {
        // IsKnown also rejects the nothing-worn level unless the catalogue reaches that far, so an
        // unused slot is skipped here.
        if (IsKnown(ItemType::Hat, record.HatUsed))
            WearItem(ItemType::Hat, listHatBase[static_cast<size_t>(record.HatUsed)], 0);
        else if (gm->currentPlayer)
            gm->currentPlayer->SetHat(nullptr, 0);
        for (int i = 0; i < kWeaponSlotCount; ++i) {
            const int level = record.WeaponUsed[static_cast<size_t>(i)];
            if (IsKnown(ItemType::Weapon, level))
                WearItem(ItemType::Weapon, listWeaponBase[static_cast<size_t>(level)], i);
        }
    }
    RefreshNotice();
}

// Keeps items of a level the catalogue lacks instead of losing them. With 24 weapons known, a worn
// weapon of level 30 becomes an owned entry of level 30 and its slot is set to nothing worn. Owned
// entries of this sort stay where they are and are only named in the log.
void UIBag::SetAsideUnknown() {
    PlayerData* record = Record();
    if (!record) return;
    std::string aside;
    auto note = [&aside](const std::string& what) { aside += (aside.empty() ? "" : ", ") + what; };
    // Goes through the owned list before setAside appends to it, so a worn item moved there is
    // noted once.
    for (const Item& item : record->PlayerListItem) {
        const bool emptyRecord = item.itemType == ItemType::None && item.Level == PlayerData::kNothingWorn;
        if (!emptyRecord && !IsKnown(item.itemType, item.Level)) note(Describe(item.itemType, item.Level));
    }
    bool moved = false;
    // Takes the worn level by reference, so clearing it changes the player record itself.
    auto setAside = [&](ItemType type, int& worn) {
        if (worn == PlayerData::kNothingWorn || IsKnown(type, worn)) return;
        note(Describe(type, worn) + " (worn)");
        Item kept = ItemInventory::EmptyRecord();
        kept.itemType = type;
        kept.Level = worn;
        record->PlayerListItem.push_back(kept);
        worn = PlayerData::kNothingWorn;
        moved = true;
    };
    setAside(ItemType::Hat, record->HatUsed);
    for (int& worn : record->WeaponUsed) setAside(ItemType::Weapon, worn);
    if (moved)
        if (GameManager* gm = GameManager::Instance()) gm->SaveData();
    if (!aside.empty())
        Log::Warning(
            "The saved bag holds items the catalogue does not know; they stay in the save but are not shown: " + aside +
            ".");
}

// Shows the owned entries in order, each in the first free place. Entries beyond the last free
// place stay in the record without being shown.
void UIBag::SpawnItem() {
    PlayerData* record = Record();
    if (!record) return;
    const size_t count = record->PlayerListItem.size();
    for (size_t i = 0; i < count && i < record->PlayerListItem.size(); ++i) {
        const Item& entry = record->PlayerListItem[i];
        if (entry.Level >= PlayerData::kNothingWorn || !IsKnown(entry.itemType, entry.Level)) continue;
        // Places the catalogue's copy, found by kind and level, rather than the saved entry.
        SetItemToSlot(GetItemBase(entry.Level, entry.itemType));
    }
}

void UIBag::StartPack() {
    PlayerData* record = Record();
    // A record with two or more entries already has items and gets no starting pack.
    if (!record || record->PlayerListItem.size() > 1) return;
    if (listWeaponBase.empty() || listHatBase.empty()) return;
    for (int i = 0; i < 4; ++i) SetNewItem(listWeaponBase[0], false);
    SetNewItem(listHatBase[0], false);
}

// ---------------------------------------------------------------------------------------------
// The catalogue and the places

std::string UIBag::LevelText(int level) {
    // The nothing-worn level is caught before the test for "Max", so an empty record gives no
    // text. Levels count from 0 and are shown from 1: level 0 reads "Lv. 1".
    if (level < 0 || level >= PlayerData::kNothingWorn) return "";
    if (level > PlayerData::kHighestMergeLevel) return "Max";
    return "Lv. " + std::to_string(level + 1);
}

// Guards the catalogue lookups: a level that passes is a valid index into its kind's list. The
// kind None is never known.
bool UIBag::IsKnown(ItemType type, int level) const {
    if (level < 0) return false;
    if (type == ItemType::Hat) return level < static_cast<int>(listHatBase.size());
    if (type == ItemType::Weapon) return level < static_cast<int>(listWeaponBase.size());
    return false;
}

// An unknown kind or level gives an empty record, so callers test for the kind None instead of a
// null.
Item UIBag::GetItemBase(int id, ItemType type) const {
    if (!IsKnown(type, id)) return ItemInventory::EmptyRecord();
    return type == ItemType::Hat ? listHatBase[static_cast<size_t>(id)] : listWeaponBase[static_cast<size_t>(id)];
}

// Only finds the first free place and does not reserve it; two calls in a row return the same one
// until IsHaveItem is set.
Slot* UIBag::GetSlot() {
    for (Slot& slot : listBagSlots) {
        if (slot.IsHaveItem) continue;
        if (slot.Icon) slot.Icon->gameObject()->SetActive(true);
        return &slot;
    }
    return nullptr;
}

Slot* UIBag::GetBagSlotWithID(int id) {
    if (id < 0 || id >= static_cast<int>(listBagSlots.size())) return nullptr;
    return &listBagSlots[static_cast<size_t>(id)];
}

bool UIBag::CheckHaveSlot() const {
    return std::any_of(listBagSlots.begin(), listBagSlots.end(), [](const Slot& s) { return !s.IsHaveItem; });
}

// Fills the first free place and returns its slot component, or null when the bag is full. It does
// not touch the owned list, which lets SpawnItem use it for items that are already recorded.
ItemInventory* UIBag::SetItemToSlot(const Item& item) {
    Slot* slot = GetSlot();
    if (!slot || !slot->Icon) return nullptr;
    Image* icon = slot->Icon.get();
    auto* inv = icon->gameObject()->GetComponent<ItemInventory>();
    if (inv) {
        inv->itemInfo = item;
        // The place now holds something else, so a selection made on its former content is
        // dropped.
        SelectionChanged(inv);
    }
    icon->sprite = item.icon;
    if (RectTransform* rt = icon->rectTransform()) rt->SetSizeDelta({kIconSize, kIconSize});
    if (slot->damageTxt) {
        slot->damageTxt->text = ValueText(item);
        slot->damageTxt->gameObject()->SetActive(false);
    }
    ShowLevel(slot->lvTxt.get(), LevelText(item.Level));
    // Without this the next item would be laid over this one.
    slot->IsHaveItem = true;
    SetFade(icon, false);
    return inv;
}

// Writes to the given place whether or not it is free; a merge and a swap use it to replace what
// is there. The caller keeps the owned list in step.
void UIBag::SetItem(const Item& item, int idSlotBag) {
    Slot* slot = GetBagSlotWithID(idSlotBag);
    if (!slot || !slot->Icon) return;
    if (auto* inv = slot->Icon->gameObject()->GetComponent<ItemInventory>()) {
        inv->itemInfo = item;
        SelectionChanged(inv);
    }
    slot->Icon->sprite = item.icon;
    SetText(slot->damageTxt.get(), ValueText(item));
    ShowLevel(slot->lvTxt.get(), LevelText(item.Level));
    slot->IsHaveItem = true;
    SetFade(slot->Icon.get(), false);
}

void UIBag::SetNewItem(const Item& item, bool IsBuying) {
    // Merges what it can first, which may free a place for the new item. That also rebuilds the
    // places from the record, so the new item is recorded only afterwards; otherwise SpawnItem
    // would show it as well.
    if (IsBuying) AutoMergeBtn();
    PlayerData* record = Record();
    // With no free place or an unknown item, nothing is shown and nothing is recorded.
    if (!record || !CheckHaveSlot() || !IsKnown(item.itemType, item.Level)) return;
    if (ItemInventory* inv = SetItemToSlot(item)) inv->Pop();
    record->AddNewListItem(item);
    RefreshNotice();
}

// ---------------------------------------------------------------------------------------------
// Wearing

void UIBag::WearItem(ItemType itemType, const Item& item, int Weaponslot) {
    GameManager* gm = GameManager::Instance();
    PlayerController* player = gm ? gm->currentPlayer.get() : nullptr;
    if (itemType == ItemType::Hat) {
        SetItemCharacter(item, HatSlot.get(), itemType);
        if (player) player->SetHat(std::const_pointer_cast<Mesh>(item.mesh), item.value);
        if (gm) gm->playerData.SetHat(item.Level);
    } else if (itemType == ItemType::Weapon) {
        // Checked before the number is used as an index into Weaponslots.
        if (Weaponslot < 0 || Weaponslot >= kWeaponSlotCount) return;
        SetItemCharacter(item, Weaponslots[static_cast<size_t>(Weaponslot)].get(), itemType);
        if (player && player->chainControll) player->chainControll->CreateWeapon(item.Level, item.ob.get(), Weaponslot);
        if (gm) gm->playerData.SetWeapon(Weaponslot, item.Level);
    }
}

void UIBag::SetItemCharacter(const Item& item, Transform* ob, ItemType itemType) {
    if (!ob) return;
    auto* inv = ob->gameObject()->GetComponent<ItemInventory>();
    if (!inv) return;
    inv->itemInfo = item;
    SelectionChanged(inv);
    if (auto* image = ob->gameObject()->GetComponent<Image>()) {
        // An emptied hat slot takes the native size of its placeholder, so the icon size has to be
        // set again.
        if (itemType == ItemType::Hat)
            if (RectTransform* rt = image->rectTransform()) rt->SetSizeDelta({kIconSize, kIconSize});
        image->sprite = item.icon;
        // Removes the faint tint of the placeholder.
        image->color = Color::White();
    }
    SetText(ChildText(ob, 0), ValueText(item));
    SetText(ChildText(ob, 1), LevelText(item.Level));
    // Needed because TakeOff hides the texts when an item leaves the slot.
    inv->ShowText(true);
}

// Gives the weapon to the chain only: no slot is filled and neither the worn record nor the owned
// list changes.
void UIBag::WearItemInGame(int id, ChainControll* chainControll) {
    if (!chainControll || !IsKnown(ItemType::Weapon, id)) return;
    chainControll->CreateWeapon(id, listWeaponBase[static_cast<size_t>(id)].ob.get(), 99);
}

// ---------------------------------------------------------------------------------------------
// Selection, effects

void UIBag::ClickSlot(Transform* ob, ItemType /*SlotType*/) {
    if (!borderImg) return;
    if (!ob) {
        EndClickSlot();
        return;
    }
    // The frame keeps to its own layer, behind every slot's picture, and is placed round `ob`.
    auto* rt = ob->gameObject()->GetComponent<RectTransform>();
    borderImg->SetPosition(rt ? rt->WorldCenter() : ob->position());
    borderImg->gameObject()->SetActive(true);
}

void UIBag::EndClickSlot() {
    if (borderImg) borderImg->gameObject()->SetActive(false);
}

void UIBag::Select(ItemInventory* ob) {
    // Stored even for an empty slot or the delete button, which get no frame; DeleteItemBtn tests
    // for both again before it acts.
    itemSelected = ob;
    // The frame marks what the delete button would act on: an item, not the button itself.
    if (ob && !ob->IsDeleteBtn && !ob->IsEmpty())
        ClickSlot(ob->transform(), ob->CharacterSlotType);
    else
        EndClickSlot();
}

// Called whenever a slot's content is replaced or cleared. Changes of other slots are ignored; for
// the selected one the selection goes, so the delete button cannot act on an item the player did
// not choose.
void UIBag::SelectionChanged(const ItemInventory* changed) {
    if (!changed || itemSelected.get() != changed) return;
    itemSelected = nullptr;
    EndClickSlot();
}

void UIBag::SetFade(Image* icon, bool isFade) {
    if (icon) icon->color = Color(1, 1, 1, isFade ? 0.f : 1.f);
}

void UIBag::PlayFxMerge(const Vector3& pos) {
    if (!fxMerge) return;
    // Switched off and on again so that the effect's OnEnable runs and restarts the burst, even if
    // the last one is still active.
    fxMerge->SetActive(false);
    fxMerge->transform()->SetPosition(pos);
    fxMerge->SetActive(true);
}

void UIBag::RefreshNotice() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowNoticeInven();
}

// ---------------------------------------------------------------------------------------------
// Drops, packs

int UIBag::GetLvItemDrop(ItemType type) const {
    PlayerData* record = Record();
    // The size of the kind's list is passed along so that the drawn level can be held within it;
    // without a record the map level counts as 0.
    const size_t size = type == ItemType::Hat ? listHatBase.size() : listWeaponBase.size();
    return WeaponDrop::GetLvItemDrop(record ? record->LevelMap : 0, static_cast<int>(size));
}

// The weapon is both placed in the world and added to the bag. When the bag is full only the world
// object appears, and null is returned when the catalogue has no such weapon.
GameObject* UIBag::DropItem(const Vector3& pos) {
    const Item item = GetItemBase(GetLvItemDrop(ItemType::Weapon), ItemType::Weapon);
    if (item.itemType == ItemType::None) return nullptr;
    GameObject* drop = WeaponDrop::Place(item.Level, item.ob.get(), pos);
    SetNewItem(item, false);
    return drop;
}

void UIBag::GetAllPack() {
    // These levels lie above the 19 that merging reaches by default. Each call passes true, so the
    // bag is merged and laid out again before each weapon; a level the catalogue lacks adds
    // nothing.
    for (int level = 20; level <= 23; ++level) SetNewItem(GetItemBase(level, ItemType::Weapon), true);
}

void UIBag::GetPackElement(int element) {
    // Element 2 gives the weapon of level 22. A number outside 0 to 3 skips the weapon, and the
    // hat below is added either way.
    if (element >= 0 && element <= 3) SetNewItem(GetItemBase(20 + element, ItemType::Weapon), true);
    SetNewItem(GetItemBase(2, ItemType::Hat), true);
}

void UIBag::ClearSlot() { listBagSlots.clear(); }

// ---------------------------------------------------------------------------------------------
// Buttons

void UIBag::ResetBagSlots() {
    for (int i = 0; i < static_cast<int>(listBagSlots.size()) && UIBagParent && i < UIBagParent->childCount(); ++i) {
        GameObject* child = UIBagParent->GetChild(i)->gameObject();
        child->SetActive(true);
        Slot& slot = listBagSlots[static_cast<size_t>(i)];
        if (auto* inv = child->GetComponent<ItemInventory>()) {
            inv->IdSlot = i;
            // Reset directly rather than with SetDefaultSlot, which would also remove the owned
            // entry from the record. Only the picture of the bag is cleared here, for SpawnItem to
            // fill again.
            inv->itemInfo = ItemInventory::EmptyRecord();
        }
        slot.Icon = child->GetComponent<Image>();
        slot.damageTxt = ChildText(child->transform(), 0);
        slot.lvTxt = ChildText(child->transform(), 1);
        slot.IsHaveItem = false;
        SetText(slot.damageTxt.get(), "");
        SetText(slot.lvTxt.get(), "");
        SetFade(slot.Icon.get(), true);
    }
}

void UIBag::AutoMergeBtn() {
    if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound();
    // Ends a running drag before the places change, as the carried item might otherwise be
    // replaced under the finger.
    CancelDrag();
    PlayerData* record = Record();
    if (!record) return;
    // The merging is done on the record alone; the places are then emptied and filled from it.
    record->AutoMerge();
    // The bag is laid out anew: whatever was selected may now hold something else.
    Select(nullptr);
    ResetBagSlots();
    SpawnItem();
    RefreshNotice();
}

void UIBag::buyItemBtn() {
    if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound();
    GameManager* gm = GameManager::Instance();
    // Price and free place are tested before anything is drawn, so coins are not taken for an item
    // that would find no room.
    if (!gm || gm->playerData.coin < kBuyPrice || !CheckHaveSlot()) return;
    // The kind is drawn first so that the level can be kept inside that kind's catalogue.
    const ItemType type = Random::Range(0, 100) < kHatShare ? ItemType::Hat : ItemType::Weapon;
    const Item item = GetItemBase(GetLvItemDrop(type), type);
    if (item.itemType == ItemType::None) return;
    // Paid only once a real item has been found in the catalogue.
    gm->UpdateCoin(-kBuyPrice);
    SetNewItem(item, false);
}

void UIBag::DeleteItemBtn() {
    if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound();
    CancelDrag();
    // Held in a local because SetDefaultSlot below clears itemSelected through SelectionChanged.
    ItemInventory* selected = itemSelected.get();
    if (!selected || selected->IsEmpty() || selected->IsDeleteBtn) return;
    // A worn item is taken off first, as dragging it off would; the last weapon stays.
    if (!selected->IsBagSlot() && !selected->TakeOff()) return;
    if (AudioManager* audio = AudioManager::Live()) audio->PlaySound(SoundName::DeleteItem, false);
    selected->SetDefaultSlot();
    Select(nullptr);
    if (GameManager* gm = GameManager::Instance()) gm->UpdateCoin(kDeleteReward);
    RefreshNotice();
}

void UIBag::CoinWatchAdBtn() {
    // A rewarded ad follows, which an interstitial shown first would spoil: the click alone.
    if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound(false);
    ApplovinBridge::ShowRewarAdsApplovin(
        [] {
            if (GameManager* gm = GameManager::Instance()) {
                // Coins and the achievement are given inside the callback, not for the click
                // itself.
                gm->UpdateCoin(kAdReward);
                gm->playerData.UpgradeAchievement(AchievementId::WatchAd);
            }
        },
        [] {});
    OrnebayBridge::LogEvent("WatchAds_XCoin_InShop");
}

void UIBag::ChangeColorBtn() {
    if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound();
    if (colors.empty() || !Bodycolor) return;
    // Each colour is equally likely, the present one included, so a click may leave the body as it
    // was.
    Bodycolor->SetColor(colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))]);
}

// ---------------------------------------------------------------------------------------------
// The drag in progress

bool UIBag::BeginDrag(ItemInventory* slot, int pointerId) {
    // Refuses while another slot is being dragged; the caller then leaves its item where it is.
    if (dragSlot_ || !slot) return false;
    dragSlot_ = slot;
    dragPointer_ = pointerId;
    return true;
}

bool UIBag::IsDragOf(const ItemInventory* slot, int pointerId) const {
    // Both slot and finger have to match, so a second finger on the dragged slot neither moves nor
    // drops the item. A null slot is never a match, even when no drag is running.
    return slot && dragSlot_.get() == slot && dragPointer_ == pointerId;
}

// Clears only the bag's side and hides the pictures; OnEndDrag restores the slot's own look. A
// call for a slot that is not being dragged does nothing.
void UIBag::EndDrag(const ItemInventory* slot) {
    if (dragSlot_.get() != slot) return;
    dragSlot_ = nullptr;
    dragPointer_ = -1;
    if (itemDrag) itemDrag->Hide();
}

// Can be called with no drag running, as the buttons do. The slot restores its own look first,
// while dragSlot_ still points to it, and does not call back here.
void UIBag::CancelDrag() {
    if (ItemInventory* slot = dragSlot_.get()) slot->CancelDrag();
    dragSlot_ = nullptr;
    dragPointer_ = -1;
    if (itemDrag) itemDrag->Hide();
}
