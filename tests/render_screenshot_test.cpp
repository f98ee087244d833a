#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/OrnebayBridge.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/persist/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"
#include "support/OffscreenRenderer.h"
#include "support/SolidMesh.h"
#include "support/TempDir.h"

namespace {

constexpr int kW = OffscreenRenderer::kWidth, kH = OffscreenRenderer::kHeight;

using RenderFixture = OffscreenRenderer;

bool Near(const uint8_t* px, Color want, int tolerance) {
    return std::abs(px[0] - int(want.r * 255)) <= tolerance && std::abs(px[1] - int(want.g * 255)) <= tolerance &&
           std::abs(px[2] - int(want.b * 255)) <= tolerance;
}

TEST_F(RenderFixture, SkyGroundBoxAndChineseLabelLandWhereTheCameraPutsThem) {
    RenderSettings::fog = false;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 2, -8});
    cam->AddComponent<Camera>()->fieldOfView = 60;  // looking along +z, horizon at mid-height
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 20, 0});
    sun->AddComponent<Light>()->shadows = Light::Shadows::None;
    Solid("Ground", MeshBuilder::CreatePlane({400, 400}, 4), Color::Bytes(60, 200, 60), {0, 0, 0});
    Solid("Box", MeshBuilder::CreateBox({2, 2, 2}), Color::Bytes(230, 40, 40), {0, 2, 0});
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Text* label = UIFactory::CreateText(canvas->transform(), "GameModeTxt", "击败敌人", 96, Color::Bytes(255, 230, 0),
                                        {0.5f, 1}, {0, -120}, {600, 140});
    label->outlineWidth = 0;
    engine.RunFrame(1.f / 60.f);

    PixelImage img = ScreenCapture::CaptureScreenshotAsImage();
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);
    // Rows are top-down. Sky above the horizon: blue dominates; near the top it is deeper.
    const uint8_t* sky = img.At(20, 200);
    EXPECT_GT(sky[2], sky[0] + 20) << int(sky[0]) << "," << int(sky[1]) << "," << int(sky[2]);
    const uint8_t* high = img.At(20, 130);
    EXPECT_GT(sky[0] + sky[1], high[0] + high[1]);  // pale at the horizon, deeper above
    // Ground below: green dominates.
    const uint8_t* ground = img.At(20, kH - 20);
    EXPECT_GT(ground[1], ground[0] + 40);
    EXPECT_GT(ground[1], ground[2] + 40);
    // The box sits on the centre line, its middle straight ahead of the camera.
    const uint8_t* box = img.At(kW / 2, kH / 2);
    EXPECT_GT(box[0], box[1] + 80) << int(box[0]) << "," << int(box[1]) << "," << int(box[2]);
    // The label: text-coloured pixels inside its rectangle, none of that colour in the sky beside it.
    Vector3 corners[4];
    label->rectTransform()->GetWorldCorners(corners);
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int sy = kH - 1 - y;  // screen y (bottom-up) of this row
            bool in = x >= corners[0].x && x <= corners[2].x && sy >= corners[0].y && sy <= corners[2].y;
            if (Near(img.At(x, y), Color::Bytes(255, 230, 0), 40)) (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    // Draw calls: sky, one per mesh+material, the UI in one.
    EXPECT_LE(renderer->lastStats().drawCalls, 5);
}

TEST_F(RenderFixture, ManyCopiesOfOneMeshAndMaterialAreOneDraw) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 30, -30});
    cam->transform()->LookAt(Vector3::zero());
    cam->AddComponent<Camera>()->clearFlags = Camera::ClearFlags::SolidColor;
    GameObject::Create("Sun")->AddComponent<Light>()->shadows = Light::Shadows::None;
    auto mesh = MeshBuilder::CreateSphere(0.5f);
    auto mat = std::make_shared<Material>();
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Ball");
        go->transform()->SetPosition({float(i % 20) - 10, 0, float(i / 20) - 5});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->SetSharedMaterial(mat);
    }
    engine.RunFrame(1.f / 60.f);
    ScreenCapture::CaptureScreenshotAsImage();
    EXPECT_EQ(renderer->lastStats().drawCalls, 1);
    EXPECT_EQ(renderer->lastStats().instances, 200);
}

