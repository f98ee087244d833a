#include "content/LookMapScene.h"

#include <cmath>

#include "content/MapFactory.h"
#include "game/progress/MapInfo.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace LookMapScene {
namespace {

void Marker(const Vector3& at, const Color& c, float radius) {
    GameObject* go = GameObject::Create("Marker");
    go->transform()->SetPosition({at.x, 0.03f, at.z});
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder().SetColor(c).Cylinder(radius, 0.04f, 12).Build(true);
    r->SetSharedMaterial(std::make_shared<Material>(ShaderKind::Lit));
    r->castShadows = false;
}

}  // namespace

void Build(int mapNum, bool overview) {
    MapFactory::BuildMap(mapNum);
    Camera* cam = MapFactory::CreateMainCamera(nullptr);
    if (!overview) return;
    // From this high the fog would hide the island; the overview is for its shape.
    RenderSettings::fog = false;
    cam->transform()->SetPosition({0, 64.f, -40.f});
    cam->transform()->LookAt({0, 0, 1.f});
    // The ring the enemies appear on, the diamond points and the PvP start points.
    for (int i = 0; i < 24; ++i) {
        const float a = i * 15.f * Mathf::Deg2Rad;
        Marker({std::cos(a) * 11.f, 0, std::sin(a) * 11.f}, Color::Bytes(230, 70, 70), 0.25f);
    }
    MapInfo* info = MapFactory::CreateMapInfo();
    for (const Ref<Transform>& p : info->keyPos) Marker(p->position(), Color::Bytes(80, 200, 255), 0.5f);
    for (const Ref<Transform>& p : info->characterPos) Marker(p->position(), Color::Bytes(255, 220, 60), 0.3f);
}

}  // namespace LookMapScene
