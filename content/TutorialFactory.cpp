#include "content/TutorialFactory.h"

#include "content/HudFactory.h"
#include "content/Palette.h"
#include "game/flow/UIManager.h"
#include "game/ui/TutorialUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISprites.h"

namespace TutorialFactory {
namespace {

using namespace UIFactory;

constexpr float kHandSize = 150;
// The picture's fingertip lies up and to the left of its centre; the picture is placed so that
// the fingertip is on its object's origin, which is what the steps move.
constexpr Vector2 kFingertip{-14, 56};

Transform* Find(Transform* root, const char* name) { return root ? root->Find(name) : nullptr; }

// A pointing hand whose fingertip is at the object's origin, turned `degrees` from pointing up
// (counter-clockwise); hidden until a step shows it.
Transform* PointingHand(Transform* parent, const char* name, Vector2 position, float degrees = 0) {
    GameObject* hand = CreateObject(name, parent);
    Place(hand, kCentre, position, {0, 0});
    const Quaternion turn = Quaternion::Euler(0, 0, degrees);
    const Vector3 offset = turn * Vector3{-kFingertip.x, -kFingertip.y, 0};
    Image* picture = CreateImage(hand->transform(), "HandPicture", UISprites::Get("hand"), Color::White(), kCentre,
                                 {offset.x, offset.y}, {kHandSize, kHandSize});
    picture->transform()->SetLocalRotation(turn);
    picture->raycastTarget = false;
    hand->SetActive(false);
    return hand->transform();
}

}  // namespace

GameObject* Build(const HudFactory::Hud& hud) {
    GameObject* tutorialOb = GameObject::Create("TutorialUI");
    tutorialOb->SetActive(false);
    auto* tutorial = tutorialOb->AddComponent<TutorialUI>();

    UIManager* ui = hud.uiManager;
    Transform* canvas = hud.canvas ? hud.canvas->transform() : nullptr;
    GameObject* bagButton = ui ? ui->InventoryBtn.get() : nullptr;

    // Step 1, on the menu: over the bag button, above everything else of the menu.
    if (bagButton && ui->UIMenu) {
        Transform* menu = ui->UIMenu->transform();
        const Vector2 at = bagButton->GetComponent<RectTransform>()->anchoredPosition();
        GameObject* step1 = CreateObject("StepOne", menu);
        Place(step1, {0.5f, 0.f}, at, {0, 0});
        // The hint in the gap above the button, clear of the play button's caption; the hand
        // comes from the right, pointing at the button, and presses toward it.
        GameObject* bubble = CreateObject("UITutorial", step1->transform());
        Place(bubble, kCentre, {-20, 128}, {0, 0});
        CreatePanel(bubble->transform(), "Bubble", Color::White(), kCentre, {0, 0}, {300, 84})->raycastTarget = false;
        Text* hint = CreateText(bubble->transform(), "HintTxt", "打开背包", 44, Color::Bytes(38, 58, 120), kCentre,
                                {0, 2}, {280, 76});
        hint->raycastTarget = false;
        tutorial->UITutorial = bubble->transform();
        tutorial->HandBtn = PointingHand(step1->transform(), "HandBtn", {52, -6}, 90);
        tutorial->HandBtnPress = {-30, 0, 0};
    }

    // Steps 2 and 3, on the bag screen: above the slots, under the item a finger drags.
    Transform* bagScreen = Find(canvas, "UIInventory");
    if (bagScreen) {
        tutorial->Hand = PointingHand(bagScreen, "Hand", {0, 0});
        if (Transform* drag = bagScreen->Find("ItemDrag")) tutorial->Hand->SetSiblingIndex(drag->GetSiblingIndex());
        tutorial->startPos = bagScreen->Find("UIBagParent/BagSlot0");
        tutorial->endPos = bagScreen->Find("UIBagParent/BagSlot1");
        tutorial->WeaponPos = bagScreen->Find("EquipSlots/WeaponSlot1");
    }

    // Opening the bag is the first lesson learnt; the bag's own opening runs first, so the hand
    // shows on a screen that is up.
    if (Button* open = bagButton ? bagButton->GetComponent<Button>() : nullptr) {
        Ref<TutorialUI> ref = tutorial;
        open->onClick.AddListener([ref] {
            if (ref) ref->Step2();
        });
    }
    return tutorialOb;
}

}  // namespace TutorialFactory
