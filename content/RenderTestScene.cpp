/*
 * Fills the running scene with fixed, hand-placed content for checking the renderer and the UI by
 * eye. Build goes from camera and light through island, props, characters and effects to the HUD
 * and a world-space health bar; BuildGallery needs only a camera and a canvas, on which it lays
 * out the pictures and the button styles. Prop makes each mesh object, and Character combines
 * several of them under one root. Both entry points register the icons and reset the render
 * settings before they create anything, and neither removes what an earlier call built.
 */
#include "content/RenderTestScene.h"

#include <cmath>

#include "content/GameIcons.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISprites.h"

namespace {

// Position and angles are local to `parent`; without one they are scene coordinates. The material
// is shared, not copied, so changing it later changes every prop that was given the same one.
GameObject* Prop(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vector3 pos,
                 Vector3 euler = {}, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles(euler);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(mat));
    return go;
}

// A chubby character of a dozen parts: body, head, eyes, limbs, a hat.
GameObject* Character(const std::string& name, Color body, Vector3 pos, float yaw, std::shared_ptr<Material> mat) {
    // The part meshes are static: the first character builds them and later ones reuse them, so a
    // change to a mesh would show on all characters. Only materials and placement differ between
    // characters.
    static auto torso = MeshBuilder().RoundedBox({0.9f, 1.0f, 0.7f}, 0.32f, 3).Build();
    static auto head = MeshBuilder().Sphere(0.42f, 16, 10).Build();
    static auto limb = MeshBuilder().Capsule(0.15f, 0.62f, 10, 3).Build();
    static auto eye = MeshBuilder().Sphere(0.07f, 8, 5).Build();
    // The brim is lowered by 0.15, half the crown's height of 0.3, so that it sits at the crown's
    // lower edge.
    static auto hat =
        MeshBuilder().Cylinder(0.26f, 0.3f, 14).SetTransform({0, -0.15f, 0}).Cylinder(0.42f, 0.05f, 16).Build();
    GameObject* root = GameObject::Create(name);
    root->transform()->SetPosition(pos);
    root->transform()->SetEulerAngles({0, yaw, 0});
    // Copies the material before colouring it, because `mat` is the one the scenery uses too;
    // setting the colour on it directly would tint the whole island.
    auto tinted = [&](Color c) {
        auto m = std::make_shared<Material>(*mat);
        m->SetColor(c);
        return m;
    };
    auto bodyMat = tinted(body);
    auto skin = tinted(Color::Bytes(255, 214, 170));
    auto dark = tinted(Color::Bytes(40, 36, 60));
    // Part positions are measured from the root, so moving, turning or scaling the root carries
    // the whole figure, as the boss does with its scale.
    Prop("Body", torso, bodyMat, {0, 0.95f, 0}, {}, root->transform());
    Prop("Head", head, skin, {0, 1.78f, 0}, {}, root->transform());
    Prop("EyeL", eye, dark, {-0.15f, 1.84f, 0.37f}, {}, root->transform());
    Prop("EyeR", eye, dark, {0.15f, 1.84f, 0.37f}, {}, root->transform());
    Prop("ArmL", limb, bodyMat, {-0.58f, 0.98f, 0}, {0, 0, -20}, root->transform());
    Prop("ArmR", limb, bodyMat, {0.58f, 0.98f, 0}, {0, 0, 20}, root->transform());
    Prop("LegL", limb, dark, {-0.22f, 0.3f, 0}, {}, root->transform());
    Prop("LegR", limb, dark, {0.22f, 0.3f, 0}, {}, root->transform());
    Prop("Hat", hat, tinted(Color::Bytes(250, 200, 60)), {0, 2.25f, 0}, {-8, 0, 6}, root->transform());
    return root;
}

}  // namespace

