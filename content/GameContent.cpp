#include "content/GameContent.h"

#include "content/RenderTestScene.h"
#include "platform/scene/SceneManager.h"

namespace GameContent {

void Register(const AppOptions& /*options*/) {
    // Looks at the renderer and the UI: `ringfall --scene rendertest`.
    SceneManager::RegisterScene("rendertest", 100, RenderTestScene::Build);
    SceneManager::RegisterScene("uigallery", 101, RenderTestScene::BuildGallery);
}

}  // namespace GameContent
