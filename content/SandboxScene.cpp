/*
 * Builds one playable test level by calling the factories in turn: managers, map and effect pool,
 * then the screen controls, the player with four weapons, the targets and the camera, and last the
 * switch to gameplay. The joystick is made before the player because Spawn takes it, and the
 * camera after the player because it takes the player's transform. StackCrates gives each crate a
 * body, a collider and a SandboxCrate, which turns a hit reported through IDamage into a push and
 * a burst of particles.
 */
#include "content/SandboxScene.h"

#include "content/CharacterFactory.h"
#include "content/EffectsFactory.h"
#include "content/GameIcons.h"
#include "content/MapFactory.h"
#include "content/PlayerSetup.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameManager.h"
#include "game/player/PlayerController.h"
#include "game/shared/IDamage.h"
#include "game/world/ObjectPool.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace SandboxScene {
namespace {

// A loose crate: a weapon's hit throws it by the hit's impulse and bursts a few splinters.
class SandboxCrate : public Behaviour, public IDamage {
    RINGFALL_COMPONENT(SandboxCrate)
public:
    void TakeDamage(float, Vector3 force, Vector3 point, WeaponEffect, WeaponEffect) override {
        // The force is cut to a twentieth before it acts as an impulse: a force of length 100
        // gives an impulse of 5, which sends a crate of mass 2 off at 2.5 units a second. Applied
        // at the hit point, it also spins the crate when the hit is off centre.
        if (auto* rb = GetComponent<Rigidbody>()) rb->AddForceAtPosition(force * 0.05f, point, ForceMode::Impulse);
        if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFx(point, Quaternion::identity(), "FxDie");
    }
};

void StackCrates(const Vector3& base) {
    // Static, so the mesh is built on the first call and shared by later stacks.
    static auto mesh = MeshBuilder().SetColor(Color::Bytes(196, 134, 72)).RoundedBox({1, 1, 1}, 0.08f, 2).Build(true);
    auto material = std::make_shared<Material>(ShaderKind::Lit, Color::White());
    // Centres of unit cubes: y 0.5 rests on the base and y 1.5 on the pair below, while 0.55 to
    // each side leaves a gap of 0.1, so neighbours do not start in contact.
    const Vector3 spots[] = {{-0.55f, 0.5f, 0},    {0.55f, 0.5f, 0},    {0, 1.5f, 0},
                             {-0.55f, 0.5f, 1.1f}, {0.55f, 0.5f, 1.1f}, {0, 1.5f, 1.1f}};
    int i = 0;
    for (const Vector3& s : spots) {
        GameObject* crate = GameObject::Create("Crate" + std::to_string(i++));
        crate->transform()->SetPosition(base + s);
        auto* r = crate->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->SetSharedMaterial(material);
        crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        crate->AddComponent<Rigidbody>()->SetMass(2);
        crate->AddComponent<SandboxCrate>();
    }
}

}  // namespace

void Build() {
    GameIcons::Register();
    PlayerSetup::CreateManagers();

    MapFactory::BuildMap(0);
    EffectsFactory::AddObjectPool();

    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    FloatingJoystick* stick = UIFactory::CreateJoystick(c, "Joystick", {0, -250});
    auto* label = UIFactory::CreateText(c, "MissionTxt", "击败敌人", 84, Color::Bytes(255, 196, 60), {0.5f, 1},
                                        {0, -130}, {700, 120});
    label->outlineWidth = 0.22f;

    // A button that plays a synthesised chime.
    GameObject* speaker = GameObject::Create("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(Synth::ToClip(
        "chime",
        Synth::Layer({{.wave = Synth::Wave::Triangle, .frequency = 880.f, .endFrequency = 1320.f, .volume = 0.6f}})));
    Button* sound = UIFactory::CreateButton(c, "SoundBtn", "音效", UIFactory::kBlue, {1, 1}, {-170, -110}, {260, 120});
    // The handler holds a raw pointer, so the speaker must outlive the button.
    sound->onClick.AddListener([source] { source->Play(); });

    PlayerController* player = PlayerSetup::Spawn(Vector3{0, 0.05f, -6.f}, stick);
    for (int level : {2, 7, 12, 16}) PlayerSetup::AddWeapon(player, level);

    StackCrates({-4.f, 0, -1.f});
    CharacterLook dummy;
    dummy.name = "Dummy";
    dummy.body = Color::Bytes(160, 90, 230);
    dummy.belly = Color::Bytes(236, 210, 255);
    dummy.legs = Color::Bytes(112, 62, 186);
    Instantiate(CharacterFactory::BuildCharacterTemplate(dummy), Vector3{3.f, 0, -1.f}, Quaternion::Euler(0, 200, 0));

    MapFactory::CreateMainCamera(player->transform());
    GameManager::GameState = GameState::Gameplay;
    player->StartGame();
}

}  // namespace SandboxScene
