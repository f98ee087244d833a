#include "content/GameContent.h"

#include "content/GamePlayScene.h"
#include "content/LookCharacterScene.h"
#include "content/RenderTestScene.h"
#include "content/SplashScene.h"
#include "platform/scene/SceneManager.h"

namespace GameContent {

void Register(const AppOptions& /*options*/) {
    SceneManager::RegisterScene(SplashScene::kName, SplashScene::kBuildIndex, SplashScene::Build);
    SceneManager::RegisterScene(GamePlayScene::kName, GamePlayScene::kBuildIndex, GamePlayScene::Build);
    // Looks at the renderer and the UI: `ringfall --scene rendertest`.
    SceneManager::RegisterScene("rendertest", 100, RenderTestScene::Build);
    SceneManager::RegisterScene("uigallery", 101, RenderTestScene::BuildGallery);
    // Looks at the characters: `ringfall --scene lookcharacter`.
    SceneManager::RegisterScene("lookcharacter", 104, LookCharacterScene::Build);
}

}  // namespace GameContent
