// A staff on the player's ring in the game scene: copied from the catalogue's model as the bag
// puts it on, it shoots only while a level is played.
#include <gtest/gtest.h>

#include "content/WeaponFactory.h"
#include "game/player/ChainControll.h"
#include "game/player/FireBall.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerGun.h"
#include "game/player/Weapon.h"
#include "support/LevelWorld.h"

namespace {

int LiveBalls() {
    int n = 0;
    for (FireBall* b : FindObjectsOfType<FireBall>()) n += !b->gameObject()->IsDestroying();
    return n;
}

TEST(StaffInPlay, AStaffOnTheRingShootsOnlyWhileTheLevelIsPlayed) {
    LevelWorld w;
    GameManager* gm = w.world.gm();
    PlayerController* player = gm->currentPlayer;
    ASSERT_TRUE(player && player->chainControll);
    player->chainControll->CreateWeapon(20, WeaponFactory::WeaponModel(20), 1);
    auto* gun = player->chainControll->WeaponsUse.back()->GetComponent<PlayerGun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->owner.get(), player->gameObject());
    EXPECT_EQ(gun->GunType, GunType::Fire);

    w.Run(4.f);  // the menu: the staff is hidden with the ring
    EXPECT_EQ(LiveBalls(), 0);

    gm->PlayGame();
    int most = 0;
    for (int i = 0; i < 40; ++i) {
        w.Run(0.1f);
        most = std::max(most, LiveBalls());
    }
    EXPECT_GE(most, 1);
    for (FireBall* b : FindObjectsOfType<FireBall>()) {
        EXPECT_EQ(b->owner.get(), player->gameObject());
        EXPECT_FLOAT_EQ(b->damage, gun->GetComponent<Weapon>()->damage);
    }
}

}  // namespace
