/*
 * Builds the whole interface of the game scene in code: the menu, the in-level HUD, the end
 * screen, the coin counter and the panels. Build makes the canvas and the UIManager, then each
 * builder hangs a screen under the canvas and stores its objects in the manager's fields or in the
 * Hud that is returned. Creation order matters, since later siblings lie over earlier ones and
 * later steps use objects made before them. Click handlers look up the game objects they need when
 * pressed, or hold a checked reference, and do nothing with one that is absent.
 */
#include "content/HudFactory.h"

#include <string>

#include "content/Palette.h"
#include "content/PanelFactory.h"
#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/player/ChainControll.h"
#include "game/ui/UIBonus.h"
#include "game/ui/UIMenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShownTogether.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISprites.h"

namespace HudFactory {
namespace {

using namespace Palette;
using namespace UIFactory;

// A screen: an empty object filling the canvas.
GameObject* Screen(Transform* parent, const char* name) {
    GameObject* go = CreateObject(name, parent);
    go->GetComponent<RectTransform>()->Stretch();
    return go;
}

Image* Icon(Transform* parent, const char* name, const char* sprite, Vector2 anchor, Vector2 position, float size) {
    Image* img = CreateImage(parent, name, UISprites::Get(sprite), Color::White(), anchor, position, {size, size});
    // An icon often lies on a button, so it must not take the touch meant for what is under it.
    // Label does the same for its text.
    img->raycastTarget = false;
    return img;
}

Text* Label(Transform* parent, const char* name, const std::string& text, int fontSize, Color color, Vector2 anchor,
            Vector2 position, Vector2 size, TextAnchor alignment = TextAnchor::MiddleCenter) {
    Text* t = CreateText(parent, name, text, fontSize, color, anchor, position, size, alignment);
    t->raycastTarget = false;
    t->shadow = true;
    return t;
}

// A round button with a caption under it.
Button* RoundButton(Transform* parent, const char* name, const char* icon, const char* caption, Color color,
                    Vector2 anchor, Vector2 position, float diameter) {
    Button* b = CreateIconButton(parent, name, icon, color, anchor, position, diameter);
    if (caption) {
        // The caption is a sibling of the button, not a child, so hiding the button alone would
        // leave it on screen; listing it in ShownTogether ties the two. It sits 34 below the
        // button's edge: for the bag, at y = 170 with diameter 150, that is 170 - 75 - 34 = 61. A
        // null caption makes a button without one.
        Text* label = Label(parent, (std::string(name) + "Caption").c_str(), caption, 40, Color::White(), anchor,
                            position + Vector2{0, -diameter * 0.5f - 34}, {diameter + 80, 56});
        if (auto* together = b->GetComponent<ShownTogether>()) together->pieces.push_back(label->gameObject());
    }
    return b;
}

// The coin total in a deep-blue pill, top right; shown over every screen.
Text* CoinCounter(Transform* canvas) {
    // Panel, icon and number are separate children of the canvas. They share the top-right anchor,
    // so they keep together when the canvas changes size; move all three by the same amount.
    CreatePanel(canvas, "CoinPanel", kDeepBlue, {1, 1}, {-210, -100}, {330, 110});
    Icon(canvas, "CoinIcon", "coin", {1, 1}, {-330, -100}, 96);
    return Label(canvas, "cointTxt", "0", 56, Color::White(), {1, 1}, {-180, -98}, {230, 90}, TextAnchor::MiddleRight);
}

// Builds the start screen and records its parts: what UIManager drives goes into ui, what the
// caller wires up goes into hud.
void BuildMenu(Transform* root, UIManager* ui, Hud& hud) {
    GameObject* menu = Screen(root, "UIMenu");
    Transform* m = menu->transform();
    ui->UIMenu = menu;
    ui->LevelMenuTxt = Label(m, "LevelMenuTxt", "关卡1", 96, Color::White(), kTop, {0, -330}, {800, 140});

    Button* play = CreateButton(m, "PlayBtn", "开始", kOrange, kBottom, {-150, 400}, {560, 190}, "play");
    // Buttons that start a level or ask for a rewarded ad click without asking for an
    // interstitial, which would hold up the level or spoil the ad.
    play->onClick.AddListener([] {
        // Both managers are looked up at the press, not captured here, so the handler holds no
        // pointer that could go stale. Each is tested by itself: without audio the level still
        // starts.
        if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound(false);
        if (GameManager* gm = GameManager::Instance()) gm->PlayGame();
    });

    hud.inputField = CreateInputField(m, "inputField", "输入名字", kBottom, {300, 560}, {340, 96});
    hud.inputField->characterLimit = 12;
    Button* pvp = CreateButton(m, "PvpBtn", "对战", kBlue, kBottom, {300, 400}, {340, 150}, "crown");
    pvp->onClick.AddListener([] {
        if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound(false);
        if (GameManager* gm = GameManager::Instance()) gm->PvpPlay();
    });

    // The bag's screen binds what the button opens; its badge shows when two items can merge.
    Button* bag = RoundButton(m, "InventoryBtn", "bag", "背包", kBlue, kBottom, {-330, 170}, 150);
    // The manager gets the game object rather than the Button, so it can show or hide the whole
    // thing. The badge is a child of the button and goes with it.
    ui->InventoryBtn = bag->gameObject();
    Image* badge = CreateImage(bag->transform(), "noticeInventoryOb", UISprites::Get("badge"), Color::White(), {1, 1},
                               {-18, -18}, {54, 54});
    badge->raycastTarget = false;
    ui->noticeInventoryOb = badge->gameObject();

    UIMenu* strip = menu->AddComponent<UIMenu>();
    // Set after AddComponent has returned, so the strip cannot rely on this field while it is
    // being added.
    strip->UIMenuOb = m;
    hud.uiMenu = strip;
}

void BuildInGame(Transform* root, UIManager* ui, Hud& hud) {
    GameObject* inGame = Screen(root, "UIInGame");
    Transform* g = inGame->transform();
    ui->UIInGame = inGame;

    // The stick first, so every button of the HUD lies above its touch area.
    hud.joystick = CreateJoystick(g, "Joystick", {0, -250});

    // Level label, then the mode's icon and title under it. The title sits where the boss title
    // is moved to, so a boss level keeps the same line with a smaller font.
    GameObject* title = CreateObject("Title", g);
    // Level label, mode title and mode icon are children of this object and placed relative to it,
    // so moving Title moves all three. The mode line at -129.6 ends up 120 + 129.6 = 249.6 below
    // the top of the screen.
    Place(title, kTop, {0, -120}, {800, 110});
    ui->LevelInGameTxt =
        Label(title->transform(), "LevelInGameTxt", "关卡1", 72, Color::White(), kCentre, {0, 0}, {800, 110});
    ui->GameModeTxt = Label(title->transform(), "GameModeTxt", "", 52, kHudGold, kCentre, {47.1f, -129.6f}, {460, 90});
    ui->IconGameMode = Icon(title->transform(), "IconGameMode", "sword", kCentre, {-110, -129.6f}, 96);
    // The sprites carry no label here, so their order is all that tells code using the list which
    // is which. Don't reorder them on their own.
    ui->IconGames = {UISprites::Get("sword"), UISprites::Get("clock"), UISprites::Get("diamond"),
                     UISprites::Get("skull")};

    // The mission label under the title: kills or diamonds as n/target, or the seconds left.
    hud.killEnemyTxt = Label(g, "KillEnemyTxt", "0/0", 80, Color::White(), kTop, {0, -380}, {600, 110});
    // Placed exactly where killEnemyTxt is, so at most one of the two may be active or they print
    // over each other.
    hud.timeSurvivalTxt = Label(g, "timeSurvivalTxt", "45", 96, Color::White(), kTop, {0, -380}, {600, 120});
    // Hidden until the mission of the level picks the one it shows.
    hud.killEnemyTxt->gameObject()->SetActive(false);
    hud.timeSurvivalTxt->gameObject()->SetActive(false);

    // The boss bar: its first child is the fill the bar drives.
    Image* bossFrame = CreateImage(g, "UIHPBoss", UISprites::Get("bar_frame"), kDeepBlue, kTop, {0, -500}, {820, 70});
    bossFrame->raycastTarget = false;
    // Has to be created before BossIcon and BossName, or it would no longer be the frame's first
    // child. At 800 by 52 in a frame of 820 by 70 it leaves a border of 10 at the sides and 9
    // above and below.
    Image* fill =
        CreateImage(bossFrame->transform(), "HpBoss", UISprites::Get("bar"), kLoseRed, kCentre, {0, 0}, {800, 52});
    // Filled and Horizontal make the bar shorten by cutting the image off along its width, so its
    // size and position stay fixed.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    Icon(bossFrame->transform(), "BossIcon", "skull", {0, 0.5f}, {-10, 0}, 110);
    Label(bossFrame->transform(), "BossName", "Boss", 44, Color::White(), kCentre, {0, 2}, {400, 70});
    ui->UIHPBoss = bossFrame->gameObject();

    // Pause: it opens the settings panel, which is the pause screen during a level.
    hud.pauseBtn = CreateIconButton(g, "PauseBtn", "pause", kBlue, {0, 1}, {110, -110}, 130);

    // The chain boost, with the mark of the rewarded video it will ask for.
    Button* boost = CreateButton(g, "BoostBtn", "加速", kOrange, {1, 0.5f}, {-150, 120}, {240, 120}, "bolt");
    Icon(boost->transform(), "AdMark", "ad", {1, 1}, {-10, -10}, 64);
    boost->onClick.AddListener([] {
        if (AudioManager* audio = AudioManager::Live()) audio->UiButtonSound(false);
        // The chain is searched for at each press, so none has to exist while the HUD is built.
        // With no chain in the scene the press only makes its sound.
        if (ChainControll* chain = FindObjectOfType<ChainControll>()) chain->Boost();
    });
    ui->BoostBtn = boost->gameObject();

    ui->CooldownTxt = Label(g, "CooldownTxt", "3", 220, kHudGold, kCentre, {0, 150}, {700, 300});
    // Starts hidden, because the placeholder "3" would otherwise stand across the middle of the
    // level.
    ui->CooldownTxt->gameObject()->SetActive(false);
}

// Builds the result screen for both outcomes. Win and lose each have their own group, while the
// level, coins, bonus bar and buttons are shared and hang directly under the screen.
void BuildEndGame(Transform* root, UIManager* ui) {
    GameObject* end = Screen(root, "UIEndGame");
    Transform* e = end->transform();
    ui->UIEndGame = end;
    Image* dim = CreateImage(e, "bgUiEndGame", nullptr, Color(0.05f, 0.08f, 0.2f, 0.55f), kCentre, {0, 0}, {0, 0});
    // Stretching replaces the zero size given above, so the dimming covers the whole screen. Being
    // the first child, it stays behind everything else here.
    dim->rectTransform()->Stretch();
    ui->bgUiEndGame = dim;

    CreatePanel(e, "EndPanel", kDeepBlue, kCentre, {0, 0}, {900, 1280});

    GameObject* win = CreateObject("WinUI", e);
    win->GetComponent<RectTransform>()->Stretch();
    Icon(win->transform(), "Crown", "crown", kCentre, {0, 620}, 200);
    Label(win->transform(), "WinTitle", "胜利", 128, kHudGold, kCentre, {0, 480}, {800, 170});
    // Three stars at x = -150, 0 and 150. The middle one is larger, 150 against 120, and 25
    // higher.
    for (int i = -1; i <= 1; ++i)
        Icon(win->transform(), "Star", "star", kCentre, {i * 150.f, 300.f + (i == 0 ? 25.f : 0.f)}, i == 0 ? 150 : 120);
    ui->WinUI = win;

    GameObject* lose = CreateObject("LoseUI", e);
    // Fills the same area as WinUI, with its icon and title at the same spots, so just one of the
    // two groups can be shown at a time.
    lose->GetComponent<RectTransform>()->Stretch();
    Icon(lose->transform(), "Skull", "skull", kCentre, {0, 620}, 200);
    Label(lose->transform(), "LoseTitle", "失败", 128, kLoseRed, kCentre, {0, 480}, {800, 170});
    Label(lose->transform(), "LoseHint", "再试一次", 56, kGrey, kCentre, {0, 320}, {800, 90});
    ui->LoseUI = lose;

    ui->LevelEndGameTxt = Label(e, "LevelEndGameTxt", "关卡1", 72, Color::White(), kCentre, {0, 170}, {800, 110});
    Icon(e, "LevelCoinIcon", "coin", kCentre, {-120, 40}, 100);
    ui->CoinEndGameTxt =
        Label(e, "CoinEndGameTxt", "0", 84, kHudGold, kCentre, {50, 42}, {260, 110}, TextAnchor::MiddleLeft);

    // The bonus bar: zones ×2 ×3 ×4 ×3 ×2 under a sliding selector.
    GameObject* bonusOb = CreateObject("UIBonus", e);
    Place(bonusOb, kCentre, {0, -120}, {640, 90});
    struct Zone {
        float x, width;
        int m;
        Color c;
    };
    const Color c2 = kBlue, c3 = kGreen, c4 = kOrange;
    // Positions are relative to the bar's centre. The zones run from -215.5 - 54.5 = -270 to 270,
    // mirrored round the middle, so moving one edge means changing its neighbour and both of their
    // mirror images.
    const Zone zones[] = {
        {-215.5f, 109, 2, c2}, {-109, 108, 3, c3}, {0, 110, 4, c4}, {109, 108, 3, c3}, {215.5f, 109, 2, c2}};
    for (const Zone& z : zones) {
        Image* img =
            CreateImage(bonusOb->transform(), "Zone", UISprites::Get("bar"), z.c, kCentre, {z.x, 0}, {z.width - 4, 80});
        img->raycastTarget = false;
        Label(img->transform(), "ZoneText", "x" + std::to_string(z.m), 40, Color::White(), kCentre, {0, 2},
              {z.width, 80});
    }
    // Created after the zones so that it slides over them. It starts at -268, at the left end of
    // the bar, and is 120 tall against their 80, so it sticks out above and below.
    Image* selector = CreateImage(bonusOb->transform(), "Select", UISprites::Get("pill"), Color::White(), kCentre,
                                  {-268, 0}, {22, 120});
    selector->raycastTarget = false;
    UIBonus* bonus = bonusOb->AddComponent<UIBonus>();
    bonus->Select = selector->rectTransform();

    // The button's own caption is empty because its face is made up of the children below: coin,
    // amount and multiplier. The last two are handed to UIBonus, which needs to change them.
    Button* watch = CreateButton(e, "WatchAdsBtn", "", kGreen, kCentre, {0, -290}, {560, 140}, "ad");
    Icon(watch->transform(), "CoinIcon", "coin", kCentre, {-30, 4}, 70);
    bonus->coinTxt = Label(watch->transform(), "coinTxt", "0", 54, Color::White(), kCentre, {80, 4}, {160, 100},
                           TextAnchor::MiddleLeft);
    bonus->adXTxt = Label(watch->transform(), "adXTxt", " X2", 44, kHudGold, {1, 0.5f}, {-70, 4}, {120, 100});
    Label(watch->transform(), "WatchCaption", "观看广告", 36, Color::White(), kBottom, {0, -30}, {400, 50});
    bonus->WatchBtn = watch;
    Ref<UIBonus> bonusRef = bonus;
    // Holds a Ref and tests it at each press. A captured raw pointer could not tell that the
    // component had been destroyed.
    watch->onClick.AddListener([bonusRef] {
        if (bonusRef) bonusRef->WatchAdsBtn();
    });

    Button* cont = CreateButton(e, "ContinueBtn", "继续", kOrange, kCentre, {0, -510}, {520, 160});
    cont->onClick.AddListener([] {
        if (GameManager* gm = GameManager::Instance()) gm->ResetBtn();
    });
    // Hidden last, once all children and links are in place. Everything under it is hidden with
    // it.
    end->SetActive(false);
}
}  // namespace

// The menu and in-level screens must come before the panels, which are given UIMenu's transform
// and the pause button. Either would be null if PanelFactory::Build ran earlier.
Hud Build() {
    Hud hud;
    hud.canvas = CreateCanvas("Canvas");
    Transform* root = hud.canvas->transform();
    GameObject* managerOb = GameObject::Create("UIManager");
    UIManager* ui = managerOb->AddComponent<UIManager>();
    hud.uiManager = ui;
    BuildMenu(root, ui, hud);
    BuildInGame(root, ui, hud);
    BuildEndGame(root, ui);
    // Added to the canvas after the three screens, so it lies over them, and not under one of
    // them, so it stays visible whichever screen is active.
    ui->cointTxt = CoinCounter(root);
    PanelFactory::Build(root, ui, ui->UIMenu->transform(), hud.pauseBtn);
    // The HUD waits for a level; the menu shows until then.
    ui->UIInGame->SetActive(false);
    return hud;
}

}  // namespace HudFactory
