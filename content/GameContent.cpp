#include "content/GameContent.h"

#include <vector>

#include "content/BossFactory.h"
#include "content/GameIcons.h"
#include "content/GamePlayScene.h"
#include "content/ItemCatalogue.h"
#include "content/Layers.h"
#include "content/LookBossScene.h"
#include "content/LookCharacterScene.h"
#include "content/LookEnemyScene.h"
#include "content/LookFxScene.h"
#include "content/LookMapScene.h"
#include "content/LookRingScene.h"
#include "content/LookStaffScene.h"
#include "content/LookWorldScene.h"
#include "content/MapFactory.h"
#include "content/RenderTestScene.h"
#include "content/SandboxScene.h"
#include "content/SplashScene.h"
#include "content/TrainingScene.h"
#include "content/WeaponFactory.h"
#include "game/progress/ItemBase.h"
#include "platform/scene/SceneManager.h"

namespace GameContent {
namespace {
// The weapons with the models they are worn and dropped as; their icons are rendered only where
// a screen shows them.
std::vector<ItemSO> WeaponsWithModels() {
    std::vector<ItemSO> items = ItemCatalogue::Weapons();
    for (ItemSO& so : items) so.ob = WeaponFactory::WeaponModel(so.Lv);
    return items;
}
// The hats with the meshes they are worn with (the rivals put theirs on from this list).
std::vector<ItemSO> HatsWithMeshes() {
    std::vector<ItemSO> items = ItemCatalogue::Hats();
    for (ItemSO& so : items) so.mesh = WeaponFactory::HatMesh(so.Lv);
    return items;
}
}  // namespace

void Register(const AppOptions& /*options*/) {
    GameIcons::Register();
    ConfigureLayers();
    ItemBase::Register(WeaponsWithModels, HatsWithMeshes);
    SceneManager::RegisterScene(SplashScene::kName, SplashScene::kBuildIndex, SplashScene::Build);
    SceneManager::RegisterScene(GamePlayScene::kName, GamePlayScene::kBuildIndex, GamePlayScene::Build);
    // Every engine feature at once: `ringfall --scene sandbox`.
    SceneManager::RegisterScene(SandboxScene::kName, SandboxScene::kBuildIndex, SandboxScene::Build);
    // The training ground, already in play: `ringfall --scene training`.
    SceneManager::RegisterScene(TrainingScene::kName, TrainingScene::kBuildIndex, TrainingScene::Build);
    // Looks at the renderer and the UI: `ringfall --scene rendertest`.
    SceneManager::RegisterScene("rendertest", 100, RenderTestScene::Build);
    SceneManager::RegisterScene("uigallery", 101, RenderTestScene::BuildGallery);
    // Every pooled effect and floating number, fired in a loop: `ringfall --scene lookfx`.
    SceneManager::RegisterScene("lookfx", 106, LookFxScene::Build);
    // The ring, the item models and their icons: `--scene lookring`, `--scene lookicons`.
    SceneManager::RegisterScene("lookring", 102, LookRingScene::Build);
    SceneManager::RegisterScene("lookicons", 103, LookRingScene::BuildIcons);
    // The staffs' shots (`--scene lookstaffs`) and a tree fading in front of the player
    // (`--scene lookfade`).
    SceneManager::RegisterScene("lookstaffs", 170, LookStaffScene::Build);
    SceneManager::RegisterScene("lookfade", 171, LookStaffScene::BuildFade);
    // Looks at the characters: `ringfall --scene lookcharacter`.
    SceneManager::RegisterScene("lookcharacter", 104, LookCharacterScene::Build);
    // The six maps from above with the arena's points marked (`--scene lookmap3`), and from the
    // follow camera (`--scene lookmapplay3`).
    for (int i = 0; i < MapFactory::kMapCount; ++i) {
        SceneManager::RegisterScene("lookmap" + std::to_string(i), 130 + i, [i] { LookMapScene::Build(i, true); });
        SceneManager::RegisterScene("lookmapplay" + std::to_string(i), 140 + i, [i] { LookMapScene::Build(i, false); });
    }
    // The breakables, pickups, diamonds, goal and dropped weapons: `ringfall --scene lookworld`.
    SceneManager::RegisterScene("lookworld", 107, LookWorldScene::Build);
    // Looks at the enemies: `--scene lookenemies` (the kinds in a row), `--scene lookfight` (a
    // wave of them from the follow camera).
    SceneManager::RegisterScene("lookenemies", 110, LookEnemyScene::Build);
    SceneManager::RegisterScene("lookfight", 111, LookEnemyScene::BuildFight);
    // Looks at the bosses: `--scene lookbosses` (the seven in a row), `--scene lookboss4` (the
    // boss of level 25 coming at the player, with its bar on the HUD).
    SceneManager::RegisterScene("lookbosses", 112, LookBossScene::Build);
    for (int i = 0; i < BossFactory::kBossCount; ++i)
        SceneManager::RegisterScene("lookboss" + std::to_string(i), 150 + i, [i] { LookBossScene::BuildFight(i); });
}

}  // namespace GameContent