TEST_F(RenderFixture, CameraRendersIntoATextureShownByTheUi) {
    // An item icon: a camera that sees only layer 8 draws a blue ball on magenta into a texture.
    auto icon = std::make_shared<RenderTexture>(64, 64);
    GameObject* iconCam = GameObject::Create("Icon Camera");
    iconCam->transform()->SetPosition({100, 0, -3});
    auto* ic = iconCam->AddComponent<Camera>();
    ic->clearFlags = Camera::ClearFlags::SolidColor;
    ic->backgroundColor = Color::Bytes(255, 0, 255);
    ic->cullingMask = 1u << 8;
    ic->targetTexture = icon;
    ic->SetEnabled(false);  // drawn on demand only
    GameObject* ball =
        Solid("Ball", MeshBuilder::CreateSphere(1.f), Color::Bytes(40, 80, 255), {100, 0, 0})->gameObject();
    ball->SetLayer(8);
    Solid("NotInIcon", MeshBuilder::CreateBox({5, 5, 0.1f}), Color::Bytes(0, 255, 0), {100, 0, -1});
    GameObject::Create("Sun")->AddComponent<Light>()->shadows = Light::Shadows::None;
    ASSERT_TRUE(ic->Render());

    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Image* img = UIFactory::CreateImage(canvas->transform(), "Icon", Sprite::Create(icon), Color::White(), {0.5f, 0.5f},
                                        {0, 0}, {1080, 1920});
    (void)img;
    engine.RunFrame(1.f / 60.f);
    PixelImage shot = ScreenCapture::CaptureScreenshotAsImage();
    const uint8_t* corner = shot.At(3, 3);
    EXPECT_TRUE(Near(corner, Color::Bytes(255, 0, 255), 8))
        << int(corner[0]) << "," << int(corner[1]) << "," << int(corner[2]);
    const uint8_t* mid = shot.At(kW / 2, kH / 2);
    EXPECT_GT(mid[2], mid[0] + 60) << int(mid[0]) << "," << int(mid[1]) << "," << int(mid[2]);
    EXPECT_LT(mid[1], 200);  // the green board is on another layer
}

TEST_F(RenderFixture, WorldBarsReadTheSameFromEitherSide) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* c = cam->AddComponent<Camera>();
    c->clearFlags = Camera::ClearFlags::SolidColor;
    c->backgroundColor = Color::Black();
    GameObject* bar = GameObject::Create("UIHealth");
    bar->AddComponent<RectTransform>()->SetSizeDelta({200, 50});
    bar->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    bar->transform()->SetPosition({0, 0, 5});
    bar->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    Image* fill = UIFactory::CreateImage(bar->transform(), "healthImg", nullptr, Color::Bytes(255, 0, 0), {0.5f, 0.5f},
                                         {0, 0}, {200, 50});
    fill->type = Image::Type::Filled;
    fill->SetFillAmount(0.5f);  // fills from the left
    for (bool turned : {false, true}) {
        if (turned) bar->transform()->LookAt(cam->transform()->position());  // as the bars do
        engine.RunFrame(1.f / 60.f);
        PixelImage shot = ScreenCapture::CaptureScreenshotAsImage();
        // The bar spans about +-1 unit at 5 units: left and right quarters of it on screen.
        Vector3 left = c->WorldToScreenPoint({-0.5f, 0, 5}), right = c->WorldToScreenPoint({0.5f, 0, 5});
        const uint8_t* l = shot.At(int(left.x), kH - 1 - int(left.y));
        const uint8_t* r = shot.At(int(right.x), kH - 1 - int(right.y));
        EXPECT_GT(l[0], 200) << "turned " << turned;
        EXPECT_LT(r[0], 50) << "turned " << turned;
    }
}

