#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "content/WeaponFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIFactory.h"
#include "platform/window/Window.h"

namespace {

constexpr int kW = 200, kH = 200;
constexpr Color kBackdrop = Color::Bytes(255, 0, 255);

bool IsBackdrop(const uint8_t* px) { return px[0] > 235 && px[1] < 20 && px[2] > 235; }

// A headless kW x kH surface with the renderer started on it, in the default look.
bool OpenScreen(Engine& engine, Window& window) {
    WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.headless = true;
    std::string error;
    if (!window.Open(o, &error) || !engine.GetOrCreateSystem<Renderer>().Init(&error)) {
        ADD_FAILURE() << error;
        return false;
    }
    RenderSettings::Reset();
    return true;
}

TEST(WeaponIcons, WithoutARendererThereIsNoIcon) {
    Engine engine;
    EXPECT_EQ(WeaponFactory::ItemIcon(ItemType::Weapon, 3), nullptr);
    EXPECT_EQ(WeaponFactory::ItemIcon(ItemType::Hat, 20), nullptr);
}

// Icons drawn one after another in a frame each show their own item alone, on a clear
// background, filling the picture.
TEST(WeaponIcons, EachIconShowsItsOwnItemAloneOnAClearBackground) {
    Engine engine;
    Window window;
    ASSERT_TRUE(OpenScreen(engine, window));

    // The big staff first: a leftover of it would show in the cap's picture.
    auto staff = WeaponFactory::ItemIcon(ItemType::Weapon, 23);
    auto cap = WeaponFactory::ItemIcon(ItemType::Hat, 0);
    ASSERT_TRUE(staff && cap);
    EXPECT_EQ(cap->texture->width(), WeaponFactory::kIconSize);
    EXPECT_EQ(WeaponFactory::ItemIcon(ItemType::Hat, 0), cap);  // kept, not drawn again

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = kBackdrop;
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Image* shown =
        UIFactory::CreateImage(canvas->transform(), "Icon", cap, Color::White(), {0.5f, 0.5f}, {0, 0}, {1920, 1920});
    for (const auto& sprite : {cap, staff}) {
        shown->sprite = sprite;
        engine.RunFrame(1.f / 60.f);
        PixelImage shot = ScreenCapture::CaptureScreenshotAsImage();
        // The corners are see-through; the item fills the middle of the picture.
        EXPECT_TRUE(IsBackdrop(shot.At(2, 2)));
        EXPECT_TRUE(IsBackdrop(shot.At(kW - 3, kH - 3)));
        int item = 0, reddish = 0, straw = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint8_t* px = shot.At(x, y);
                if (IsBackdrop(px)) continue;
                ++item;
                reddish += px[0] > 180 && px[1] < 110 && px[2] < 110;
                straw += px[0] > 150 && px[1] > 130 && px[2] + 25 < px[1];  // the staff's pale shaft
            }
        EXPECT_GT(item, kW * kH / 20);
        if (sprite == cap) {
            EXPECT_GT(reddish, item / 4);  // a red cap, nothing else
            EXPECT_LT(straw, item / 100);
        } else {
            EXPECT_LT(reddish, item / 20);
            EXPECT_GT(straw, item / 10);
        }
    }
    engine.Shutdown();
}

// The cap's icon shown on a full screen over the backdrop, once the world looks as `change`
// makes it after the icon was asked for (in the default look, with no sun).
PixelImage CapShownAfter(const std::function<void()>& change) {
    Engine engine;
    Window window;
    EXPECT_TRUE(OpenScreen(engine, window));
    auto cap = WeaponFactory::ItemIcon(ItemType::Hat, 0);
    change();
    GameObject* camGo = GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = kBackdrop;
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    UIFactory::CreateImage(canvas->transform(), "Icon", cap, Color::White(), {0.5f, 0.5f}, {0, 0}, {1920, 1920});
    engine.RunFrame(1.f / 60.f);
    PixelImage shot = ScreenCapture::CaptureScreenshotAsImage();
    engine.Shutdown();
    RenderSettings::Reset();
    return shot;
}

// An icon is painted when first shown, which may be after a level has set its sky and sun: the
// picture is the one it would have been when asked for, and the world keeps its new look.
TEST(WeaponIcons, AnIconShownLaterLooksAsWhenItWasAskedFor) {
    const PixelImage asAsked = CapShownAfter([] {});
    const PixelImage later = CapShownAfter([] {
        RenderSettings::ambientSkyColor = Color::Bytes(20, 0, 60);
        RenderSettings::ambientGroundColor = Color::Bytes(0, 60, 0);
        GameObject* go = GameObject::Create("Sun");
        go->transform()->SetEulerAngles({10, 200, 0});
        go->AddComponent<Light>()->color = Color::Bytes(40, 255, 40);
    });
    ASSERT_EQ(asAsked.rgba.size(), later.rgba.size());
    EXPECT_TRUE(asAsked.rgba == later.rgba);
}

// The world's look after a late icon's painting is the world's, not the icon's.
TEST(WeaponIcons, PaintingALateIconLeavesTheWorldsLookAlone) {
    const Color dusk = Color::Bytes(20, 0, 60);
    Engine engine;
    Window window;
    ASSERT_TRUE(OpenScreen(engine, window));
    auto cap = WeaponFactory::ItemIcon(ItemType::Hat, 0);
    RenderSettings::ambientSkyColor = dusk;
    Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    UIFactory::CreateImage(canvas->transform(), "Icon", cap, Color::White(), {0.5f, 0.5f}, {0, 0}, {400, 400});
    engine.RunFrame(1.f / 60.f);
    ScreenCapture::CaptureScreenshotAsImage();
    EXPECT_EQ(RenderSettings::ambientSkyColor, dusk);
    EXPECT_EQ(Light::main(), sun);
    engine.Shutdown();
    RenderSettings::Reset();
}

}  // namespace
