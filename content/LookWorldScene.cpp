#include "content/LookWorldScene.h"

#include <string>
#include <vector>

#include "content/EffectsFactory.h"
#include "content/MapFactory.h"
#include "content/WeaponFactory.h"
#include "content/WorldFactory.h"
#include "content/WorldMeshes.h"
#include "game/world/ObjectCanDamage.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

namespace LookWorldScene {
namespace {

// Strikes the back row every `period` seconds (numbers and jolts) and, half a period later,
// puts a fresh box in the front and smashes it (the breaking burst).
class Smasher : public Behaviour {
    RINGFALL_COMPONENT(Smasher)
public:
    std::vector<Ref<GameObject>> targets;
    Vector3 breakAt;
    float first = 0.9f;
    float period = 2.4f;

    void Update() override {
        if (nextHit_ < 0) {
            nextHit_ = first;
            nextBreak_ = first + 0.1f;
        }
        if (Time::time() >= nextHit_) {
            nextHit_ += period;
            for (const auto& t : targets)
                if (t)
                    if (IDamage* d = t->GetComponent<IDamage>())
                        d->TakeDamage(7, Vector3::zero(), Vector3::zero(), WeaponEffect::None, WeaponEffect::None);
        }
        if (Time::time() >= nextBreak_) {
            nextBreak_ += period;
            GameObject* box = Instantiate(WorldFactory::Box(), breakAt, Quaternion::identity());
            box->GetComponent<ObjectCanDamage>()->TakeDamage(60, Vector3::zero(), Vector3::zero(), WeaponEffect::None,
                                                             WeaponEffect::None);
        }
    }

private:
    float nextHit_ = -1, nextBreak_ = -1;
};

void Label(const std::string& text, const Vector3& at) {
    GameObject* go = GameObject::Create("Label " + text);
    go->transform()->SetPosition(at);
    auto* t = go->AddComponent<TextMesh>();
    t->text = text;
    t->characterSize = 0.6f;
    t->fontSize = 44;
    t->color = Color(1, 1, 1, 0.9f);
}

GameObject* Place(GameObject* templ, const Vector3& at, float yaw = 0) {
    return Instantiate(templ, at, Quaternion::Euler(0, yaw, 0));
}

}  // namespace

void Build() {
    MapFactory::BuildMap(0);
    const Vector3 focus{0, 0.6f, 4.6f};
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    // A little higher than in play, so the whole collection fits across a portrait screen.
    camGo->transform()->SetPosition(focus + MapFactory::kCameraOffset * 1.25f);
    camGo->transform()->LookAt(focus);
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = MapFactory::kCameraFieldOfView;
    cam->farClipPlane = 150.f;
    EffectsFactory::AddObjectPool();

    // Back row: what the ring smashes. The box stands on the ground when placed 1 up.
    std::vector<Ref<GameObject>> struck;
    struck.push_back(Place(WorldFactory::Box(), {-4.f, 1, 8.6f}, 15));
    struck.push_back(Place(WorldFactory::Bush(), {-2.f, 0, 8.8f}));
    struck.push_back(Place(WorldFactory::Pumpkin(), {0, 0, 8.8f}, 20));
    struck.push_back(Place(WorldFactory::Lockbox(), {2.f, 0, 8.8f}, -15));
    struck.push_back(Place(WorldFactory::Chest(), {4.1f, 0, 8.6f}, -20));
    const char* names[] = {"Box", "Bush", "Pumpkin", "Lockbox", "Chest"};
    for (int i = 0; i < 5; ++i) Label(names[i], {-4.f + i * 2.f, 0.05f, 7.4f});

    // Middle rows: the pickups, the five diamond looks, the goal.
    Place(WorldFactory::Coin(10), {-3.4f, 0, 6.4f});
    Place(WorldFactory::Coin(30), {-1.9f, 0, 6.3f});
    Place(WorldFactory::Heart(20), {-0.4f, 0, 6.1f});
    Place(WorldFactory::Goal(), {2.6f, 0, 5.6f});
    for (int k = 0; k < WorldMeshes::kDiamondLooks; ++k) {
        GameObject* d = Place(WorldFactory::Diamond(), {-3.6f + k * 1.8f, 0, 2.6f});
        for (int i = 0; i < WorldMeshes::kDiamondLooks; ++i) d->children()[static_cast<size_t>(i)]->SetActive(i == k);
    }

    // Front: dropped weapons lying in their glow, and the box that keeps breaking.
    const int dropped[] = {9, 17, 21};
    for (int i = 0; i < 3; ++i) {
        GameObject* w = Place(WeaponFactory::WeaponModel(dropped[i]), {-3.4f + i * 2.f, 0.15f, -0.9f}, 60.f + i * 35.f);
        w->GetComponent<Rigidbody>()->SetDetectCollisions(false);
        for (const auto& child : w->children())
            if (child->name.rfind("Link", 0) == 0) child->SetActive(false);
        Instantiate(WorldFactory::WeaponDropFx(), w->children().front()->transform(), false);
    }

    auto* smasher = GameObject::Create("Smasher")->AddComponent<Smasher>();
    smasher->targets = struck;
    smasher->breakAt = {2.9f, 1, -0.6f};
}

}  // namespace LookWorldScene