// Headless, the game makes its surface on a helper thread while the main thread builds the
// first scene; the main thread then draws with it.
TEST(RenderWindow, AWindowMadeOnAHelperThreadDrawsOnTheMainThread) {
    Engine engine;
    Window window;
    WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.headless = true;
    std::string error;
    ASSERT_TRUE(window.StartVideo(o, &error)) << error;
    bool created = false;
    std::thread([&] {
        created = window.Create(o, &error);
        Window::EndHelperThread();
    }).join();
    ASSERT_TRUE(created) << error;
    window.Adopt(o);
    EXPECT_EQ(Screen::width(), kW);
    EXPECT_EQ(Screen::height(), kH);
    ASSERT_TRUE(engine.GetOrCreateSystem<Renderer>().Init(&error)) << error;
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = Color::Bytes(20, 200, 90);
    engine.RunFrame(1.f / 60.f);
    PixelImage shot = ScreenCapture::CaptureScreenshotAsImage();
    ASSERT_EQ(shot.width, kW);
    const uint8_t* px = shot.At(kW / 2, kH / 2);
    EXPECT_TRUE(Near(px, Color::Bytes(20, 200, 90), 4)) << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
    engine.Shutdown();
}

TEST(RenderBinary, ScreenshotHasTheRequestedSize) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("ringfall_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path png = dir / "shot.png";
    std::string cmd = std::string(RINGFALL_BINARY) + " --headless --scene rendertest --size 300x500 --quit-after 0.05" +
                      " --data-dir " + (dir / "data").string() + " --screenshot " + png.string() + " > " +
                      (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(png, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto shot = Texture2D::FromEncodedImage(bytes);
    ASSERT_NE(shot, nullptr) << "not a picture: " << png;
    EXPECT_EQ(shot->width(), 300);
    EXPECT_EQ(shot->height(), 500);
    fs::remove_all(dir);
}

TEST(RenderBinary, StartupAndScriptErrorsExitWithTheirCodes) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("ringfall_err_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string base = std::string(RINGFALL_BINARY) + " --headless --scene rendertest --quit-after 1 --data-dir " +
                       (dir / "data").string();
    std::string out = (dir / "out.txt").string();
    auto run = [&](const std::string& pre, const std::string& extra) {
        int rc = std::system((pre + base + extra + " > " + out + " 2>&1").c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    auto output = [&] {
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // A driver that offers less than GL 3.3 (Mesa told to pretend so): one error, exit 1.
    EXPECT_EQ(run("MESA_GL_VERSION_OVERRIDE=3.0 MESA_GLSL_VERSION_OVERRIDE=130 ", ""), 1);
    EXPECT_NE(output().find("An OpenGL 3.3 core context was asked for; the driver offered OpenGL 3.0"),
              std::string::npos)
        << output();

    EXPECT_EQ(run("RINGFALL_FONT=/nonexistent/font.ttf ", ""), 1);
    EXPECT_NE(output().find("fonts-wqy-microhei"), std::string::npos) << output();

    std::ofstream(dir / "bad.txt") << "wait 0.01\n\ntap NoSuchBtn\n";
    EXPECT_EQ(run("", " --script " + (dir / "bad.txt").string()), 2);
    EXPECT_NE(output().find("bad.txt:3: no active object named 'NoSuchBtn'"), std::string::npos) << output();

    std::ofstream(dir / "bad2.txt") << "wait 1\nfly away\n";
    EXPECT_EQ(run("", " --script " + (dir / "bad2.txt").string()), 2);
    EXPECT_NE(output().find("bad2.txt:2: unknown command 'fly'"), std::string::npos) << output();
    fs::remove_all(dir);
}

}  // namespace

// The share button's screenshot: the whole screen as an RGB PNG named "shared img.png" in the
// cache folder; sharing again replaces it with the later picture.
TEST_F(RenderFixture, SharingTwiceLeavesOneFileWithTheLaterScreenshot) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(Paths::Init(dir.path() / "data", dir.path() / "cache", &error)) << error;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    auto* bridge = GameObject::Create("Services")->AddComponent<OrnebayBridge>();
    const auto file = dir.path() / "cache" / OrnebayBridge::kShareFileName;
    for (Color c : {Color(1, 0, 0, 1), Color(0, 0, 1, 1)}) {
        cam->backgroundColor = c;
        bridge->ShareGame();
        for (int i = 0; i < 2; ++i) engine.RunFrame(1.f / 60.f);
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto picture = Texture2D::FromEncodedImage(bytes);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), kW);
        const Color got = picture->GetPixel(kW / 2, kH / 2);
        EXPECT_NEAR(got.r, c.r, 0.02f);
        EXPECT_NEAR(got.b, c.b, 0.02f);
    }
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "cache"))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

