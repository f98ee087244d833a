/*
 * Prepares a scene for play: the managers first, then a player wired to its ring, then weapons for
 * that ring. Spawn links the controller and the ChainControll to each other, and AddWeapon reaches
 * the ring through that link, so it has an effect only on a player that already has one.
 */
#include "content/PlayerSetup.h"

#include "content/CharacterFactory.h"
#include "content/CharacterNames.h"
#include "content/WeaponFactory.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameManager.h"
#include "game/player/ChainControll.h"
#include "game/player/PlayerController.h"
#include "game/world/FadeCheck.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace PlayerSetup {

GameObject* CreateManagers() {
    GameObject* manager = GameObject::Create("GameManager");
    // Both objects stay inactive until both exist and their fields are filled, so work done on
    // activation sees the names, the throwaway flag and the flash material.
    manager->SetActive(false);
    auto* gm = manager->AddComponent<GameManager>();
    gm->danhSachTenNhanVat = CharacterNames::List();
    gm->throwawayRecord = true;
    GameObject* inGame = GameObject::Create("InGameManager");
    inGame->SetActive(false);
    inGame->AddComponent<InGameManager>()->mTakeDamage = CharacterFactory::CreateFlashMaterial();
    manager->SetActive(true);
    inGame->SetActive(true);
    return manager;
}

PlayerController* Spawn(const Vector3& position, FloatingJoystick* stick) {
    GameObject* player = Instantiate(CharacterFactory::BuildPlayerTemplate(), position, Quaternion::identity());
    player->name = "Player";
    auto* controller = player->GetComponent<PlayerController>();
    // Scenery between the camera and the player fades while it hides the player.
    player->AddComponent<FadeCheck>();

    // The hub is not a child of the hand: the chain places it at the hand every physics step.
    Rigidbody* hub = WeaponFactory::CreateHub();
    // The path must match the rig's bone names exactly. On a miss the hub stays where it was
    // created and the ring gets a null WeaponPos.
    Transform* weaponPos = player->transform()->Find("Hips/Spine/UpperArm.R/LowerArm.R/Hand.R/WeaponPos");
    if (weaponPos) hub->transform()->SetPosition(weaponPos->position());
    auto* ring = GameObject::Create("ChainControll")->AddComponent<ChainControll>();
    ring->player = controller;
    ring->ChainStart = hub;
    ring->WeaponPos = weaponPos;
    controller->chainControll = ring;
    controller->SetJoystick(stick);
    return controller;
}

void AddWeapon(PlayerController* player, int level) {
    if (!player || !player->chainControll) return;
    player->chainControll->CreateWeapon(level, WeaponFactory::WeaponModel(level), 0);
}

}  // namespace PlayerSetup
