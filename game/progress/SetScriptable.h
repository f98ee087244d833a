#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class ItemSO;
class Mesh;
class Sprite;

// Authoring helper: at creation gives every item definition its kind, its level (its index)
// and its art from parallel arrays indexed by level. Values, effects and the special flag are
// authored in each definition and left alone. Art missing for a level leaves that reference
// empty.
class SetScriptable : public Behaviour {
    RINGFALL_COMPONENT(SetScriptable)
public:
    std::vector<Ref<GameObject>> Weapon;           // weapon models
    std::vector<std::shared_ptr<const Mesh>> Hat;  // hat meshes
    std::vector<std::shared_ptr<const Sprite>> SpriteHats;
    std::vector<std::shared_ptr<const Sprite>> SpriteWeapons;
    std::vector<std::shared_ptr<ItemSO>> itemWeapons;  // the definitions to fill
    std::vector<std::shared_ptr<ItemSO>> itemHats;

    void SetWeapon();
    void SetHat();

protected:
    void Awake() override;
};
