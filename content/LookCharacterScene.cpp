/*
 * Sets up a small island with water, a light and a camera, then four characters cloned from
 * templates: two from the player template and one from each of two looks. Build does its work
 * once. From then on LookDirector, which holds the runner and the target, moves the first around a
 * circle and strikes the second a single time. The InGameManager that carries the flash material
 * is made before the characters are.
 */
#include "content/LookCharacterScene.h"

#include "content/CharacterFactory.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/MyCharacterController.h"
#include "game/flow/InGameManager.h"
#include "game/shared/WeaponEffect.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace LookCharacterScene {
namespace {
constexpr int kGroundLayer = 11;

// Runs the scene's little show: one player jogs in a circle, a target is knocked over.
class LookDirector : public Behaviour {
    RINGFALL_COMPONENT(LookDirector)
public:
    Ref<GameObject> runner;
    Ref<GameObject> target;
    // Game time in seconds of the blow; Update sets it to -1 when it strikes, so the blow lands
    // once.
    float knockAt = 0.4f;
    float angle = 0;

    void Update() override {
        if (runner) {
            if (auto* a = runner->GetComponent<Animator>()) a->SetFloat("Run", 1.f);
            // Around a circle of radius 2.2 at full speed, facing the way it goes.
            const float speed = 6.f, radius = 1.4f;
            // Angular speed is speed over radius: 6 / 1.4 is about 4.3 radians a second, a lap in
            // roughly 1.5 s at any frame rate.
            angle += speed / radius * Time::deltaTime();
            const Vector3 centre{-0.6f, 0, 4.4f};
            const Vector3 at = centre + Vector3{std::cos(angle), 0, std::sin(angle)} * radius;
            Transform* t = runner->transform();
            // Only x and z are driven; the height stays whatever the runner has at the moment.
            t->SetPosition({at.x, t->position().y, at.z});
            // The direction is the tangent of the circle for a growing angle: at angle 0 the
            // runner is on the +x side of the centre and looks along +z.
            t->SetRotation(Quaternion::LookRotation({-std::sin(angle), 0, std::cos(angle)}));
        }
        if (target && knockAt >= 0 && Time::time() >= knockAt) {
            knockAt = -1;
            if (auto* a = target->GetComponent<AnimatorController>()) {
                const Vector3 hit = target->transform()->position() + Vector3{0.25f, 1.0f, -0.3f};
                a->TakeDamage({-10, 40, 28}, hit, WeaponEffect::Knockback);
            }
        }
    }
};

GameObject* Prop(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vector3 pos) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(mat));
    return go;
}
}  // namespace

void Build() {
    RenderSettings::Reset();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 7.f, -8.5f});
    camGo->transform()->LookAt(Vector3{0, 0.8f, 1.2f});
    camGo->AddComponent<Camera>()->fieldOfView = 42;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 35, 0});
    sun->AddComponent<Light>();

    auto lit = std::make_shared<Material>(ShaderKind::Lit);
    auto water = std::make_shared<Material>(ShaderKind::Water, Color::Bytes(40, 190, 205));
    // The Color carries plain numbers here: 0 and 1.5 match the x and z of Sand below, so moving
    // the sand means changing them too.
    water->SetVectorArray("_Shore", {Color(0, 1.5f, 9.2f, 0)});
    Prop("Water", MeshBuilder().Plane({120, 120}, 60, 60).Build(), water, {0, -0.6f, 0});
    Prop("Sand", MeshBuilder().SetColor(Color::Bytes(246, 222, 160)).Frustum(9.8f, 9.2f, 0.9f, 40).Build(true), lit,
         {0, -0.55f, 1.5f});
    GameObject* ground =
        Prop("Ground", MeshBuilder().SetColor(Color::Bytes(124, 204, 92)).Frustum(8.8f, 8.6f, 0.4f, 40).Build(true),
             lit, {0, -0.2f, 1.5f});
    ground->SetLayer(kGroundLayer);
    auto* floor = ground->AddComponent<BoxCollider>();
    // A box 0.4 high centred on y = -0.2 has its top at 0, just under the 0.05 at which the
    // characters start.
    floor->SetSize({17, 0.4f, 17});

    GameObject* flashHolder = GameObject::Create("InGameManager");
    flashHolder->AddComponent<InGameManager>()->mTakeDamage = CharacterFactory::CreateFlashMaterial();

    GameObject* playerTemplate = CharacterFactory::BuildPlayerTemplate();
    GameObject* standing = Instantiate(playerTemplate, Vector3{-1.1f, 0.05f, -0.6f}, Quaternion::Euler(0, 165, 0));
    // This is the circle's point at angle 0 (-0.6 + 1.4 = 0.8, z 4.4), so the director's first
    // step causes no visible jump.
    GameObject* runner = Instantiate(playerTemplate, Vector3{0.8f, 0.05f, 4.4f}, Quaternion::identity());

    // Only the name is set, so this one shows the default colours of CharacterLook.
    CharacterLook red;
    red.name = "Target";
    GameObject* targetTemplate = CharacterFactory::BuildCharacterTemplate(red);
    GameObject* target = Instantiate(targetTemplate, Vector3{1.1f, 0.05f, 0.5f}, Quaternion::Euler(0, 200, 0));
    CharacterLook purple;
    purple.name = "Target2";
    purple.body = Color::Bytes(160, 90, 230);
    purple.belly = Color::Bytes(236, 210, 255);
    purple.legs = Color::Bytes(112, 62, 186);
    GameObject* other = Instantiate(CharacterFactory::BuildCharacterTemplate(purple), Vector3{1.7f, 0.05f, 3.6f},
                                    Quaternion::Euler(0, 150, 0));
    (void)standing;
    (void)other;

    auto* director = GameObject::Create("LookDirector")->AddComponent<LookDirector>();
    director->runner = runner;
    director->target = target;
}

}  // namespace LookCharacterScene
