#include "content/TrainingScene.h"

#include <vector>

#include "content/CharacterFactory.h"
#include "content/CharacterNames.h"
#include "content/EffectsFactory.h"
#include "content/GameIcons.h"
#include "content/MapFactory.h"
#include "content/PlayerSetup.h"
#include "content/WeaponFactory.h"
#include "game/characters/AnimatorController.h"
#include "game/flow/CameraFollow.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameManager.h"
#include "game/player/ChainControll.h"
#include "game/player/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/trace/Trace.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace TrainingScene {

namespace {
// The player starts near the back of the island, so three seconds of walking (18 units) keep
// it on land; the targets stand in a loose arc a few steps ahead.
const Vector3 kPlayerStart{0, 0.05f, -9.f};
const Vector3 kTargetSpots[] = {{-3.5f, 0, -4.5f}, {0, 0, -3.f}, {3.5f, 0, -4.5f}, {5.5f, 0, -8.5f}};
}  // namespace

void Build() {
    GameIcons::Register();
    GameObject* manager = PlayerSetup::CreateManagers();

    MapFactory::BuildMap(0);
    EffectsFactory::AddObjectPool();

    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    FloatingJoystick* stick = UIFactory::CreateJoystick(canvas->transform(), "Joystick", {0, -250});
    UIFactory::CreateText(canvas->transform(), "TitleTxt", "训练场", 72, Color::White(), {0.5f, 1}, {0, -110},
                          {600, 110});
    PlayerController* controller = PlayerSetup::Spawn(kPlayerStart, stick);
    PlayerSetup::AddWeapon(controller, 0);  // the catalogue's starting weapon

    std::vector<Ref<MyCharacterController>> targets;
    for (size_t i = 0; i < std::size(kTargetSpots); ++i) {
        CharacterLook look;
        look.name = "Target" + std::to_string(i);
        if (i % 2) {
            look.body = Color::Bytes(160, 90, 230);
            look.belly = Color::Bytes(236, 210, 255);
            look.legs = Color::Bytes(112, 62, 186);
        }
        Vector3 toPlayer = kPlayerStart - kTargetSpots[i];
        GameObject* t = Instantiate(CharacterFactory::BuildCharacterTemplate(look), kTargetSpots[i],
                                    Quaternion::LookRotation({toPlayer.x, 0, toPlayer.z}));
        targets.push_back(t->GetComponent<MyCharacterController>());
    }
    // The targets in the trace: where each stands or lies, its health and whether it is down.
    Trace::Register("targets", manager, [targets] {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& t : targets) {
            if (!t) continue;
            Vector3 p = t->animatorController && t->animatorController->RootBone
                            ? t->animatorController->RootBone->position()
                            : t->transform()->position();
            list.push_back({{"pos", {p.x, p.y, p.z}}, {"hp", t->HP}, {"ragdoll", t->IsRagdoll}});
        }
        return list;
    });

    MapFactory::CreateMainCamera(controller->transform());

    // Training starts in play: no menu, no countdown.
    GameManager::GameState = GameState::Gameplay;
    controller->StartGame();
}

}  // namespace TrainingScene