namespace {

// Ground that takes shadows but throws none, under a soft-shadowing sun, and one box: with the
// box off to the side no shadow can reach the view, so the frame must look as with shadows off
// and draw no shadow map; with the box in view its shadow must show and the map is drawn.
TEST_F(RenderFixture, ShadowsCostNothingWhenNoCasterCanShadeTheView) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 12, -10});
    cam->transform()->LookAt(Vector3::zero());
    cam->AddComponent<Camera>()->clearFlags = Camera::ClearFlags::SolidColor;
    GameObject* sunGo = GameObject::Create("Sun");
    sunGo->transform()->SetEulerAngles({50, 35, 0});
    Light* sun = sunGo->AddComponent<Light>();
    Solid("Ground", MeshBuilder::CreatePlane({30, 30}, 4), Color::Bytes(124, 204, 92), {0, 0, 0})->castShadows = false;
    GameObject* box =
        Solid("Box", MeshBuilder::CreateBox({2, 2, 2}), Color::Bytes(230, 70, 70), {200, 1, 0})->gameObject();

    auto frame = [&](Light::Shadows shadows) {
        sun->shadows = shadows;
        engine.RunFrame(1.f / 60.f);
        return ScreenCapture::CaptureScreenshotAsImage();
    };
    const PixelImage unshadowed = frame(Light::Shadows::None);
    const PixelImage farBox = frame(Light::Shadows::Soft);
    EXPECT_EQ(renderer->lastStats().shadowInstances, 0);
    EXPECT_EQ(farBox.rgba, unshadowed.rgba);

    box->transform()->SetPosition({0, 1, 0});
    const PixelImage nearNoShadow = frame(Light::Shadows::None);
    const PixelImage nearBox = frame(Light::Shadows::Soft);
    EXPECT_GT(renderer->lastStats().shadowInstances, 0);
    EXPECT_NE(nearBox.rgba, nearNoShadow.rgba);
}

// A bead a few shadow-map texels across is left out of the map, while a body beside it casts;
// how small is small follows the map's texels, so from close up, where the map covers little
// ground, the same bead casts again. A bead alone in a wide view leaves no map to draw at all.
TEST_F(RenderFixture, CastersAFewTexelsAcrossAreLeftOutOfTheShadowMap) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    GameObject* sunGo = GameObject::Create("Sun");
    sunGo->transform()->SetEulerAngles({50, 35, 0});
    sunGo->AddComponent<Light>()->shadows = Light::Shadows::Soft;
    Solid("Ground", MeshBuilder::CreatePlane({30, 30}, 4), Color::Bytes(124, 204, 92), {0, 0, 0})->castShadows = false;
    Solid("Bead", MeshBuilder().Sphere(0.04f, 8, 5).Build(), Color::Bytes(40, 36, 60), {0, 0.5f, 0});
    GameObject* box =
        Solid("Box", MeshBuilder::CreateBox({1, 1, 1}), Color::Bytes(230, 70, 70), {2, 0.5f, 0})->gameObject();

    struct Case {
        const char* name;
        Vector3 eye;
        bool box;
        int casters;
    };
    const Case cases[] = {
        {"wide view, bead and box", {0, 20, -16}, true, 1},
        {"wide view, bead alone", {0, 20, -16}, false, 0},
        {"close up, bead alone", {0, 1.2f, -1.2f}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camGo->transform()->SetPosition(c.eye);
        camGo->transform()->LookAt(Vector3{0, 0.3f, 0});
        box->SetActive(c.box);
        engine.RunFrame(1.f / 60.f);
        ScreenCapture::CaptureScreenshotAsImage();
        EXPECT_EQ(renderer->lastStats().shadowInstances, c.casters);
    }
}

}  // namespace
