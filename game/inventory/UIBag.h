#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/inventory/Slot.h"
#include "game/progress/Item.h"
#include "game/progress/ItemSO.h"
#include "platform/core/MonoSingleton.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class ChainControll;
class Image;
class ItemDrag;
class ItemInventory;
class Material;
class Transform;

// The bag panel of the menu and the run-time owner of the item catalogue. It shows the owned
// items that are not worn in 24 places and what the character wears in the hat slot and the
// four weapon slots, and carries the panel's buttons (auto-merge, buy, delete, coins for an ad,
// body colour). It keeps nothing between runs: Start lays everything out from the player record
// and puts the worn hat and weapons on the player; every later change goes to the slots and the
// record together, and the record saves itself.
//
// The display is always a part of the record: the places show owned entries by kind and level
// (entries of equal kind and level are interchangeable), at most 24 of them; entries that the
// catalogue does not know stay in the record out of sight, so nothing the save holds is lost.
class UIBag : public MonoSingleton<UIBag> {
    RINGFALL_COMPONENT(UIBag)
public:
    static constexpr int kBagSlotCount = 24;
    static constexpr int kWeaponSlotCount = 4;
    static constexpr int kBuyPrice = 300;
    static constexpr int kDeleteReward = 100;
    static constexpr int kAdReward = 3000;
    static constexpr float kIconSize = 140;  // reference units per side of an icon in a place

    // Scene data.
    std::vector<Item> listHatBase;     // hat catalogue, index = level (built at creation)
    std::vector<Item> listWeaponBase;  // weapon catalogue, index = level; 20-23 the staffs
    Ref<Transform> Icon;               // a spare icon object, hidden at creation
    std::vector<Slot> listBagSlots;    // the 24 places, index = place number
    std::vector<ItemSO> itemSOs;       // the definitions the two catalogues are built from
    Ref<Transform> HatSlot;
    std::array<Ref<Transform>, kWeaponSlotCount> Weaponslots;
    Ref<ItemInventory> itemSelected;  // the slot tapped last; the delete button acts on it
    Ref<Transform> borderImg;         // the selection frame
    Ref<Transform> UIBagParent;       // its first 24 children are places 0-23
    Ref<GameObject> fxMerge;          // the merge burst: it plays each time it is activated
    std::shared_ptr<Material> Bodycolor;
    std::vector<Color> colors;
    Ref<ItemDrag> itemDrag;  // what follows the finger during a drag (optional)

    // The text under an item of `level`: "Lv. " and level + 1 for ordinary ranks, "Max" for the
    // staffs, nothing for an empty record. Every place and slot uses this one rule.
    static std::string LevelText(int level);
    // Whether the catalogue holds an item of this kind and level.
    bool IsKnown(ItemType type, int level) const;

    // A new copy of the catalogue entry; an empty record (kind None, level 99) when there is no
    // such entry.
    Item GetItemBase(int id, ItemType type) const;
    // Adds a new owned item in the first free place (auto-merging first when buying); nothing
    // when every place is taken or the item is not in the catalogue.
    void SetNewItem(const Item& item, bool IsBuying);
    // Shows the item in the hat slot or weapon slot `Weaponslot`, puts it on the player and
    // records it as worn.
    void WearItem(ItemType itemType, const Item& item, int Weaponslot);
    // Puts the weapon of level `id` on `chainControll` for the running level only.
    void WearItemInGame(int id, ChainControll* chainControll);
    // Shows `item` itself in place `idSlotBag`.
    void SetItem(const Item& item, int idSlotBag);
    Slot* GetBagSlotWithID(int id);
    bool CheckHaveSlot() const;
    void PlayFxMerge(const Vector3& pos);
    // The selection frame follows the selected slot (ClickSlot) and is hidden during a drag
    // (EndClickSlot).
    void ClickSlot(Transform* ob, ItemType SlotType);
    void EndClickSlot();
    // Makes `ob` the selected slot (null: none) and shows the frame on it.
    void Select(ItemInventory* ob);
    // Forgets the selection when it is `changed` (its content is no longer what was tapped).
    void SelectionChanged(const ItemInventory* changed);
    static void SetFade(Image* icon, bool isFade);
    // A weapon drop in the level at world position `pos`; also added to the bag when a place is
    // free. Returns the object placed in the world.
    GameObject* DropItem(const Vector3& pos);
    void GetAllPack();
    void GetPackElement(int element);
    void ClearSlot();

    // The panel's buttons.
    void AutoMergeBtn();
    void buyItemBtn();
    void DeleteItemBtn();
    void CoinWatchAdBtn();
    void ChangeColorBtn();

    // The one drag at a time: a drag by another finger while one runs is ignored.
    bool BeginDrag(ItemInventory* slot, int pointerId);
    bool IsDragOf(const ItemInventory* slot, int pointerId) const;
    ItemInventory* DraggedSlot() const { return dragSlot_.get(); }
    void EndDrag(const ItemInventory* slot);
    // Puts the item being dragged back home, dropping nothing.
    void CancelDrag();

    // Refreshes the bag button's badge.
    static void RefreshNotice();

    void Start() override;

protected:
    // Its own creation step: the instance is found by the search on first use.
    void Awake() override;

private:
    void SpawnItem();
    // Returns the place's slot, null when every place is taken.
    ItemInventory* SetItemToSlot(const Item& item);
    void SetItemCharacter(const Item& item, Transform* ob, ItemType itemType);
    Slot* GetSlot();
    void StartPack();
    int GetLvItemDrop(ItemType type) const;
    void ResetBagSlots();
    // Worn records the catalogue does not know go back among the owned entries (out of sight),
    // so a slot that shows nothing is really free; one warning names every entry set aside.
    void SetAsideUnknown();

    Ref<ItemInventory> dragSlot_;
    int dragPointer_ = -1;
};
