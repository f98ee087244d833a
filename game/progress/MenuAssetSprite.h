#pragma once

#include <memory>
#include <vector>

#include "platform/core/MonoSingleton.h"

class Mesh;
class Sprite;

// Shared pictures of the menus (scene data): what an emptied hat or weapon slot shows, the
// icon of each achievement by index, and the end-screen backgrounds.
class MenuAssetSprite : public MonoSingleton<MenuAssetSprite> {
    RINGFALL_COMPONENT(MenuAssetSprite)
public:
    std::shared_ptr<const Sprite> HatDefault;
    std::shared_ptr<const Sprite> WeaponDefault;
    std::shared_ptr<const Sprite> BoxDefault;
    std::vector<std::shared_ptr<const Mesh>> Hats;
    std::vector<std::shared_ptr<const Sprite>> Achievements;  // index = achievement Id
    std::shared_ptr<const Sprite> bgLose;
    std::shared_ptr<const Sprite> bgWin;
};
