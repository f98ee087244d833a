#include "content/WeaponFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "content/HatMeshes.h"
#include "content/ItemCatalogue.h"
#include "content/Layers.h"
#include "content/Palette.h"
#include "content/StaffFactory.h"
#include "content/WeaponMeshes.h"
#include "game/player/ChainLink.h"
#include "game/progress/ItemSO.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Sprite.h"

namespace WeaponFactory {
namespace {

using namespace Palette;
// Far below the world, beyond every camera's far plane: where models pose for their icons.
constexpr Vector3 kIconStage{0, -1000, 0};

GameObject* MakeChild(const std::string& name, GameObject* parent) {
    Transform* p = parent->transform();
    return parent->IsTemplate() ? GameObject::CreateTemplate(name, p) : GameObject::Create(name, p);
}

MeshRenderer* Draw(GameObject* go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return r;
}

std::shared_ptr<Material> ChainMaterial() {
    static auto m = [] {
        auto mat = std::make_shared<Material>(ShaderKind::Lit, kChain);
        mat->name = "Chain";
        return mat;
    }();
    return m;
}

std::shared_ptr<Mesh> LinkMesh() {
    static auto mesh = MeshBuilder()
                           .SetTransform({}, Quaternion::identity(), {0.75f, 1, 1.35f})
                           .Torus(0.065f, 0.02f, 10, 5)
                           .Build(true);
    return mesh;
}

std::shared_ptr<Mesh> OrbMesh() {
    static auto mesh = MeshBuilder().Sphere(1.f, 16, 11).Build();
    return mesh;
}

std::shared_ptr<Material> OrbMaterial(Color c) {
    static std::map<uint32_t, std::shared_ptr<Material>> cache;
    const uint32_t key = uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255);
    auto& m = cache[key];
    if (!m) {
        m = std::make_shared<Material>(ShaderKind::Lit, c);
        m->name = "Orb";
        m->SetColor("_EmissionColor", c.WithAlpha(0.7f));
    }
    return m;
}

const WeaponMeshes::Design& DesignOf(int level) {
    static std::array<WeaponMeshes::Design, kWeaponCount> designs;
    static std::array<bool, kWeaponCount> built{};
    if (!built[level]) {
        designs[level] = WeaponMeshes::Build(level);
        built[level] = true;
    }
    return designs[level];
}

GameObject* BuildWeaponTemplate(int level) {
    const WeaponMeshes::Design& d = DesignOf(level);
    GameObject* root = GameObject::CreateTemplate("Weapon" + std::to_string(level));
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);

    Draw(MakeChild("Model", root), d.mesh, ItemMaterial());
    if (d.hasOrb) {
        GameObject* orb = MakeChild("Orb", root);
        orb->transform()->SetLocalPosition(d.orbCenter);
        orb->transform()->SetLocalScale(Vector3::one() * d.orbRadius);
        Draw(orb, OrbMesh(), OrbMaterial(d.orbColor))->castShadows = false;
        StaffFactory::Arm(root, level, d.orbCenter);
    }

    GameObject* head = MakeChild("Head", root);
    head->transform()->SetLocalPosition(d.headCenter);
    auto* box = head->AddComponent<BoxCollider>();
    box->SetSize(d.headSize);
    box->SetIsTrigger(true);
    auto* trail = head->AddComponent<TrailRenderer>();
    trail->time = 0.14f;
    trail->startWidth = 0.32f;
    trail->endWidth = 0.f;
    trail->startColor = d.trailColor;
    trail->endColor = d.trailColor.WithAlpha(0.f);
    trail->minVertexDistance = 0.08f;

    auto* chain = root->AddComponent<ChainLink>();
    for (int i = 0; i < kChainLinks; ++i) {
        GameObject* link = MakeChild("Link" + std::to_string(i), root);
        Draw(link, LinkMesh(), ChainMaterial())->castShadows = false;
        chain->links.push_back(link->transform());
    }
    root->SetLayerRecursively(Layers::kPlayerWeapon);
    return root;
}

// Icons of the running engine, kept as long as it lives (their textures belong to its renderer).
class IconShelf : public EngineSystem {
public:
    std::map<std::pair<int, int>, std::shared_ptr<Sprite>> icons;
    std::array<Ref<GameObject>, kWeaponCount> weapons;
};

IconShelf& Shelf() { return Engine::Get().GetOrCreateSystem<IconShelf>(); }

