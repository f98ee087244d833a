/*
 * Builds the start scene entirely from code. Build prepares icons and render settings, makes the
 * loader object with its pool of tips, sets up the ad services and then creates the title card.
 * The splash component takes its tips and its duration from the loader, and BuildCard hands it the
 * loading bar and the tip text once they exist.
 */
#include "content/SplashScene.h"

#include <cmath>

#include "content/AdsFactory.h"
#include "content/GameIcons.h"
#include "game/flow/CheckAOA.h"
#include "game/flow/GameLoaderStart.h"
#include "game/flow/SplashScreen.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISprites.h"

namespace SplashScene {

namespace {
// The title card: the game's name over a ring of blades, a loading bar and a tip.
void BuildCard(SplashScreen* screen) {
    using namespace UIFactory;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::Bytes(34, 52, 112);

    Canvas* canvas = CreateCanvas("SplashCanvas");
    Transform* c = canvas->transform();
    CreateImage(c, "Glow", UISprites::Get("glow"), Color::Bytes(90, 170, 255, 150), {0.5f, 0.5f}, {0, 240},
                {1400, 1400});
    CreateImage(c, "Ring", UISprites::Get("ring"), Color::Bytes(255, 200, 80), {0.5f, 0.5f}, {0, 240}, {620, 620});
    // Blades round the ring, as the weapons ride round the hand in the game.
    for (int i = 0; i < 8; ++i) {
        // Angles start at the top of the ring and run clockwise, 45 degrees apart. For i = 2 the
        // angle is 90, so the blade sits at (330, 240), right of the ring's centre at (0, 240).
        float a = i * 45.f * Mathf::Deg2Rad;
        Vector2 p{std::sin(a) * 330.f, 240.f + std::cos(a) * 330.f};
        auto* blade = CreateImage(c, "Blade" + std::to_string(i), UISprites::Get("sword"), Color::White(), {0.5f, 0.5f},
                                  p, {150, 150});
        // Negative z turns clockwise, matching the layout, so each blade keeps the same tilt to
        // its own spoke.
        blade->transform()->SetLocalEulerAngles({0, 0, -i * 45.f - 45.f});
    }
    auto* title =
        CreateText(c, "TitleTxt", "旋刃乱斗", 150, Color::Bytes(255, 214, 80), {0.5f, 0.5f}, {0, 250}, {1000, 220});
    title->outlineWidth = 0.2f;
    auto* latin = CreateText(c, "NameTxt", "RINGFALL", 72, Color::White(), {0.5f, 0.5f}, {0, 80}, {900, 110});
    latin->outlineWidth = 0.18f;

    CreatePanel(c, "LoadingFrame", Color::Bytes(18, 28, 70, 230), {0.5f, 0.f}, {0, 420}, {820, 70});
    // Shares the frame's anchor and position but is smaller, which leaves a rim of 15 at each end
    // and 13 above and below.
    auto* bar = CreateImage(c, "LoadingBar", UISprites::Get("bar"), kOrange, {0.5f, 0.f}, {0, 420}, {790, 44});
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0);
    CreateText(c, "LoadingTxt", "加载中…", 44, Color::White(), {0.5f, 0.f}, {0, 510}, {600, 70});
    auto* tip = CreateText(c, "TipTxt", "", 38, Color(1, 1, 1, 0.85f), {0.5f, 0.f}, {0, 300}, {980, 120});
    tip->text = "";

    screen->loadingBar = bar;
    screen->tipTxt = tip;
}
}  // namespace

void Build() {
    GameIcons::Register();
    RenderSettings::Reset();
    GameObject* loader = GameObject::Create("GameLoaderStart");
    auto* start = loader->AddComponent<GameLoaderStart>();
    start->tipPool = {
        "拖动摇杆移动角色，旋转的武器会击倒敌人",
        "两件相同等级的装备可以合并成更高一级",
        "戴上帽子可以提高生命值",
        "每五关会出现强大的首领",
    };
    loader->AddComponent<CheckAOA>();

    AdsFactory::BuildServices();

    GameObject* card = GameObject::Create("SplashScreen");
    auto* screen = card->AddComponent<SplashScreen>();
    // The pool must be filled before this line, so that both components hold the same tips.
    screen->tips = start->tipPool;
    screen->duration = GameLoaderStart::kSplashSeconds;
    BuildCard(screen);
}

}  // namespace SplashScene
