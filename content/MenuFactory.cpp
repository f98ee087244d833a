#include "content/MenuFactory.h"

#include <string>

#include "content/HudFactory.h"
#include "content/Palette.h"
#include "game/flow/UIManager.h"
#include "game/ui/CountCoin.h"
#include "game/ui/UIMenu.h"
#include "game/ui/showFPS.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISprites.h"

namespace MenuFactory {
namespace {

using namespace Palette;
using namespace UIFactory;

constexpr float kStripY = -520;   // under the level label
constexpr float kPitch = 180;     // between the centres of two levels
constexpr float kDiscSize = 124;  // a level of the run
constexpr float kBossSize = 164;  // the fifth, the boss level
constexpr Color kBossFill = Color::Bytes(120, 46, 96);

constexpr int kFpsSortingOrder = 1000;  // above every canvas of the game

bool fpsShown = false;

// The level's number, under its disc.
Text* Number(Transform* parent, float iconSize) {
    Text* t = CreateText(parent, "LevelTxt", "", 38, Color::White(), kCentre, {0, -iconSize * 0.5f - 52}, {160, 50});
    t->raycastTarget = false;
    t->outlineWidth = 0.22f;
    return t;
}

void BuildStrip(const HudFactory::Hud& hud) {
    UIMenu* menu = hud.uiMenu;
    UIManager* ui = hud.uiManager;
    if (!menu || !ui || !ui->UIMenu) return;
    Transform* screen = ui->UIMenu->transform();
    menu->nonPlay = UISprites::Get("lock");
    menu->Clear = UISprites::Get("check");
    menu->Reach = UISprites::Get("star");

    GameObject* strip = CreateObject("LevelStrip", screen);
    Place(strip, kTop, {0, kStripY}, {5 * kPitch, kBossSize});
    Transform* s = strip->transform();
    // The road through the run and a disc for each level, behind the levels' pictures; the boss
    // level's disc is bigger and rimmed in red, so it reads as the boss level whatever it shows.
    CreateImage(s, "Road", UISprites::Get("bar"), kDeepBlue.WithAlpha(0.85f), kCentre, {0, 0}, {4 * kPitch, 34})
        ->raycastTarget = false;
    auto x = [](int i) { return (static_cast<float>(i) - 2.f) * kPitch + (i == 4 ? 14.f : 0.f); };
    for (int i = 0; i < 5; ++i) {
        const bool boss = i == 4;
        const float size = boss ? kBossSize : kDiscSize;
        CreateImage(s, "Rim", UISprites::Get("circle"), boss ? kIconRed : Color::White(), kCentre, {x(i), 0},
                    {size + 14, size + 14})
            ->raycastTarget = false;
        CreateImage(s, "Disc", UISprites::Get("circle"), boss ? kBossFill : kDeepBlue, kCentre, {x(i), 0}, {size, size})
            ->raycastTarget = false;
    }

    GameObject* content = CreateObject("MenuContent", s);
    content->GetComponent<RectTransform>()->Stretch();
    menu->MenuContent = content->transform();
    for (int i = 0; i < 5; ++i) {
        const bool boss = i == 4;
        const float size = (boss ? kBossSize : kDiscSize) * 0.66f;
        Image* icon =
            CreateImage(content->transform(), boss ? "BossLevel" : "Level" + std::to_string(i),
                        UISprites::Get(boss ? "skull" : "lock"), Color::White(), kCentre, {x(i), 2}, {size, size});
        icon->raycastTarget = false;
        if (!boss) Number(icon->transform(), size);
    }
}

// On a canvas of its own above the game's, so that no screen or panel covers it.
void BuildFps() {
    Canvas* canvas = CreateCanvas("FpsCanvas", kFpsSortingOrder);
    GameObject* ob = CreateObject("FpsDisplay", canvas->transform());
    // A thin strip above the corner buttons, on a dark pill so it reads over the sky and the sand.
    Place(ob, {0, 1}, {110, -24}, {180, 40});
    CreateImage(ob->transform(), "FpsBack", UISprites::Get("pill"), Color(0, 0, 0, 0.35f), kCentre, {0, 0}, {180, 40})
        ->raycastTarget = false;
    Text* number = CreateText(ob->transform(), "FpsTxt", "", 32, Color::White(), {0, 0.5f}, {52, 0}, {76, 40},
                              TextAnchor::MiddleRight);
    Text* caption = CreateText(ob->transform(), "FpsCaption", "FPS", 26, kIconGoldLight, {0, 0.5f}, {130, -1}, {60, 40},
                               TextAnchor::MiddleLeft);
    for (Text* t : {number, caption}) {
        t->raycastTarget = false;
        t->outlineWidth = 0.2f;
    }
    ob->AddComponent<showFPS>()->fpsText = number;
}

}  // namespace

void SetFpsShown(bool shown) { fpsShown = shown; }
bool FpsShown() { return fpsShown; }

void Build(const HudFactory::Hud& hud) {
    BuildStrip(hud);
    GameObject::Create("CountCoin")->AddComponent<CountCoin>();
    if (fpsShown) BuildFps();
}

}  // namespace MenuFactory