// The world's look when an icon was asked for: its picture is painted later, when first shown,
// and must come out as it would have then (a level's sky and sun do not tint the bag).
struct IconLook {
    Color skyHorizon = RenderSettings::skyHorizonColor, skyTop = RenderSettings::skyTopColor;
    Color ambientSky = RenderSettings::ambientSkyColor, ambientGround = RenderSettings::ambientGroundColor;
    float ambientIntensity = RenderSettings::ambientIntensity;
    bool fog = RenderSettings::fog;
    Color fogColor = RenderSettings::fogColor;
    float fogStart = RenderSettings::fogStartDistance, fogEnd = RenderSettings::fogEndDistance;
    bool sunShone = Light::main() != nullptr;

    void Apply() const {
        RenderSettings::skyHorizonColor = skyHorizon;
        RenderSettings::skyTopColor = skyTop;
        RenderSettings::ambientSkyColor = ambientSky;
        RenderSettings::ambientGroundColor = ambientGround;
        RenderSettings::ambientIntensity = ambientIntensity;
        RenderSettings::fog = fog;
        RenderSettings::fogColor = fogColor;
        RenderSettings::fogStartDistance = fogStart;
        RenderSettings::fogEndDistance = fogEnd;
    }
};

// Draws `subject` (already placed at the stage) from the front and a little above, framed to
// its drawn size, into `target` with a clear background, in `look`; the world's look is as it
// was afterwards. False when nothing was drawn.
bool Photograph(GameObject* subject, Vector3 viewFrom, const IconLook& look,
                const std::shared_ptr<RenderTexture>& target) {
    Renderer* renderer = Engine::Get().FindSystem<Renderer>();
    if (!renderer || !renderer->ready()) return false;
    subject->SetLayerRecursively(Layers::kIconStage);
    bool any = false;
    Bounds bounds;
    for (MeshRenderer* r : subject->GetComponentsInChildren<MeshRenderer>()) {
        Bounds b = r->worldBounds();
        if (!any)
            bounds = b;
        else
            bounds.Encapsulate(b);
        any = true;
    }
    if (!any) return false;

    const IconLook worldLook;
    look.Apply();
    // A light of its own when the world had none (icons asked for while a scene is built); the
    // world's lights step aside meanwhile.
    std::vector<Light*> worldLights;
    GameObject* lamp = nullptr;
    if (!look.sunShone) {
        worldLights.swap(RenderWorld::Get().lights);
        lamp = GameObject::Create("IconLight");
        lamp->transform()->SetEulerAngles({45, 35, 0});
        lamp->AddComponent<Light>()->shadows = Light::Shadows::None;
    }
    GameObject* camGo = GameObject::Create("IconCamera");
    const Vector3 dir = viewFrom.normalized();
    camGo->transform()->SetPosition(bounds.center + dir * 20.f);
    camGo->transform()->LookAt(bounds.center);
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    // The box's extent across the view, from its corners seen in the camera's frame.
    float half = 0.01f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 sign{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f};
        const Vector3 corner = bounds.center + Vector3::Scale(sign, bounds.extents);
        Vector3 local = camGo->transform()->InverseTransformPoint(corner);
        half = std::max({half, std::fabs(local.x), std::fabs(local.y)});
    }
    cam->orthographicSize = half * 1.06f;
    cam->nearClipPlane = 1.f;
    cam->farClipPlane = 40.f;
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = Color::Clear();
    cam->cullingMask = 1u << Layers::kIconStage;
    cam->targetTexture = target;
    const bool drawn = cam->Render();
    // Drawn once: the camera must not draw again in this frame's render before it goes.
    cam->SetEnabled(false);
    Destroy(camGo);
    if (lamp) {
        lamp->GetComponent<Light>()->SetEnabled(false);
        Destroy(lamp);
        RenderWorld::Get().lights.swap(worldLights);
    }
    worldLook.Apply();
    return drawn;
}

bool PaintWeaponIcon(int level, const IconLook& look, const std::shared_ptr<RenderTexture>& target) {
    GameObject* model = WeaponModel(level);
    if (!model) return false;
    // Grip at the lower left, head at the upper right, flat side toward the viewer.
    const Quaternion pose = Quaternion::LookRotation(-Vector3{1, 1, 0}.normalized(), Vector3::back());
    GameObject* copy = Instantiate(model, kIconStage, pose);
    for (TrailRenderer* t : copy->GetComponentsInChildren<TrailRenderer>()) t->SetEnabled(false);
    for (int i = 0; i < kChainLinks; ++i)
        if (Transform* link = copy->transform()->Find("Link" + std::to_string(i))) link->gameObject()->SetActive(false);
    if (auto* rb = copy->GetComponent<Rigidbody>()) rb->SetDetectCollisions(false);
    const bool drawn = Photograph(copy, {0.18f, 0.25f, -1}, look, target);
    // Off at once: the next icon of this frame poses at the same place.
    copy->SetActive(false);
    Destroy(copy);
    return drawn;
}

