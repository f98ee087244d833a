#include "content/LookStaffScene.h"

#include <string>

#include "content/CharacterFactory.h"
#include "content/EffectsFactory.h"
#include "content/MapFactory.h"
#include "content/PlayerSetup.h"
#include "content/WeaponFactory.h"
#include "game/flow/GameManager.h"
#include "game/player/ChainControll.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerGun.h"
#include "game/player/Weapon.h"
#include "game/progress/ItemBase.h"
#include "game/progress/ItemSO.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace LookStaffScene {
namespace {

constexpr float kLaneX[] = {-3.f, -1.f, 1.f, 3.f};

// A staff lying on a post, its orb toward +z, armed with its catalogue numbers.
PlayerGun* Mount(int level, const Vector3& at, bool boosted) {
    static auto post = MeshBuilder()
                           .SetColor(Color::Bytes(150, 152, 166))
                           .SetTransform({0, 0.1f, 0})
                           .Cylinder(0.35f, 0.2f, 10)
                           .SetColor(Color::Bytes(206, 146, 82))
                           .SetTransform({0, 0.5f, 0})
                           .Cylinder(0.07f, 0.8f, 8)
                           .Build(true);
    GameObject* stand = GameObject::Create("Stand" + std::to_string(level));
    stand->transform()->SetPosition(at);
    auto* r = stand->AddComponent<MeshRenderer>();
    r->mesh = post;
    r->SetSharedMaterial(std::make_shared<Material>(ShaderKind::Lit));

    // The staff's forward points back at where a hub would be; its orb and muzzle face +z.
    GameObject* staff =
        Instantiate(WeaponFactory::WeaponModel(level), at + Vector3{0, 1.f, -0.8f}, Quaternion::Euler(0, 180, 0));
    for (int i = 0; i < WeaponFactory::kChainLinks; ++i)
        if (Transform* link = staff->transform()->Find("Link" + std::to_string(i)))
            link->gameObject()->SetActive(false);
    const std::vector<ItemSO> catalogue = ItemBase::listWeaponBase();
    auto* weapon = staff->AddComponent<Weapon>();
    const ItemSO& item = catalogue[static_cast<size_t>(level)];
    weapon->Init(level, static_cast<float>(item.value), static_cast<float>(level / 10 + 2), item.effect1, item.effect2);
    if (boosted) weapon->Boost();
    return staff->GetComponent<PlayerGun>();
}

void Targets(float z) {
    for (int i = 0; i < 4; ++i) {
        CharacterLook look;
        look.name = "Target" + std::to_string(i);
        Instantiate(CharacterFactory::BuildCharacterTemplate(look), Vector3{kLaneX[i], 0, z},
                    Quaternion::Euler(0, 180, 0));
    }
}

}  // namespace

void Build() {
    MapFactory::BuildMap(0);
    EffectsFactory::AddObjectPool();
    GameManager::GameState = GameState::Gameplay;
    Targets(6.f);
    for (int i = 0; i < 4; ++i) {
        for (bool boosted : {false, true}) {
            PlayerGun* gun = Mount(20 + i, {kLaneX[i], 0, boosted ? -6.5f : -2.5f}, boosted);
            if (!gun) continue;
            // A first volley at once, so a still taken a moment later shows every element in
            // flight; after it each staff keeps its own interval.
            if (gun->IsShotgun) {
                const Vector3 f = gun->dir->forward(), r = gun->dir->right();
                for (Vector3 d : {f - r, f, f + r}) gun->Shoot(d);
            } else {
                gun->Shoot(gun->dir->forward());
            }
        }
    }
    Camera* cam = MapFactory::CreateMainCamera(nullptr);
    cam->transform()->SetPosition({0, 15.f, -17.f});
    cam->transform()->LookAt({0, 0.f, 1.5f});
}

void BuildFade() {
    MapFactory::BuildMap(0);
    GameManager::GameState = GameState::Gameplay;
    // Tree1 of the palm island stands at (11, 0, 10): the player just north of it.
    PlayerController* player = PlayerSetup::Spawn({11.f, 0.05f, 11.7f}, nullptr);
    PlayerSetup::AddWeapon(player, 4);
    player->chainControll->ShowWeapon(true);
    MapFactory::CreateMainCamera(player->transform());
}

}  // namespace LookStaffScene
