#include "content/GamePlayScene.h"

#include <vector>

#include "content/AudioSetup.h"
#include "content/CharacterFactory.h"
#include "content/CharacterNames.h"
#include "content/EffectsFactory.h"
#include "content/MapFactory.h"
#include "content/PlayerSetup.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameManager.h"
#include "game/progress/MenuAssetSprite.h"
#include "platform/core/GameObject.h"
#include "game/player/PlayerController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"

namespace GamePlayScene {
namespace {
// Roots are filled while inactive and woken together at the end, so that every component of an
// object exists when the first of them wakes (the game manager's creation looks for its
// neighbours).
GameObject* Root(std::vector<GameObject*>& roots, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    roots.push_back(go);
    return go;
}
}  // namespace

void Build() {
    AudioSetup::AddAudioManager();
    std::vector<GameObject*> roots;

    GameObject* manager = Root(roots, "GameManager");
    manager->AddComponent<GameManager>()->danhSachTenNhanVat = CharacterNames::List();

    Root(roots, "InGameManager")->AddComponent<InGameManager>()->mTakeDamage = CharacterFactory::CreateFlashMaterial();
    Root(roots, "MenuAssetSprite")->AddComponent<MenuAssetSprite>();

    for (GameObject* go : roots) go->SetActive(true);

    // The world of the level: the map of the player's next level, the player with the weapons it
    // wears, the follow camera and the pooled effects.
    const PlayerData& record = GameManager::Instance()->playerData;
    MapFactory::BuildMap(record.MapNum);
    EffectsFactory::AddObjectPool();
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    FloatingJoystick* stick = UIFactory::CreateJoystick(canvas->transform(), "Joystick", {0, -250});
    PlayerController* player = PlayerSetup::Spawn(Vector3{0, 0.05f, 0}, stick);
    for (int level : record.WeaponUsed)
        if (level != 99) PlayerSetup::AddWeapon(player, level);
    MapFactory::CreateMainCamera(player->transform());
}

}  // namespace GamePlayScene