bool PaintHatIcon(int level, const IconLook& look, const std::shared_ptr<RenderTexture>& target) {
    GameObject* stand = GameObject::Create("HatIcon");
    stand->transform()->SetPosition(kIconStage);
    stand->transform()->SetEulerAngles({0, 20, 0});
    Draw(stand, HatMesh(level), HatMaterial());
    const bool drawn = Photograph(stand, {0.25f, 0.38f, 1}, look, target);
    stand->SetActive(false);
    Destroy(stand);
    return drawn;
}

}  // namespace

std::shared_ptr<Material> ItemMaterial() {
    static auto m = [] {
        auto mat = std::make_shared<Material>(ShaderKind::Lit);
        mat->name = "Items";
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> HatMaterial() { return ItemMaterial(); }

GameObject* WeaponModel(int level) {
    if (level < 0 || level >= kWeaponCount) return nullptr;
    Ref<GameObject>& slot = Shelf().weapons[static_cast<size_t>(level)];
    if (!slot) slot = BuildWeaponTemplate(level);
    return slot.get();
}

std::shared_ptr<Mesh> HatMesh(int level) {
    static std::array<std::shared_ptr<Mesh>, kHatCount> meshes;
    if (level < 0 || level >= kHatCount) level = 0;
    auto& m = meshes[static_cast<size_t>(level)];
    if (!m) m = HatMeshes::Build(level);
    return m;
}

Rigidbody* CreateHub(const std::string& name, Transform* parent) {
    // Under a template (a rival's) the hub is part of the template.
    GameObject* hub = parent && parent->gameObject()->IsTemplate() ? GameObject::CreateTemplate(name, parent)
                                                                   : GameObject::Create(name, parent);
    auto* rb = hub->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    MakeChild("Weapons", hub);
    static auto knob = MeshBuilder()
                           .SetColor(Color::Bytes(255, 204, 64))
                           .Sphere(0.17f, 14, 9)
                           .SetColor(Color::Bytes(150, 156, 172))
                           .Torus(0.17f, 0.04f, 18, 6)
                           .SetColor(Color::Bytes(226, 160, 40))
                           .SetTransform({0, 0.17f, 0})
                           .Sphere(0.06f, 10, 6)
                           .Build();
    Draw(MakeChild("Knob", hub), knob, ItemMaterial());
    hub->SetLayerRecursively(Layers::kPlayerWeapon);
    return rb;
}

std::shared_ptr<Sprite> ItemIcon(ItemType type, int level) {
    const int count = type == ItemType::Weapon ? kWeaponCount : (type == ItemType::Hat ? kHatCount : 0);
    if (level < 0 || level >= count) return nullptr;
    IconShelf& shelf = Shelf();
    auto key = std::make_pair(static_cast<int>(type), level);
    if (auto it = shelf.icons.find(key); it != shelf.icons.end()) return it->second;
    // A renderer that is still starting (the window opens after the first scene is built) paints
    // the icon when it first shows it, as a running one does.
    if (!Engine::Get().FindSystem<Renderer>()) return nullptr;
    // Painted when first shown: a scene holds the whole catalogue's icons but shows few of them
    // at its start, and every one costs a render of its model.
    auto texture = std::make_shared<RenderTexture>(kIconSize, kIconSize);
    texture->paintBeforeFirstDraw = [type, level, look = IconLook{}, weak = std::weak_ptr<RenderTexture>(texture)] {
        if (auto target = weak.lock())
            type == ItemType::Weapon ? PaintWeaponIcon(level, look, target) : PaintHatIcon(level, look, target);
    };
    auto sprite = Sprite::Create(texture);
    sprite->name = (type == ItemType::Weapon ? "weapon" : "hat") + std::to_string(level);
    shelf.icons[key] = sprite;
    return sprite;
}

std::vector<ItemSO> WeaponItems() {
    std::vector<ItemSO> items = ItemCatalogue::Weapons();
    for (ItemSO& so : items) {
        so.ob = WeaponModel(so.Lv);
        so.icon = ItemIcon(ItemType::Weapon, so.Lv);
    }
    return items;
}

std::vector<ItemSO> HatItems() {
    std::vector<ItemSO> items = ItemCatalogue::Hats();
    for (ItemSO& so : items) {
        so.mesh = HatMesh(so.Lv);
        so.icon = ItemIcon(ItemType::Hat, so.Lv);
    }
    return items;
}

}  // namespace WeaponFactory
