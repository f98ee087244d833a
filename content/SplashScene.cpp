#include "content/SplashScene.h"

#include "game/flow/CheckAOA.h"
#include "game/flow/GameLoaderStart.h"
#include "platform/core/GameObject.h"

namespace SplashScene {

void Build() {
    GameObject* loader = GameObject::Create("GameLoaderStart");
    auto* start = loader->AddComponent<GameLoaderStart>();
    start->tipPool = {
        "拖动摇杆移动角色，旋转的武器会击倒敌人",
        "两件相同等级的装备可以合并成更高一级",
        "戴上帽子可以提高生命值",
        "每五关会出现强大的首领",
    };
    loader->AddComponent<CheckAOA>();
}

}  // namespace SplashScene
