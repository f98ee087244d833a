#include "content/GameContent.h"

#include "content/GamePlayScene.h"
#include "content/SplashScene.h"
#include "platform/scene/SceneManager.h"

namespace GameContent {

void Register(const AppOptions& /*options*/) {
    SceneManager::RegisterScene(SplashScene::kName, SplashScene::kBuildIndex, SplashScene::Build);
    SceneManager::RegisterScene(GamePlayScene::kName, GamePlayScene::kBuildIndex, GamePlayScene::Build);
}

}  // namespace GameContent
