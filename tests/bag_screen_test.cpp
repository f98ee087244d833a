// The bag through the screen a player sees, from saves the game itself wrote: a new player's
// first start, and the menu after the first level, where the bag opens, merges, wears, deletes,
// buys and closes, every change on disk at once.
#include <gtest/gtest.h>

#include "game/inventory/ItemDrag.h"
#include "game/shared/AchievementId.h"
#include "game/ui/UIMenu.h"
#include "platform/core/Transform.h"
#include "support/BagWorld.h"

namespace {

using Items = std::vector<std::string>;

TEST(BagScreen, ANewPlayerWearsTheFirstWeaponAndOwnsTheStartingItems) {
    BagWorld h;
    EXPECT_FALSE(h.Shown("InventoryBtn")) << "the bag opens after the first level";
    EXPECT_EQ(h.ShownIn("WeaponSlot0"), "W0");
    EXPECT_EQ(h.LevelTextOf("WeaponSlot0"), "Lv. 1");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(h.ShownIn("BagSlot" + std::to_string(i)), "W0");
        EXPECT_EQ(h.LevelTextOf("BagSlot" + std::to_string(i)), "Lv. 1");
    }
    EXPECT_EQ(h.ShownIn("BagSlot4"), "H0");
    for (int i = 5; i < UIBag::kBagSlotCount; ++i) {
        EXPECT_EQ(h.ShownIn("BagSlot" + std::to_string(i)), "");
        EXPECT_EQ(h.AlphaOf("BagSlot" + std::to_string(i)), 0.f) << "an empty place is invisible";
    }
    EXPECT_EQ(h.Ring(), std::vector<int>{0});
    EXPECT_EQ(h.world.gm()->currentPlayer->maxHP, 5.f) << "bare-headed";
    h.ExpectConsistent();

    // A second first start (the app closed before playing) gives nothing twice.
    h.Load();
    EXPECT_EQ(h.Owned(), (Items{"H0", "W0", "W0", "W0", "W0"}));
    EXPECT_EQ(h.Ring(), std::vector<int>{0});
    h.ExpectConsistent();
}

