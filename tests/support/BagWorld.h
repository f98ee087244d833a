#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "HudWorld.h"
#include "game/inventory/ItemDrag.h"
#include "game/inventory/ItemInventory.h"
#include "game/inventory/UIBag.h"
#include "game/player/ChainControll.h"
#include "game/player/PlayerController.h"
#include "game/player/Weapon.h"
#include "game/progress/PlayerDataJson.h"
#include "platform/ui/Image.h"

// An item as the tests write it: 'W' or 'H' and the level, "W3" for a weapon of level 3.
inline std::string Code(ItemType type, int level) {
    return std::string(type == ItemType::Hat ? "H" : type == ItemType::Weapon ? "W" : "-") + std::to_string(level);
}

inline Item ItemOf(const std::string& code) {
    Item i;
    i.itemType = code[0] == 'H' ? ItemType::Hat : ItemType::Weapon;
    i.Level = std::stoi(code.substr(1));
    return i;
}

// A record past its first level (the bag's button shows, the tutorial still runs) owning
// `owned`, wearing the hat `hat` and the weapons `weapons` (99: nothing).
inline std::string BagSave(const std::vector<std::string>& owned, int hat, std::array<int, 4> weapons, int coins = 0) {
    Random::InitState(3);
    PlayerData d;
    d.Init();
    d.IsFirstPlay = false;
    d.LevelMap = 2;
    d.coin = coins;
    d.HatUsed = hat;
    d.WeaponUsed = weapons;
    for (const std::string& c : owned) d.PlayerListItem.push_back(ItemOf(c));
    return PlayerDataJson::Write(d).dump(4);
}

// The game scene at its first frame with the bag, driven through the real input path: taps
// and drags are pointer events injected frame by frame, as a finger or the mouse makes them.
struct BagWorld : HudWorld {
    explicit BagWorld(const std::string& save = "") : HudWorld(save) {}

    UIBag* bag() { return UIBag::Instance(); }
    ItemInventory* SlotNamed(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<ItemInventory>() : nullptr;
    }
    // A slot by name even while the bag is closed.
    ItemInventory* AnySlot(const std::string& name) {
        for (ItemInventory* s : FindObjectsOfType<ItemInventory>(true))
            if (s->gameObject()->name == name) return s;
        return nullptr;
    }
    Vector2 CentreOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        if (!go) return {};
        Vector3 c = go->GetComponent<RectTransform>()->WorldCenter();
        return {c.x, c.y};
    }
    void Open() { Tap("InventoryBtn"); }

    // Press at `from`, move there in `steps` frames, release; `pointer` is the finger (0: the
    // mouse).
    void DragPath(Vector2 from, const std::vector<Vector2>& via, int pointer = 0, int steps = 6) {
        Input::InjectPointerMove(pointer, from);
        Input::InjectPointerDown(pointer, from);
        world.Frames(1);
        Vector2 at = from;
        for (Vector2 to : via) {
            for (int i = 1; i <= steps; ++i) {
                Input::InjectPointerMove(pointer, at + (to - at) * (static_cast<float>(i) / steps));
                world.Frames(1);
            }
            at = to;
        }
        Input::InjectPointerUp(pointer, at);
        world.Frames(1);
    }
    void Drag(const std::string& from, const std::string& to) { DragPath(CentreOf(from), {CentreOf(to)}); }

    // The owned items the bag can show, sorted ("W3", "H0", ...).
    std::vector<std::string> Owned() {
        std::vector<std::string> out;
        for (const Item& i : record().PlayerListItem)
            if (i.itemType != ItemType::None) out.push_back(Code(i.itemType, i.Level));
        std::sort(out.begin(), out.end());
        return out;
    }
    // What the 24 places show, sorted.
    std::vector<std::string> InPlaces() {
        std::vector<std::string> out;
        for (int i = 0; i < UIBag::kBagSlotCount; ++i) {
            ItemInventory* s = AnySlot("BagSlot" + std::to_string(i));
            if (s && !s->IsEmpty()) out.push_back(Code(s->itemInfo.itemType, s->itemInfo.Level));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string ShownIn(const std::string& slot) {
        ItemInventory* s = AnySlot(slot);
        return !s ? "<none>" : s->IsEmpty() ? "" : Code(s->itemInfo.itemType, s->itemInfo.Level);
    }
    std::string LevelTextOf(const std::string& slot) {
        ItemInventory* s = AnySlot(slot);
        if (!s || s->transform()->childCount() < 2) return "<none>";
        Text* t = s->transform()->GetChild(1)->gameObject()->GetComponent<Text>();
        return t && t->gameObject()->activeSelf() ? t->text : "";
    }
    float AlphaOf(const std::string& slot) {
        ItemInventory* s = AnySlot(slot);
        return s && s->Icon ? s->Icon->color.a : -1.f;
    }
    // Levels of the weapons on the player's ring, sorted.
    std::vector<int> Ring() {
        std::vector<int> out;
        ChainControll* chain = world.gm()->currentPlayer->chainControll;
        for (const Ref<Weapon>& w : chain->WeaponsUse)
            if (w) out.push_back(w->lv);
        std::sort(out.begin(), out.end());
        return out;
    }
    int Coins() { return record().coin; }
    // The badge on the bag's button (which hides with the menu while the bag is open).
    bool Badge() { return ui->noticeInventoryOb && ui->noticeInventoryOb->activeSelf(); }

    // The bag, the record, the save file and the player agree: the places show exactly the
    // owned items (when they fit), the equipment slots exactly the worn ones, the ring carries
    // the worn weapons and the file holds the record.
    void ExpectConsistent() {
        PlayerData& r = record();
        EXPECT_EQ(InPlaces(), Owned()) << "places and owned items";
        ItemInventory* hat = AnySlot("HatSlot");
        EXPECT_EQ(hat->IsEmpty() ? PlayerData::kNothingWorn : hat->itemInfo.Level, r.HatUsed) << "hat slot";
        std::vector<int> worn;
        for (int i = 0; i < UIBag::kWeaponSlotCount; ++i) {
            ItemInventory* w = AnySlot("WeaponSlot" + std::to_string(i));
            const int level = w->IsEmpty() ? PlayerData::kNothingWorn : w->itemInfo.Level;
            EXPECT_EQ(level, r.WeaponUsed[static_cast<size_t>(i)]) << "weapon slot " << i;
            if (level != PlayerData::kNothingWorn) worn.push_back(level);
        }
        std::sort(worn.begin(), worn.end());
        EXPECT_EQ(Ring(), worn) << "the ring carries the worn weapons";
        EXPECT_EQ(world.SaveJson(), PlayerDataJson::Write(r)) << "saved at once";
    }
};
