#include "content/GamePlayScene.h"

#include <vector>

#include "content/CharacterNames.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameManager.h"
#include "game/progress/MenuAssetSprite.h"
#include "platform/core/GameObject.h"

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
    std::vector<GameObject*> roots;

    GameObject* manager = Root(roots, "GameManager");
    manager->AddComponent<GameManager>()->danhSachTenNhanVat = CharacterNames::List();

    Root(roots, "InGameManager")->AddComponent<InGameManager>();
    Root(roots, "MenuAssetSprite")->AddComponent<MenuAssetSprite>();

    for (GameObject* go : roots) go->SetActive(true);
}

}  // namespace GamePlayScene
