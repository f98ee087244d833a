#include "content/BagFactory.h"

#include <string>
#include <vector>

#include "content/HudFactory.h"
#include "content/WeaponFactory.h"
#include "game/flow/UIManager.h"
#include "game/inventory/ItemDrag.h"
#include "game/inventory/ItemInventory.h"
#include "game/inventory/MergeBurst.h"
#include "game/inventory/UIBag.h"
#include "game/player/PlayerController.h"
#include "game/progress/MenuAssetSprite.h"
#include "game/ui/UIMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISprites.h"

namespace BagFactory {
namespace {
using namespace UIFactory;

constexpr Color kGold = Color::Bytes(255, 214, 70);
constexpr Color kCell = Color::Bytes(244, 247, 255);

// The grid of places: 6 columns by 4 rows at the bottom of the screen.
constexpr int kColumns = 6;
constexpr float kPitch = 165;
constexpr float kCellSize = 150;
constexpr Vector2 kGridCentre{0, -560};
// The equipment: the hat above the character, two weapons on each side of it.
constexpr float kEquipFrame = 184;
constexpr Vector2 kHatPos{0, 640};
constexpr Vector2 kWeaponPos[UIBag::kWeaponSlotCount] = {{-370, 430}, {-370, 190}, {370, 430}, {370, 190}};
// Where the character stands while the bag is open, in the camera's frame: in front of it,
// facing it, so that it shows between the equipment slots.
constexpr Vector3 kCharacterInView{0, 0.15f, 7.2f};

// Tints of the body colour button. The body's own colours are blue; a tint multiplies them, so
// these reach red, green, yellow and purple from that blue.
const std::vector<Color> kBodyTints = {
    Color(1, 1, 1),         Color(3.5f, 0.6f, 0.35f), Color(1.2f, 1.6f, 0.45f), Color(3.6f, 1.6f, 0.3f),
    Color(2.4f, 0.8f, 1.f), Color(3.7f, 1.1f, 0.25f), Color(3.6f, 1.2f, 0.8f),
};

Text* Label(Transform* parent, const std::string& name, const std::string& text, int size, Color color,
            Vector2 position, Vector2 box) {
    Text* t = CreateText(parent, name, text, size, color, kCentre, position, box);
    t->raycastTarget = false;
    t->outlineWidth = 0.2f;
    return t;
}

Image* Picture(Transform* parent, const std::string& name, const char* sprite, Color color, Vector2 position,
               Vector2 size) {
    Image* img = CreateImage(parent, name, sprite ? UISprites::Get(sprite) : nullptr, color, kCentre, position, size);
    img->raycastTarget = false;
    return img;
}

// A slot's image with its value text (first child) and level text (second child); the slot
// component is added once the texts exist, so its creation finds them.
ItemInventory* SlotImage(Transform* parent, const std::string& name, Vector2 position, Vector2 valuePos,
                         int valueSize) {
    Image* icon =
        CreateImage(parent, name, nullptr, Color(1, 1, 1, 0), kCentre, position, {UIBag::kIconSize, UIBag::kIconSize});
    Label(icon->transform(), "damageTxt", "", valueSize, kGold, valuePos, {200, 50});
    Label(icon->transform(), "lvTxt", "", 32, Color::White(), {0, -50}, {160, 44});
    return icon->gameObject()->AddComponent<ItemInventory>();
}

// An equipment slot holding nothing yet: its placeholder picture as a silhouette.
ItemInventory* EquipSlot(Transform* frames, Transform* icons, const std::string& name, Vector2 position, ItemType type,
                         int weaponSlot, const std::shared_ptr<const Sprite>& placeholder) {
    CreatePanel(frames, name + "Frame", Color::White(), kCentre, position, {kEquipFrame, kEquipFrame});
    // The value goes under a weapon slot; beside the hat slot, clear of the character's head.
    const Vector2 valuePos = type == ItemType::Hat ? Vector2{200, 0} : Vector2{0, -126};
    ItemInventory* slot = SlotImage(icons, name, position, valuePos, 38);
    slot->CharacterSlotType = type;
    slot->WeaponSlot = weaponSlot;
    slot->itemInfo = ItemInventory::EmptyRecord();
    slot->ShowText(false);
    Image* icon = slot->gameObject()->GetComponent<Image>();
    icon->sprite = placeholder;
    if (type == ItemType::Hat && placeholder) icon->SetNativeSize();
    icon->color = ItemInventory::kPlaceholderTint;
    return slot;
}

Button* RoundButton(Transform* parent, const std::string& name, const char* icon, Color color, Vector2 position,
                    float diameter) {
    return CreateIconButton(parent, name, icon, color, kCentre, position, diameter);
}

void BuildButtons(Transform* screen, UIBag* bag) {
    Ref<UIBag> ref = bag;
    constexpr float y = -110;

    Button* merge = CreateButton(screen, "AutoMergeBtn", "自动合并", kOrange, kCentre, {-365, y}, {290, 130});
    merge->onClick.AddListener([ref] {
        if (ref) ref->AutoMergeBtn();
    });

    Button* buy = CreateButton(screen, "BuyBtn", "", kGreen, kCentre, {-55, y}, {270, 130});
    Label(buy->transform(), "BuyTxt", "购买", 48, Color::White(), {-52, 4}, {120, 80});
    Picture(buy->transform(), "CoinIcon", "coin", Color::White(), {28, 4}, {52, 52});
    Label(buy->transform(), "PriceTxt", std::to_string(UIBag::kBuyPrice), 40, kGold, {86, 4}, {90, 70});
    buy->onClick.AddListener([ref] {
        if (ref) ref->buyItemBtn();
    });

    // The delete button is also where an item is dropped to delete it: the drop target lies
    // under the button, so a tap presses the button while the slot tapped before stays
    // selected, and a drag finds the target beneath it.
    Image* deleteTarget = CreateImage(screen, "DeleteSlot", nullptr, Color(1, 1, 1, 0), kCentre, {150, y}, {130, 130});
    Button* del = RoundButton(deleteTarget->transform(), "DeleteBtn", "bin", kRed, {0, 0}, 130);
    auto* drop = deleteTarget->gameObject()->AddComponent<ItemInventory>();
    drop->IsDeleteBtn = true;
    del->onClick.AddListener([ref] {
        if (ref) ref->DeleteItemBtn();
    });

    Button* ad = RoundButton(screen, "CoinWatchAdBtn", "coin", kGreen, {300, y}, 130);
    Picture(ad->transform(), "AdMark", "ad", Color::White(), {44, 44}, {56, 56});
    ad->onClick.AddListener([ref] {
        if (ref) ref->CoinWatchAdBtn();
    });

    Button* colour = RoundButton(screen, "ChangeColorBtn", "shirt", kBlue, {450, y}, 130);
    colour->onClick.AddListener([ref] {
        if (ref) ref->ChangeColorBtn();
    });
}

void BuildEffects(Transform* screen, UIBag* bag, Transform* frameLayer) {
    // The burst of a merge: a widening ring and sparks, above the slots.
    GameObject* burst = CreateObject("fxMerge", screen);
    Place(burst, kCentre, {0, 0}, {10, 10});
    Picture(burst->transform(), "Ring", "ring", kGold, {0, 0}, {200, 200});
    const char* sparks[] = {"star", "glow", "star", "glow", "star", "glow", "star", "glow", "star", "glow"};
    for (const char* s : sparks) Picture(burst->transform(), "Spark", s, kGold, {0, 0}, {64, 64});
    burst->AddComponent<MergeBurst>();
    burst->SetActive(false);
    bag->fxMerge = burst;

    // What follows the finger, drawn above everything else on the screen. Its frame round the
    // drop target lies with the selection frame, behind the slots' pictures.
    GameObject* dragOb = CreateObject("ItemDrag", screen);
    dragOb->GetComponent<RectTransform>()->Stretch();
    Image* target = Picture(frameLayer, "DropTarget", "panel", kGreen, {0, 0}, {174, 174});
    target->gameObject()->SetActive(false);
    Image* icon = Picture(dragOb->transform(), "DragIcon", nullptr, Color::White(), {0, 0},
                          {UIBag::kIconSize * 1.1f, UIBag::kIconSize * 1.1f});
    Text* lv = Label(icon->transform(), "DragLvTxt", "", 34, Color::White(), {0, -56}, {170, 46});
    icon->gameObject()->SetActive(false);
    auto* drag = dragOb->AddComponent<ItemDrag>();
    drag->dragIcon = icon;
    drag->dragLvTxt = lv;
    drag->targetFrame = target;
    bag->itemDrag = drag;
}

}  // namespace

GameObject* Build(const HudFactory::Hud& hud, PlayerController* player, Camera* camera, MenuAssetSprite* art) {
    if (art) {
        art->HatDefault = UISprites::Get("hat");
        art->WeaponDefault = UISprites::Get("sword");
    }
    GameObject* bagOb = GameObject::Create("UIBag");
    bagOb->SetActive(false);
    UIBag* bag = bagOb->AddComponent<UIBag>();
    for (ItemSO& so : WeaponFactory::HatItems()) bag->itemSOs.push_back(so);
    for (ItemSO& so : WeaponFactory::WeaponItems()) bag->itemSOs.push_back(so);
    bag->colors = kBodyTints;
    if (player)
        if (Transform* body = player->transform()->Find("Body"))
            if (auto* skin = body->gameObject()->GetComponent<SkinnedMeshRenderer>())
                bag->Bodycolor = skin->sharedMaterial();

    Transform* canvas = hud.canvas ? hud.canvas->transform() : nullptr;
    GameObject* screenOb = CreateObject("UIInventory", canvas);
    screenOb->GetComponent<RectTransform>()->Stretch();
    // Under the coin counter, which shows over every screen.
    if (canvas)
        if (Transform* coins = canvas->Find("CoinPanel"))
            screenOb->transform()->SetSiblingIndex(coins->GetSiblingIndex());
    Transform* screen = screenOb->transform();

    // Backgrounds first, then the frames that mark slots, then the slots' pictures.
    CreateText(screen, "BagTitle", "背包", 88, Color::White(), {0.5f, 1}, {0, -110}, {500, 130})->raycastTarget = false;
    Button* close = CreateIconButton(screen, "CloseBagBtn", "close", kBlue, {0, 1}, {110, -110}, 130);
    GameObject* equipFrames = CreateObject("EquipFrames", screen);
    equipFrames->GetComponent<RectTransform>()->Stretch();
    CreatePanel(screen, "BagPanel", kDeepBlue, kCentre, kGridCentre + Vector2{0, 0}, {1040, 720})->raycastTarget =
        false;
    GameObject* cells = CreateObject("BagCells", screen);
    cells->GetComponent<RectTransform>()->Stretch();
    GameObject* frameLayer = CreateObject("SlotFrames", screen);
    frameLayer->GetComponent<RectTransform>()->Stretch();
    GameObject* equipIcons = CreateObject("EquipSlots", screen);
    equipIcons->GetComponent<RectTransform>()->Stretch();
    GameObject* grid = CreateObject("UIBagParent", screen);
    grid->GetComponent<RectTransform>()->Stretch();
    bag->UIBagParent = grid->transform();

    Image* border = Picture(frameLayer->transform(), "borderImg", "panel", kGold, {0, 0}, {178, 178});
    bag->borderImg = border->transform();

    for (int i = 0; i < UIBag::kBagSlotCount; ++i) {
        const float x = kGridCentre.x + (static_cast<float>(i % kColumns) - 2.5f) * kPitch;
        const float y = kGridCentre.y + (1.5f - static_cast<float>(i / kColumns)) * kPitch;
        Picture(cells->transform(), "Cell" + std::to_string(i), "panel", kCell, {x, y}, {kCellSize, kCellSize});
        SlotImage(grid->transform(), "BagSlot" + std::to_string(i), {x, y}, {0, -90}, 30);
    }

    const std::shared_ptr<const Sprite> hatPlaceholder = art ? art->HatDefault : nullptr;
    const std::shared_ptr<const Sprite> weaponPlaceholder = art ? art->WeaponDefault : nullptr;
    bag->HatSlot = EquipSlot(equipFrames->transform(), equipIcons->transform(), "HatSlot", kHatPos, ItemType::Hat, 0,
                             hatPlaceholder)
                       ->transform();
    for (int i = 0; i < UIBag::kWeaponSlotCount; ++i)
        bag->Weaponslots[static_cast<size_t>(i)] =
            EquipSlot(equipFrames->transform(), equipIcons->transform(), "WeaponSlot" + std::to_string(i),
                      kWeaponPos[i], ItemType::Weapon, i, weaponPlaceholder)
                ->transform();

    BuildButtons(screen, bag);
    BuildEffects(screen, bag, frameLayer->transform());

    // The character's place in the bag: in front of the camera, turned to face it.
    GameObject* uiPos = GameObject::Create("UIPos", camera ? camera->transform() : nullptr);
    uiPos->transform()->SetLocalPosition(kCharacterInView);
    uiPos->transform()->SetLocalRotation(Quaternion::Euler(0, 180, 0));

    UIMenu* menu = hud.uiMenu;
    if (menu) {
        menu->CharacterOb = player ? player->transform() : nullptr;
        menu->UIPos = uiPos->transform();
    }
    Ref<UIMenu> menuRef = menu;
    Ref<GameObject> screenRef = screenOb;
    close->onClick.AddListener([menuRef, screenRef] {
        if (menuRef) menuRef->ShowOffInventoryBtn();
        if (screenRef) screenRef->SetActive(false);
    });
    if (UIManager* ui = hud.uiManager; ui && ui->InventoryBtn)
        if (auto* open = ui->InventoryBtn->GetComponent<Button>())
            open->onClick.AddListener([menuRef, screenRef] {
                if (menuRef) menuRef->ShowInventoryBtn();
                if (screenRef) screenRef->SetActive(true);
            });

    screenOb->SetActive(false);
    return bagOb;
}

}  // namespace BagFactory