void RenderTestScene::Build() {
    GameIcons::Register();
    // Clears settings left by a scene shown earlier, so that the picture depends only on what is
    // built here.
    RenderSettings::Reset();

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 10.5f, -15.f});
    // LookAt works from the current position, so the position is set first. The target lies 10
    // lower and 17.5 further along z, which tilts the view down by about 30 degrees.
    camGo->transform()->LookAt(Vector3{0, 0.5f, 2.5f});
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 50;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 35, 0});
    sun->AddComponent<Light>();

    auto lit = std::make_shared<Material>(ShaderKind::Lit);
    // Water all round, lighter where it meets the island.
    auto water = std::make_shared<Material>(ShaderKind::Water, Color::Bytes(40, 190, 205));
    // The Color serves as four plain numbers here. 11.2 is the sand's radius at the waterline: the
    // sand spans y -1.0 to 0.2 and narrows from 11.8 to 11, so at the water's y of -0.15 it is
    // about 11.23. Moving the water or reshaping the sand means changing this value as well.
    water->SetVectorArray("_Shore", {Color(0, 0, 11.2f, 0)});
    Prop("Water", MeshBuilder().Plane({160, 160}, 80, 80).Build(), water, {0, -0.15f, 0});
    // Island: sand rim under a grass top.
    auto sand = MeshBuilder().SetColor(Color::Bytes(246, 222, 160)).Frustum(11.8f, 11.f, 1.2f, 40).Build(true);
    Prop("Sand", sand, lit, {0, -0.4f, 0});
    auto grass = MeshBuilder().SetColor(Color::Bytes(124, 204, 92)).Frustum(10.6f, 10.3f, 0.4f, 40).Build(true);
    // The grass is 0.4 high and centred at 0.2, so its top is at y 0.4, the ground for everything
    // on the island. A prop centred on its own origin needs half its height added: the 1.3 crate
    // stands at 0.4 + 0.65 = 1.05, the 1.6 red box at 0.4 + 0.8 = 1.2.
    Prop("Grass", grass, lit, {0, 0.2f, 0});

    // Props.
    auto crate =
        MeshBuilder().SetColor(Color::Bytes(214, 150, 80)).RoundedBox({1.3f, 1.3f, 1.3f}, 0.12f, 1).Build(true);
    Prop("Crate", crate, lit, {3.2f, 1.05f, 1.5f}, {0, 20, 0});
    // A crate faded the way the occlusion fading does it: its own material, alpha-blended.
    GameObject* faded = Prop("Crate2", crate, lit, {-3.6f, 1.05f, 3.5f}, {0, -15, 0});
    // Both crates were given `lit`, so the changes below must go to this renderer's own material;
    // made on `lit` they would turn the other props see-through too.
    Material* fm = faded->GetComponent<MeshRenderer>()->material();
    fm->SetOverrideTag("RenderType", "Transparent");
    fm->SetInt("_SrcBlend", 5);
    fm->SetInt("_DstBlend", 10);
    // Depth writing goes off along with the blending, or the faint crate would still hide things
    // behind it that are drawn later.
    fm->SetInt("_ZWrite", 0);
    fm->SetRenderQueue(3000);
    fm->SetColor(fm->color().WithAlpha(0.35f));
    // A colour or transform set on the builder applies to the shapes added after it. The trunk,
    // 1.6 high, is raised by 0.8 so that its foot is at the mesh's origin, and the tree can be
    // placed directly at ground height 0.4.
    auto tree = MeshBuilder()
                    .SetColor(Color::Bytes(150, 100, 60))
                    .SetTransform({0, 0.8f, 0})
                    .Cylinder(0.22f, 1.6f, 8)
                    .SetColor(Color::Bytes(70, 170, 80))
                    .SetTransform({0, 1.6f, 0})
                    .Cone(1.2f, 1.6f, 8)
                    .SetTransform({0, 2.5f, 0})
                    .Cone(0.9f, 1.3f, 8)
                    .Build(true);
    Prop("Tree", tree, lit, {-6.5f, 0.4f, -1.f});
    Prop("Tree2", tree, lit, {6.8f, 0.4f, 4.5f}, {0, 40, 0});
    auto rock = MeshBuilder().SetColor(Color::Bytes(160, 165, 178)).Sphere(0.8f, 7, 5).Build(true);
    Prop("Rock", rock, lit, {7.5f, 0.3f, -3.5f}, {10, 20, 0});
    auto pumpkin = MeshBuilder()
                       .SetColor(Color::Bytes(250, 140, 40))
                       .Torus(0.35f, 0.35f, 10, 8)
                       .SetColor(Color::Bytes(90, 140, 50))
                       .SetTransform({0, 0.35f, 0})
                       .Cylinder(0.07f, 0.3f, 6)
                       .Build(true);
    Prop("Pumpkin", pumpkin, lit, {-2.5f, 0.7f, -3.f});
    // The red box of the screenshot check.
    auto box = MeshBuilder().SetColor(Color::Bytes(235, 64, 64)).Box({1.6f, 1.6f, 1.6f}).Build();
    Prop("RedBox", box, lit, {0, 1.2f, 3.0f}, {0, 30, 0});

    // The player (blue) with a ring of weapons, and two enemies.
    GameObject* player = Character("Player", Color::Bytes(60, 140, 255), {0, 0.4f, -2.f}, 20, lit);
    auto weapon = MeshBuilder()
                      .SetColor(Color::Bytes(210, 220, 235))
                      .Box({0.18f, 0.9f, 0.08f})
                      .SetColor(Color::Bytes(250, 190, 50))
                      .SetTransform({0, -0.5f, 0})
                      .Box({0.5f, 0.1f, 0.14f})
                      .Build(true);
    for (int i = 0; i < 4; ++i) {
        // Places the weapons a quarter turn apart at radius 2.2, with the yaw stepping by the same
        // 90 degrees so that each turns with its place on the ring. For i = 1 the angle is 90
        // degrees, giving (0, 1.3, 2.2) and yaw -90. These are offsets from the player, whose own
        // yaw of 20 turns the whole ring.
        float a = i * 90.f * Mathf::Deg2Rad;
        Prop("Weapon" + std::to_string(i), weapon, lit, {std::cos(a) * 2.2f, 1.3f, std::sin(a) * 2.2f},
             {90, -i * 90.f, 0}, player->transform());
    }
    auto chain = player->AddComponent<LineRenderer>();
    // These points are scene coordinates, unlike the weapons' offsets: their z of -2 is the
    // player's own. Moving the player means moving them too.
    chain->SetPositions({{0.7f, 1.3f, -2.f}, {2.2f, 1.7f, -2.f}});
    chain->startColor = chain->endColor = Color::Bytes(120, 120, 140);
    chain->startWidth = chain->endWidth = 0.06f;
    Character("Enemy", Color::Bytes(230, 70, 70), {-3.f, 0.4f, 1.0f}, 140, lit);
    Character("Enemy2", Color::Bytes(160, 80, 220), {3.6f, 0.4f, -1.f}, -120, lit);
    // A boss: big and dark, with a glowing core.
    GameObject* boss = Character("Boss", Color::Bytes(60, 50, 80), {4.6f, 0.4f, 5.2f}, -150, lit);
    boss->transform()->SetLocalScale({1.7f, 1.7f, 1.7f});
    auto glow = std::make_shared<Material>(ShaderKind::Lit, Color::Bytes(255, 90, 40));
    glow->SetColor("_EmissionColor", Color::Bytes(255, 120, 40, 200));
    // As a child of the boss the core takes on its scale of 1.7: local height 1.0 ends up at 0.4 +
    // 1.7 = 2.1. At local z 0.4 it stands out from the torso, whose front is at 0.35.
    Prop("Core", MeshBuilder().Sphere(0.22f, 10, 6).Build(), glow, {0, 1.0f, 0.4f}, {}, boss->transform());

    // A splash and a floating number.
    GameObject* fx = GameObject::Create("FxMauToe");
    fx->transform()->SetPosition({-3.f, 1.6f, 1.0f});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->duration = 1.f;
    ps->bursts = {{0.f, 24}};
    ps->startColorA = Color::Bytes(255, 90, 80);
    ps->startColorB = Color::Bytes(255, 200, 90);
    ps->startSpeed = {2.f, 5.f};
    ps->gravityModifier = 0.6f;
    ps->shape = ParticleSystem::Shape::Hemisphere;
    ps->Play();
    // Runs the splash 8 x 0.03 = 0.24 seconds ahead, so the burst has already spread in the first
    // frame and a screenshot taken at once shows it.
    for (int i = 0; i < 8; ++i) ps->Simulate(0.03f);
    GameObject* dmg = GameObject::Create("DamageTxt");
    dmg->transform()->SetPosition({-2.2f, 3.9f, 1.0f});
    dmg->transform()->SetLocalScale({2, 2, 2});
    auto* tm = dmg->AddComponent<TextMesh>();
    tm->text = "-25";
    tm->color = Color::White();

    // HUD.
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    using namespace UIFactory;
    // The first pair is the anchor as a fraction of the parent, the second the offset from it, the
    // third the size. Anchor (0.5, 1) with (0, -150) is therefore 150 below the middle of the top
    // edge. Backgrounds are created before the texts and icons that lie on them.
    CreatePanel(c, "TopBar", Color(1, 1, 1, 0.92f), {0.5f, 1}, {0, -150}, {760, 150});
    CreateText(c, "LevelInGameTxt", "关卡 7", 64, Color::White(), {0.5f, 1}, {0, -60}, {600, 90});
    auto* title =
        CreateText(c, "GameModeTxt", "击败敌人", 84, Color::Bytes(255, 196, 60), {0.5f, 1}, {40, -150}, {560, 110});
    title->outlineWidth = 0.22f;
    CreateImage(c, "IconGameMode", UISprites::Get("sword"), Color::White(), {0.5f, 1}, {-210, -150}, {96, 96});
    CreateIconButton(c, "PauseBtn", "pause", kBlue, {0, 1}, {100, -100}, 130);
    CreatePanel(c, "CoinBox", kDeepBlue, {1, 1}, {-170, -100}, {290, 100});
    CreateImage(c, "CoinIcon", UISprites::Get("coin"), Color::White(), {1, 1}, {-275, -100}, {90, 90});
    CreateText(c, "cointTxt", "1250", 56, Color::White(), {1, 1}, {-125, -96}, {200, 90}, TextAnchor::MiddleLeft);
    auto* boost = CreateButton(c, "BoostBtn", "加速", kOrange, {1, 0.5f}, {-150, 120}, {240, 120}, "bolt");
    // The mark and the badge are children of the button, so their anchors refer to its corners and
    // they follow it when it moves.
    CreateImage(boost->transform(), "AdMark", UISprites::Get("ad"), Color::White(), {1, 1}, {-10, -10}, {64, 64});
    CreateImage(boost->transform(), "Notificaton", UISprites::Get("badge"), Color::White(), {0, 1}, {10, -10},
                {56, 56});
    auto* hp = CreateImage(c, "UIHPBoss", UISprites::Get("bar_frame"), Color::White(), {0.5f, 1}, {0, -270}, {700, 56});
    auto* fill = CreateImage(hp->transform(), "Fill", UISprites::Get("bar"), kRed, {0.5f, 0.5f}, {0, 0}, {680, 40});
    // The fill amount matters only for a Filled image, so the type is set as well. At 0.65 the 680
    // wide fill shows 442; the frame is 700 wide, which leaves a margin of 10 at each end.
    fill->type = Image::Type::Filled;
    fill->SetFillAmount(0.65f);
    CreateJoystick(c, "Joystick", {0, -250});
    CreateText(c, "Hint", "拖动摇杆移动", 40, Color(1, 1, 1, 0.9f), {0.5f, 0}, {0, 120}, {600, 60});

    // A world-space health bar over the enemy.
    GameObject* bar = GameObject::Create("UIHealth");
    bar->AddComponent<RectTransform>();
    auto* wc = bar->AddComponent<Canvas>();
    wc->renderMode = Canvas::RenderMode::WorldSpace;
    bar->transform()->SetPosition({-3.f, 2.85f, 1.0f});
    // The bar is sized in UI units and scaled down to the scene: 170 x 0.012 is about 2 units wide
    // and 34 x 0.012 about 0.4 high. It hangs above the enemy at the same x and z, so the two
    // positions must be changed together.
    bar->transform()->SetLocalScale({0.012f, 0.012f, 0.012f});
    bar->transform()->LookAt(camGo->transform()->position());  // as the health bars do
    bar->GetComponent<RectTransform>()->SetSizeDelta({170, 34});
    auto* frame = CreateImage(bar->transform(), "Frame", UISprites::Get("bar_frame"), Color::White(), {0.5f, 0.5f},
                              {0, 0}, {170, 34});
    auto* hfill =
        CreateImage(frame->transform(), "healthImg", UISprites::Get("bar"), kGreen, {0.5f, 0.5f}, {0, 0}, {156, 22});
    hfill->type = Image::Type::Filled;
    hfill->SetFillAmount(0.7f);
}

