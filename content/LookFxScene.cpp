#include "content/LookFxScene.h"

#include <string>
#include <vector>

#include "content/EffectsFactory.h"
#include "game/world/ObjectPool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"

namespace LookFxScene {
namespace {

struct Slot {
    std::string tag;
    Vector3 ground;       // the spot on the ground
    float height;         // where the game spawns this effect, above the ground
    std::string number;   // the number shown with it
    bool dummy;           // a target stands there
    Vector3 dummyOffset;  // from the spot: the effect shows where the game puts it
};

// Fires every slot's effect (and its number) every `period` seconds of game time, starting at
// `first`, so a screenshot at first + t shows each effect t seconds into its life.
class FxLoop : public Behaviour {
    RINGFALL_COMPONENT(FxLoop)
public:
    std::vector<Slot> slots;
    float first = 0.2f;
    float period = 2.5f;

    void Update() override {
        if (next_ < 0) next_ = first;
        if (Time::time() < next_) return;
        next_ += period;
        ObjectPool* pool = ObjectPool::Instance();
        if (!pool) return;
        for (const Slot& s : slots) {
            Vector3 at = s.ground + Vector3(0, s.height, 0);
            pool->SpawnFx(at, Quaternion::identity(), s.tag);
            if (s.number == "DamageTxt")
                pool->SpawnDamageTxtFromPool(at, Quaternion::identity(), -Random::Range(12, 90), s.number);
            if (s.number == "HealingTxt")
                pool->SpawnDamageTxtFromPool(at, Quaternion::identity(), Random::Range(20, 60), s.number);
            if (s.number == "CashText") pool->SpawnDamageTxtFromPool(at, Quaternion::identity(), 10, s.number);
        }
    }

private:
    float next_ = -1;
};

GameObject* Prop(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vector3 pos,
                 float yaw = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles({0, yaw, 0});
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(mat));
    return go;
}

// A plain target dummy, so each effect has a body of the game's size beside it.
void Dummy(Vector3 ground, Color body, const std::shared_ptr<Material>& lit) {
    static auto mesh = [] {
        return MeshBuilder()
            .SetColor(Color::Bytes(60, 52, 70))
            .SetTransform({0, 0.35f, 0})
            .Capsule(0.22f, 0.7f, 10, 3)
            .ResetTransform()
            .SetColor(Color::Bytes(255, 214, 170))
            .SetTransform({0, 1.72f, 0})
            .Sphere(0.36f, 14, 9)
            .Build();
    }();
    auto tinted = std::make_shared<Material>(*lit);
    tinted->SetColor(body);
    Prop("Dummy", mesh, lit, ground, 180);
    Prop("DummyBody", MeshBuilder().RoundedBox({0.8f, 0.85f, 0.6f}, 0.28f, 3).Build(), tinted,
         ground + Vector3(0, 1.05f, 0), 180);
}

}  // namespace

void Build() {
    RenderSettings::Reset();
    // The follow camera's view: behind and above, about 12 units from what it watches, looking
    // down at about 50 degrees.
    const Vector3 focus{0, 0.8f, 2.6f};
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition(focus + Vector3(0, 9.2f, -7.7f));
    camGo->transform()->LookAt(focus);
    camGo->AddComponent<Camera>();

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 35, 0});
    sun->AddComponent<Light>();

    auto lit = std::make_shared<Material>(ShaderKind::Lit);
    auto water = std::make_shared<Material>(ShaderKind::Water, Color::Bytes(40, 190, 205));
    water->SetVectorArray("_Shore", {Color(0, 2.6f, 11.2f, 0)});
    Prop("Water", MeshBuilder().Plane({160, 160}, 80, 80).Build(), water, {0, -0.55f, 0});
    Prop("Sand", MeshBuilder().SetColor(Color::Bytes(246, 222, 160)).Frustum(11.8f, 11.f, 1.2f, 40).Build(true), lit,
         {0, -0.8f, 2.6f});
    Prop("Grass", MeshBuilder().SetColor(Color::Bytes(124, 204, 92)).Frustum(10.6f, 10.3f, 0.4f, 40).Build(true), lit,
         {0, -0.2f, 2.6f});

    // Where the game spawns each effect: the splash at the hit point on the body's front, the
    // spurt and the flames one unit up inside the body, lightning at its feet; the puff where a
    // body lay, the gate where one is about to appear.
    std::vector<Slot> slots = {
        {"FxMauToe", {-1.9f, 0, 6.4f}, 1.2f, "DamageTxt", true, {0, 0, 0.4f}},
        {"FxMauPhun", {1.9f, 0, 6.4f}, 1.f, "DamageTxt", true, {}},
        {"FxBurn", {-1.9f, 0, 2.9f}, 1.f, "DamageTxt", true, {}},
        {"FxThunder", {1.9f, 0, 2.9f}, 0.f, "DamageTxt", true, {}},
        {"FxDie", {-1.9f, 0, -0.6f}, 1.f, "CashText", false, {}},
        {"FxGate", {1.9f, 0, -0.6f}, 1.f, "HealingTxt", false, {}},
    };
    const Color bodies[] = {Color::Bytes(230, 70, 70), Color::Bytes(160, 80, 220), Color::Bytes(240, 120, 60),
                            Color::Bytes(230, 70, 70), Color::Bytes(160, 80, 220), Color::Bytes(60, 140, 255)};
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].dummy) Dummy(slots[i].ground + slots[i].dummyOffset, bodies[i], lit);
        GameObject* name = GameObject::Create("Name " + slots[i].tag);
        name->transform()->SetPosition(slots[i].ground + Vector3(0, 0.05f, -1.5f));
        auto* t = name->AddComponent<TextMesh>();
        t->text = slots[i].tag;
        t->characterSize = 0.6f;
        t->fontSize = 50;
        t->color = Color(1, 1, 1, 0.85f);
    }

    EffectsFactory::AddObjectPool();
    GameObject* driver = GameObject::Create("FxLoop");
    auto* loop = driver->AddComponent<FxLoop>();
    loop->slots = slots;
}

}  // namespace LookFxScene
