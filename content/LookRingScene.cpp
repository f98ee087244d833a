/*
 * Lays out two displays of the game's items, one in the 3D world and one on a canvas. Build reuses
 * the game's own map, camera, hub and ring code for a live ring on a stand, then sets still copies
 * of the weapon models and hats around it by row and column arithmetic. BuildIcons has no map to
 * lean on, so it prepares its own camera and render settings before filling a panel with slots.
 * Both register the icons first and otherwise share no state.
 */
#include "content/LookRingScene.h"

#include <string>

#include "content/GameIcons.h"
#include "content/MapFactory.h"
#include "content/WeaponFactory.h"
#include "game/player/ChainControll.h"
#include "game/shared/ItemType.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace LookRingScene {
namespace {

// Mesh and material come in as shared pointers, so one post mesh and one lit material can serve
// several objects. No collider is added here: the result is for show.
GameObject* Drawn(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vector3 pos,
                  Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(mat));
    return go;
}

}  // namespace

// BuildMap also resets the render settings and sets sky, light and fog, which is why nothing here
// touches them.
void Build() {
    GameIcons::Register();
    MapFactory::BuildMap(0);
    // Further out than the follow camera, to take in the whole display.
    Camera* cam = MapFactory::CreateMainCamera(nullptr);
    // CreateMainCamera(nullptr) has already aimed at the origin, so both position and aim are
    // replaced. The shift along z moves the view toward the weapon rows, which start at z 3.2.
    cam->transform()->SetPosition(MapFactory::kCameraOffset * 1.55f + Vector3{0, 0, 2.5f});
    cam->transform()->LookAt(Vector3{0, 0, 2.8f});
    auto lit = std::make_shared<Material>(ShaderKind::Lit);

    // A stand holding the ring where a hand would.
    auto stand = MeshBuilder()
                     .SetColor(Color::Bytes(150, 152, 166))
                     .SetTransform({0, 0.15f, 0})
                     .Cylinder(0.5f, 0.3f, 10)
                     .SetColor(Color::Bytes(206, 146, 82))
                     .SetTransform({0, 0.7f, 0})
                     .Cylinder(0.09f, 1.0f, 8)
                     .Build(true);
    Drawn("Stand", stand, lit, {0, 0, 0});
    GameObject* hand = GameObject::Create("WeaponPos");
    hand->transform()->SetPosition({0, 1.3f, 0});
    // The hub starts at the same point as the hand, just above the pole, whose top is at 0.7 + 0.5
    // = 1.2.
    Rigidbody* hub = WeaponFactory::CreateHub();
    hub->transform()->SetPosition({0, 1.3f, 0});
    auto* ring = GameObject::Create("Ring")->AddComponent<ChainControll>();
    ring->ChainStart = hub;
    ring->WeaponPos = hand->transform();
    ring->standInDir = {0, 0, 1};  // as if walking: the ring extends and spins up
    for (int lv : {2, 7, 12, 16, 19, 22}) ring->CreateWeapon(lv, WeaponFactory::WeaponModel(lv), 0);
    ring->ShowWeapon(true);

    // Every weapon on the sand, lowest level at the front left.
    for (int lv = 0; lv < WeaponFactory::kWeaponCount; ++lv) {
        // Six to a row, integer division giving the row: level 8 is column 2 of row 1, so x = -6.5
        // + 5.2 = -1.3 and z = 3.2 + 2.2 = 5.4.
        const float x = -6.5f + (lv % 6) * 2.6f, z = 3.2f + (lv / 6) * 2.2f;
        GameObject* w =
            Instantiate(WeaponFactory::WeaponModel(lv), Vector3{x - 0.9f, 0.12f, z}, Quaternion::Euler(0, 90, 0));
        w->name = "Shown" + std::to_string(lv);
        // The chain links are switched off on this copy alone, leaving the template whole. A link
        // that is not found is skipped.
        for (int i = 0; i < WeaponFactory::kChainLinks; ++i)
            if (Transform* link = w->transform()->Find("Link" + std::to_string(i)))
                link->gameObject()->SetActive(false);
    }

    // Hats on posts, each on a plain head.
    auto post = MeshBuilder()
                    .SetColor(Color::Bytes(150, 98, 54))
                    .SetTransform({0, 0.55f, 0})
                    .Cylinder(0.08f, 1.1f, 8)
                    .SetColor(Color::Bytes(255, 214, 170))
                    .SetTransform({0, 1.5f, 0})
                    .Sphere(0.42f, 14, 9)
                    .Build();
    const int hats[] = {0, 5, 7, 14, 17, 19};
    for (int i = 0; i < 6; ++i) {
        // Three posts on either side, leaving the middle free for the stand: x is -7, -5.3, -3.6
        // and then 3.6, 5.3, 7.
        const float x = (i < 3 ? -7.f : 3.6f) + (i % 3) * 1.7f;
        Drawn("Post" + std::to_string(i), post, lit, {x, 0, -1.5f});
        // The hat goes at the centre of the head sphere (y 1.5), not on its top.
        Drawn("Hat" + std::to_string(hats[i]), WeaponFactory::HatMesh(hats[i]), WeaponFactory::HatMaterial(),
              {x, 1.5f, -1.5f}, {0, 180, 0});
    }
}

// No map is built here, so the render settings are reset by hand and the camera clears to a plain
// colour.
void BuildIcons() {
    GameIcons::Register();
    RenderSettings::Reset();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<Camera>()->clearFlags = Camera::ClearFlags::SolidColor;
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    using namespace UIFactory;
    CreatePanel(c, "Panel", kDeepBlue, {0.5f, 0.5f}, {0, 0}, {1040, 1880});
    CreateText(c, "Title", "道具", 80, Color::White(), {0.5f, 1}, {0, -90}, {800, 110});
    for (int i = 0; i < WeaponFactory::kHatCount + WeaponFactory::kWeaponCount; ++i) {
        const bool hat = i < WeaponFactory::kHatCount;
        // One running index covers both kinds, hats first; subtracting the hat count makes weapon
        // levels start again at 0.
        const int level = hat ? i : i - WeaponFactory::kHatCount;
        // Index 20 is column 2 of row 3, so x = -400 + 320 = -80 and y = 700 - 600 = 100.
        const float x = -400.f + (i % 6) * 160.f, y = 700.f - (i / 6) * 200.f;
        Image* slot = CreatePanel(c, "Slot" + std::to_string(i), hat ? Color::White() : Color::Bytes(255, 244, 222),
                                  {0.5f, 0.5f}, {x, y}, {146, 146});
        CreateImage(slot->transform(), "Icon", WeaponFactory::ItemIcon(hat ? ItemType::Hat : ItemType::Weapon, level),
                    Color::White(), {0.5f, 0.5f}, {0, 4}, {136, 136});
        // Levels count from 0 but are shown from 1: level 19 reads "Lv. 20", and level 20 and up
        // read "Max".
        const std::string label = level >= 20 ? "Max" : "Lv. " + std::to_string(level + 1);
        // The label hangs on the canvas, not on the slot, so it repeats the slot's x and y; 92
        // lower puts it just under the slot's edge, 73 below the centre.
        Text* t =
            CreateText(c, "Lv" + std::to_string(i), label, 30, Color::White(), {0.5f, 0.5f}, {x, y - 92}, {150, 40});
        t->outlineWidth = 0.2f;
    }
}

}  // namespace LookRingScene
