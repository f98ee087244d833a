#include "content/GameContent.h"

#include "content/GameIcons.h"
#include "content/GamePlayScene.h"
#include "content/ItemCatalogue.h"
#include "content/Layers.h"
#include "content/LookCharacterScene.h"
#include "content/LookFxScene.h"
#include "content/LookRingScene.h"
#include "content/RenderTestScene.h"
#include "content/SandboxScene.h"
#include "content/SplashScene.h"
#include "content/TrainingScene.h"
#include "game/progress/ItemBase.h"
#include "platform/scene/SceneManager.h"

namespace GameContent {

void Register(const AppOptions& /*options*/) {
    GameIcons::Register();
    ConfigureLayers();
    ItemBase::Register(ItemCatalogue::Weapons, ItemCatalogue::Hats);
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
    // Looks at the characters: `ringfall --scene lookcharacter`.
    SceneManager::RegisterScene("lookcharacter", 104, LookCharacterScene::Build);
}

}  // namespace GameContent
