#include "content/GamePlayScene.h"

#include <vector>

#include "content/AdsFactory.h"
#include "content/ArenaMap.h"
#include "content/AudioSetup.h"
#include "content/BagFactory.h"
#include "content/BossFactory.h"
#include "content/CharacterFactory.h"
#include "content/CharacterNames.h"
#include "content/EffectsFactory.h"
#include "content/EnemyFactory.h"
#include "content/GameIcons.h"
#include "content/HudFactory.h"
#include "content/MapFactory.h"
#include "content/MenuFactory.h"
#include "content/PanelFactory.h"
#include "content/PlayerSetup.h"
#include "content/RivalFactory.h"
#include "content/TutorialFactory.h"
#include "content/WorldFactory.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpecial.h"
#include "game/flow/FocusPause.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameManager.h"
#include "game/player/PlayerController.h"
#include "game/progress/MapInfo.h"
#include "game/progress/MenuAssetSprite.h"
#include "game/progress/SpawnController.h"
#include "game/shared/PhysicsLayers.h"
#include "game/ui/UIMenu.h"
#include "game/world/ObjectCanDamage.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace GamePlayScene {
namespace {

// Roots are filled while inactive and woken together once every reference between them is in
// place, so that every component of an object exists when the first of them wakes (the game
// manager's creation looks for its neighbours, the camera and the menu).
GameObject* Root(std::vector<GameObject*>& roots, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    roots.push_back(go);
    return go;
}

// The level's templates: the six maps, the enemy kinds, the bosses, the box, the diamond, what
// breakables leave behind, the glow under a dropped weapon, the arena and its rival. The maps and
// the arena are built when first played: a start shows one map at most.
void FillSpawning(SpawnController* spawn) {
    spawn->Maps.resize(MapFactory::kMapCount);
    spawn->MakeMap = [](int index) { return MapFactory::MapTemplate(index); };
    for (Enemy* kind : EnemyFactory::EnemyOb()) spawn->EnemyOb.push_back(kind);
    for (Enemy* boss : BossFactory::BossOb()) spawn->BossOb.push_back(boss);
    for (GameObject* thing : WorldFactory::SomthingInBoxs(EnemyFactory::ReleasedEnemy(), EnemyFactory::Bomb()))
        spawn->SomthingInBoxs.push_back(thing);
    if (GameObject* box = WorldFactory::Box()) spawn->Box = box->GetComponent<ObjectCanDamage>();
    spawn->KeyOb = WorldFactory::Diamond();
    spawn->fxWeaponDrop = WorldFactory::WeaponDropFx();
    spawn->mapInfo = MapFactory::CreateMapInfo();
    spawn->MapPvps.resize(1);
    spawn->MakeMapPvp = [](int) { return ArenaMap::Template(); };
    spawn->SpecialEnemy = RivalFactory::Rival();
}

}  // namespace

void Build() {
    GameIcons::Register();
    AudioSetup::AddAudioManager();
    std::vector<GameObject*> roots;

    GameObject* managerOb = Root(roots, "GameManager");
    auto* manager = managerOb->AddComponent<GameManager>();
    manager->danhSachTenNhanVat = CharacterNames::List();
    auto* mission = managerOb->AddComponent<GameController>();
    managerOb->AddComponent<FocusPause>();
    Root(roots, "InGameManager")->AddComponent<InGameManager>()->mTakeDamage = CharacterFactory::CreateFlashMaterial();
    auto* art = Root(roots, "MenuAssetSprite")->AddComponent<MenuAssetSprite>();
    art->Achievements = PanelFactory::AchievementIcons();
    FillSpawning(Root(roots, "SpawnController")->AddComponent<SpawnController>());
    EffectsFactory::AddObjectPool();

    const HudFactory::Hud hud = HudFactory::Build();
    MenuFactory::Build(hud);
    AdsFactory::AddPrivacyButton(hud.uiManager);
    PlayerController* player = PlayerSetup::Spawn(Vector3{0, 0.05f, 0}, hud.joystick);
    Camera* camera = MapFactory::CreateMainCamera(player->transform());

    manager->currentPlayer = player;
    manager->CameraMain = camera;
    manager->uIMenu = hud.uiMenu;
    manager->inputField = hud.inputField;
    // The menu shows the island and the character without the bars over heads; a level shows
    // everything but the stage where item icons are posed.
    manager->layerMaskGamePlay = ~(1u << Layers::kIconStage);
    manager->LayerMaskMenu = manager->layerMaskGamePlay & ~(1u << Layers::kUI);
    mission->KillEnemyTxt = hud.killEnemyTxt;
    mission->timeSurvivalTxt = hud.timeSurvivalTxt;
    // The bag dresses the player as saved at the first frame.
    roots.push_back(BagFactory::Build(hud, player, camera, art));
    roots.push_back(TutorialFactory::Build(hud));

    for (GameObject* go : roots) go->SetActive(true);

    // The record is loaded now: the sky of the map the level will be played on.
    MapFactory::ApplyAtmosphere(manager->playerData.MapNum);
}

}  // namespace GamePlayScene