TEST(BagScreen, AfterTheFirstLevelTheBagOpensMergesWearsDeletesBuysAndCloses) {
    BagWorld h;
    h.ui->EndGame(true);  // the first level won: the end screen settles it and saves
    h.world.Frames(1);
    h.Load();
    ASSERT_TRUE(h.Shown("InventoryBtn"));
    ASSERT_FALSE(h.Shown("UIInventory"));
    PlayerController* player = h.world.gm()->currentPlayer;

    h.Open();
    EXPECT_TRUE(h.Shown("UIInventory"));
    EXPECT_FALSE(h.Shown("UIMenu"));
    EXPECT_EQ(player->transform()->parent(), GameObject::Find("UIPos")->transform())
        << "the character stands in the bag";
    EXPECT_FALSE(player->chainControll->WeaponsUse[0]->gameObject()->activeSelf()) << "its ring hidden";
    EXPECT_EQ(h.ShownIn("WeaponSlot0"), "W0");
    EXPECT_EQ(h.ShownIn("HatSlot"), "");
    EXPECT_EQ(h.InPlaces(), (Items{"H0", "W0", "W0", "W0", "W0"}));
    EXPECT_TRUE(h.Badge()) << "equal items can merge";

    // A merge by dragging one item onto an equal one.
    const int weaponMerges = h.record().GetAchievement(AchievementId::MergeWeapon)->Current;
    const int merges = h.record().GetAchievement(AchievementId::MergeAny)->Current;
    h.Drag("BagSlot0", "BagSlot1");
    EXPECT_EQ(h.ShownIn("BagSlot0"), "");
    EXPECT_EQ(h.AlphaOf("BagSlot0"), 0.f);
    EXPECT_EQ(h.ShownIn("BagSlot1"), "W1");
    EXPECT_EQ(h.LevelTextOf("BagSlot1"), "Lv. 2");
    EXPECT_EQ(h.Owned(), (Items{"H0", "W0", "W0", "W1"}));
    EXPECT_EQ(h.record().GetAchievement(AchievementId::MergeWeapon)->Current, weaponMerges + 1);
    EXPECT_EQ(h.record().GetAchievement(AchievementId::MergeAny)->Current, merges + 1);
    EXPECT_TRUE(h.bag()->fxMerge->activeSelf()) << "the burst plays";
    h.ExpectConsistent();

    // Wearing the new weapon in an empty weapon slot: on the ring, and the tutorial is over.
    ASSERT_TRUE(h.record().IsTutorial);
    h.Drag("BagSlot1", "WeaponSlot1");
    EXPECT_EQ(h.ShownIn("WeaponSlot1"), "W1");
    EXPECT_EQ(h.ShownIn("BagSlot1"), "");
    EXPECT_EQ(h.Ring(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(h.world.SaveJson()["IsTutorial"].get<bool>());
    h.ExpectConsistent();

    // Delete pays once for the selected item.
    const int coins = h.Coins();
    h.Tap("BagSlot2");
    EXPECT_TRUE(h.bag()->borderImg->gameObject()->activeSelf()) << "the selection shows";
    h.Tap("DeleteBtn");
    EXPECT_EQ(h.Coins(), coins + UIBag::kDeleteReward);
    EXPECT_EQ(h.ShownIn("BagSlot2"), "");
    EXPECT_FALSE(h.bag()->borderImg->gameObject()->activeSelf());
    h.Tap("DeleteBtn");
    EXPECT_EQ(h.Coins(), coins + UIBag::kDeleteReward) << "nothing left to pay for";
    EXPECT_EQ(h.Owned(), (Items{"H0", "W0"}));
    h.ExpectConsistent();

    // Buying with exactly the price leaves nothing and brings one item to the first free place.
    h.world.gm()->UpdateCoin(UIBag::kBuyPrice - h.Coins());
    h.Tap("BuyBtn");
    EXPECT_EQ(h.Coins(), 0);
    EXPECT_EQ(h.world.SaveJson()["coin"], 0);
    EXPECT_EQ(h.Owned().size(), 3u);
    EXPECT_NE(h.ShownIn("BagSlot0"), "");
    h.ExpectConsistent();

    h.Tap("CloseBagBtn");
    EXPECT_TRUE(h.Shown("UIMenu"));
    EXPECT_FALSE(h.Shown("UIInventory"));
    EXPECT_EQ(player->transform()->parent(), nullptr);
    EXPECT_EQ(player->transform()->position(), Vector3::zero());
    for (const Ref<Weapon>& w : player->chainControll->WeaponsUse)
        EXPECT_TRUE(w->gameObject()->activeInHierarchy()) << "the ring shows again";

    // The next start lays out what was saved.
    const std::vector<std::string> owned = h.Owned();
    h.Load();
    EXPECT_EQ(h.Owned(), owned);
    EXPECT_EQ(h.Ring(), (std::vector<int>{0, 1}));
    h.ExpectConsistent();
}

TEST(BagScreen, TheDraggedItemFollowsTheFingerAboveEverySlotAndTheTargetIsFramed) {
    BagWorld h(BagSave({"W3", "W3", "H1"}, 99, {0, 99, 99, 99}));
    h.Open();
    const Vector2 from = h.CentreOf("BagSlot0");
    const Vector2 over = h.CentreOf("BagSlot1");
    ItemDrag* drag = h.bag()->itemDrag;
    Input::InjectPointerMove(0, from);
    Input::InjectPointerDown(0, from);
    h.world.Frames(1);
    for (int i = 1; i <= 6; ++i) {
        Input::InjectPointerMove(0, from + (over - from) * (i / 6.f));
        h.world.Frames(1);
    }
    ASSERT_TRUE(drag->IsShown());
    const Vector3 at = drag->dragIcon->transform()->position();
    EXPECT_NEAR(at.x, over.x, 1.f);
    EXPECT_NEAR(at.y, over.y, 1.f);
    // Drawn after every slot of the screen.
    Transform* screen = GameObject::Find("UIInventory")->transform();
    EXPECT_EQ(drag->transform()->GetSiblingIndex(), screen->childCount() - 1);
    ASSERT_TRUE(drag->targetFrame->gameObject()->activeSelf());
    const Vector3 frame = drag->targetFrame->transform()->position();
    EXPECT_NEAR(frame.x, over.x, 1.f);
    EXPECT_EQ(drag->targetFrame->color, drag->mergeColor);
    EXPECT_EQ(h.AlphaOf("BagSlot0"), 0.35f) << "its own place shows it lifted";

    // Over a place it cannot go to, no frame.
    const Vector2 hat = h.CentreOf("BagSlot2");
    Input::InjectPointerMove(0, hat);
    h.world.Frames(1);
    EXPECT_FALSE(drag->targetFrame->gameObject()->activeSelf());
    Input::InjectPointerUp(0, hat);
    h.world.Frames(1);
    EXPECT_FALSE(drag->IsShown());
    EXPECT_EQ(h.AlphaOf("BagSlot0"), 1.f);
    EXPECT_EQ(h.Owned(), (Items{"H1", "W3", "W3"}));
    h.ExpectConsistent();
}

}  // namespace