void RenderTestScene::BuildGallery() {
    GameIcons::Register();
    RenderSettings::Reset();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    // The camera keeps its default placement because everything in the gallery is on the canvas.
    camGo->AddComponent<Camera>();
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    using namespace UIFactory;
    CreatePanel(c, "Panel", kDeepBlue, {0.5f, 0.5f}, {0, 0}, {1000, 1800});
    CreateText(c, "Title", "成就", 88, Color::White(), {0.5f, 1}, {0, -120}, {800, 120});
    auto names = UISprites::Names();
    int i = 0;
    for (const auto& n : names) {
        // Skipped pictures never reach the ++i at the end of the loop, so they leave no gaps in
        // the grid.
        if (n == "panel" || n == "panel_shadow" || n == "button" || n == "pill" || n == "bar" || n == "bar_frame" ||
            n == "glow" || n == "joystick_bg")
            continue;
        // Six columns, 144 apart, and rows 150 apart going down. For i = 7 the column is 1 and the
        // row 1, giving x = -216 and y = 510. The columns run from -360 to 360, so 120 wide
        // pictures stay inside the 1000 wide panel.
        float x = -360.f + (i % 6) * 144.f, y = 660.f - (i / 6) * 150.f;
        CreateImage(c, n, UISprites::Get(n), Color::White(), {0.5f, 0.5f}, {x, y}, {120, 120});
        ++i;
    }
    CreateButton(c, "PlayBtn", "开始", kOrange, {0.5f, 0}, {-200, 420}, {360, 150}, "play");
    CreateButton(c, "PvpBtn", "对战", kBlue, {0.5f, 0}, {220, 420}, {360, 150}, "sword");
    // The grey colour is all that gives this button its disabled look.
    auto* off = CreateButton(c, "Disabled", "未完成", kGrey, {0.5f, 0}, {-200, 250}, {360, 130});
    (void)off;
    CreateButton(c, "ClaimBtn", "领取", kGreen, {0.5f, 0}, {220, 250}, {360, 130}, "coin");
    CreateInputField(c, "inputField", "输入名字", {0.5f, 0}, {0, 110}, {600, 110});
    for (int k = 0; k < 3; ++k) {
        // The k values 0, 1 and 2 give bag, trophy and gift at x -260, 0 and 260.
        auto* b = CreateIconButton(c, "Round" + std::to_string(k), k == 0 ? "bag" : (k == 1 ? "trophy" : "gift"),
                                   Color::White(), {0.5f, 0}, {-260.f + k * 260.f, 620}, 170);
        (void)b;
    }
    // Mixes Chinese, Latin letters, digits and punctuation in one string, so that their sizes and
    // baselines can be compared.
    CreateText(c, "Body", "每日礼包 Lv: 3  观看广告  胜利 失败 继续", 40, Color::White(), {0.5f, 0}, {0, 760},
               {900, 60});
}
