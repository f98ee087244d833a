// What can go wrong in the bag: fingers that leave, come twice or change their mind, the bag
// closing or changing under a drag, damaged saves, and the buttons at their limits. Nothing
// crashes, and the owned and worn items change in number only by a merge, a buy, a drop or a
// delete.
#include <gtest/gtest.h>

#include "game/inventory/ItemDrag.h"
#include "game/shared/AchievementId.h"
#include "game/world/ItemDrop.h"
#include "game/world/WeaponDrop.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "support/BagWorld.h"

namespace {

using Items = std::vector<std::string>;
constexpr int N = PlayerData::kNothingWorn;

// Owned plus worn items.
size_t Count(BagWorld& h) {
    size_t n = h.Owned().size();
    if (h.record().HatUsed != N) ++n;
    for (int w : h.record().WeaponUsed) n += w != N;
    return n;
}

TEST(BagFaults, TheDropGoesToWhatIsUnderTheFingerAtRelease) {
    BagWorld h(BagSave({"W2", "W2", "H1"}, N, {0, N, N, N}));
    h.Open();
    const Vector2 panel = h.CentreOf("BagTitle");
    // Over the bin, then back over the title: nothing is deleted.
    h.DragPath(h.CentreOf("BagSlot0"), {h.CentreOf("DeleteBtn"), panel});
    EXPECT_EQ(h.Owned(), (Items{"H1", "W2", "W2"}));
    EXPECT_EQ(h.Coins(), 0);
    // Over an equal item, then off the window: the item goes home.
    h.DragPath(h.CentreOf("BagSlot0"), {h.CentreOf("BagSlot1"), {-80, -120}});
    EXPECT_EQ(h.Owned(), (Items{"H1", "W2", "W2"}));
    EXPECT_EQ(h.ShownIn("BagSlot0"), "W2");
    // Every slot hovered on the way is its own size again.
    h.world.Frames(90);
    for (const char* name : {"BagSlot0", "BagSlot1", "DeleteSlot"})
        EXPECT_EQ(h.AnySlot(name)->transform()->localScale(), Vector3::one()) << name;
    h.ExpectConsistent();
}

TEST(BagFaults, ASecondFingerCannotDragWhileTheFirstDoes) {
    BagWorld h(BagSave({"W2", "W2", "W5", "H1"}, N, {0, N, N, N}));
    h.Open();
    const Vector2 a = h.CentreOf("BagSlot0"), b = h.CentreOf("BagSlot1");
    const Vector2 c = h.CentreOf("BagSlot2"), d = h.CentreOf("BagSlot5");
    Input::InjectPointerMove(1, a);
    Input::InjectPointerDown(1, a);
    h.world.Frames(1);
    Input::InjectPointerMove(1, a + (b - a) * 0.5f);
    h.world.Frames(1);
    // The second finger drags the level-5 weapon to a free place and lets go first.
    h.DragPath(c, {d}, 2);
    EXPECT_EQ(h.ShownIn("BagSlot2"), "W5");
    EXPECT_EQ(h.ShownIn("BagSlot5"), "");
    Input::InjectPointerMove(1, b);
    h.world.Frames(1);
    Input::InjectPointerUp(1, b);
    h.world.Frames(1);
    EXPECT_EQ(h.Owned(), (Items{"H1", "W3", "W5"})) << "the first finger's merge";
    EXPECT_EQ(h.AnySlot("BagSlot2")->transform()->localScale(), Vector3::one());
    h.ExpectConsistent();
}

TEST(BagFaults, ClosingTheBagOrChangingItUnderADragPutsTheItemBack) {
    BagWorld h(BagSave({"W2", "W2", "H1"}, N, {0, 3, N, N}));
    h.Open();
    const size_t items = Count(h);
    auto startDrag = [&](const char* from, const char* over) {
        const Vector2 a = h.CentreOf(from), b = h.CentreOf(over);
        Input::InjectPointerMove(1, a);
        Input::InjectPointerDown(1, a);
        h.world.Frames(1);
        Input::InjectPointerMove(1, b);
        h.world.Frames(1);
        return b;
    };
    auto release = [&](Vector2 at) {
        Input::InjectPointerUp(1, at);
        h.world.Frames(1);
    };

    // The bag closes (another finger) while an item is carried, then the finger lets go.
    Vector2 at = startDrag("BagSlot0", "BagSlot1");
    h.Tap("CloseBagBtn");
    release(at);
    EXPECT_EQ(h.bag()->DraggedSlot(), nullptr);
    EXPECT_FALSE(h.bag()->itemDrag->IsShown());
    h.Open();
    EXPECT_EQ(h.AlphaOf("BagSlot0"), 1.f);
    EXPECT_EQ(Count(h), items);
    h.Drag("BagSlot0", "BagSlot1");
    EXPECT_EQ(h.Owned(), (Items{"H1", "W3"})) << "the place can be dragged again";

    // The auto-merge lays the bag out anew under a drag: the drag ends, nothing is dropped.
    h.Load();
    h.Open();
    ASSERT_EQ(h.ShownIn("BagSlot1"), "W3");
    at = startDrag("BagSlot1", "WeaponSlot1");  // onto the equal worn weapon
    h.Tap("AutoMergeBtn");
    release(at);
    EXPECT_EQ(h.record().WeaponUsed, (std::array<int, 4>{0, 3, N, N}));
    EXPECT_EQ(h.Owned(), (Items{"H1", "W3"}));

    // The carried item is deleted with another finger: nothing is left to drop.
    h.Tap("BagSlot1");
    const int coins = h.Coins();
    at = startDrag("BagSlot1", "WeaponSlot2");
    h.Tap("DeleteBtn");
    release(at);
    EXPECT_EQ(h.Coins(), coins + UIBag::kDeleteReward);
    EXPECT_EQ(h.record().WeaponUsed, (std::array<int, 4>{0, 3, N, N}));
    EXPECT_EQ(h.Owned(), Items{"H1"});
    EXPECT_EQ(Count(h), items - 2) << "one merge and one delete";
    h.ExpectConsistent();
}

TEST(BagFaults, TappingAndDraggingDuringAMergeAnimation) {
    BagWorld h(BagSave({"W2", "W2", "W3"}, N, {0, N, N, N}));
    h.Open();
    h.Drag("BagSlot0", "BagSlot1");
    ASSERT_TRUE(Tween::IsTweening(h.AnySlot("BagSlot1")->transform())) << "the new item pops";
    // At once: tap the new item, then merge it on.
    h.Tap("BagSlot1");
    EXPECT_EQ(h.bag()->itemSelected.get(), h.AnySlot("BagSlot1"));
    h.Drag("BagSlot1", "BagSlot2");
    EXPECT_EQ(h.Owned(), (Items{"W4"}));
    EXPECT_EQ(h.bag()->itemSelected.get(), nullptr) << "the selected item merged away";
    h.world.Frames(60);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(h.AnySlot("BagSlot" + std::to_string(i))->transform()->localScale(), Vector3::one());
    h.ExpectConsistent();
}

TEST(BagFaults, ADamagedSaveShowsWhatItCanAndLosesNothing) {
    // Levels outside every catalogue, a hat level only weapons have, records of no kind, more
    // entries than places, and worn levels the catalogue does not know.
    nlohmann::json j = nlohmann::json::parse(BagSave({}, 57, {0, -3, 140, N}));
    nlohmann::json items = nlohmann::json::array();
    auto add = [&items](int type, int level) { items.push_back({{"itemType", type}, {"Level", level}}); };
    add(2, -1);
    add(2, 24);
    add(1, 21);
    add(0, 5);
    add(0, N);  // an empty record: skipped without a word
    add(2, 400);
    for (int i = 0; i < 30; ++i) add(2, i % 2 ? 1 : 6);
    j["PlayerListItem"] = items;
    BagWorld h(j.dump(4));
    auto warnings = [&h] {
        int n = 0;
        for (const std::string& e : h.world.events) n += e.find("catalogue does not know") != std::string::npos;
        return n;
    };
    EXPECT_EQ(warnings(), 1);
    for (const char* entry :
         {"weapon level -1", "weapon level 24", "hat level 21", "no kind level 5", "weapon level 400",
          "hat level 57 (worn)", "weapon level -3 (worn)", "weapon level 140 (worn)"})
        EXPECT_TRUE(h.world.Logged(entry)) << entry;
    EXPECT_FALSE(h.world.Logged("level 99"));

    // The first 24 known entries show; the unknown ones and the rest stay in the record, and a
    // slot that shows nothing is really free.
    EXPECT_EQ(h.InPlaces().size(), static_cast<size_t>(UIBag::kBagSlotCount));
    EXPECT_EQ(h.record().HatUsed, N);
    EXPECT_EQ(h.record().WeaponUsed, (std::array<int, 4>{0, N, N, N}));
    EXPECT_EQ(h.Ring(), std::vector<int>{0});
    EXPECT_EQ(h.record().PlayerListItem.size(), 36u + 3u) << "the worn levels set aside join the owned entries";
    EXPECT_EQ(h.world.SaveJson()["PlayerListItem"].size(), 39u);
    auto unknown = [&h] {
        int n = 0;
        for (const Item& i : h.record().PlayerListItem) n += !h.bag()->IsKnown(i.itemType, i.Level);
        return n;
    };
    EXPECT_EQ(unknown(), 9);

    // Merging touches only real items: 15 + 15 equal weapons become a few, nothing unknown goes.
    h.Open();
    h.Tap("AutoMergeBtn");
    EXPECT_EQ(unknown(), 9);
    EXPECT_EQ(h.Badge(), h.record().CheckCanMerge());
    h.Load();
    EXPECT_EQ(unknown(), 9);
    EXPECT_EQ(warnings(), 2) << "once per start";
}

TEST(BagFaults, EveryLevelTextFollowsOneRule) {
    BagWorld h(BagSave({"W20", "W19", "H0"}, N, {23, N, N, N}));
    h.Open();
    EXPECT_EQ(h.LevelTextOf("BagSlot0"), "Max");
    EXPECT_EQ(h.LevelTextOf("BagSlot1"), "Lv. 20");
    EXPECT_EQ(h.LevelTextOf("BagSlot2"), "Lv. 1");
    EXPECT_EQ(h.LevelTextOf("WeaponSlot0"), "Max");
    h.Drag("BagSlot0", "BagSlot9");
    EXPECT_EQ(h.LevelTextOf("BagSlot9"), "Max") << "also after a drag";
    h.Drag("BagSlot9", "WeaponSlot0");
    EXPECT_EQ(h.LevelTextOf("BagSlot9"), "Max") << "the swapped staff";
    EXPECT_EQ(h.LevelTextOf("WeaponSlot0"), "Max");
    h.ExpectConsistent();
}

TEST(BagFaults, TheSelectionShowsAndIsForgottenWhenItsItemChanges) {
    BagWorld h(BagSave({"W2", "W2", "H1", "H1"}, 4, {0, N, N, N}));
    h.Open();
    Transform* frame = h.bag()->borderImg.get();
    h.Tap("BagSlot1");
    ASSERT_TRUE(frame->gameObject()->activeSelf());
    EXPECT_NEAR(frame->position().x, h.CentreOf("BagSlot1").x, 0.5f);
    // A merge into the selected place forgets it: delete then pays nothing.
    h.Drag("BagSlot0", "BagSlot1");
    EXPECT_FALSE(frame->gameObject()->activeSelf());
    h.Tap("DeleteBtn");
    EXPECT_EQ(h.Coins(), 0);
    // So does the auto-merge's new layout.
    h.Tap("BagSlot2");
    ASSERT_EQ(h.bag()->itemSelected.get(), h.AnySlot("BagSlot2"));
    h.Tap("AutoMergeBtn");
    EXPECT_EQ(h.bag()->itemSelected.get(), nullptr);
    EXPECT_FALSE(frame->gameObject()->activeSelf());
    h.Tap("DeleteBtn");
    EXPECT_EQ(h.Coins(), 0);
    // The worn hat can be selected and deleted: it comes off.
    h.Tap("HatSlot");
    EXPECT_TRUE(frame->gameObject()->activeSelf());
    h.Tap("DeleteBtn");
    EXPECT_EQ(h.Coins(), UIBag::kDeleteReward);
    EXPECT_EQ(h.record().HatUsed, N);
    EXPECT_EQ(h.world.gm()->currentPlayer->maxHP, 5.f);
    // The last weapon cannot be deleted.
    h.Tap("WeaponSlot0");
    h.Tap("DeleteBtn");
    EXPECT_EQ(h.Coins(), UIBag::kDeleteReward);
    EXPECT_EQ(h.record().WeaponUsed[0], 0);
    h.ExpectConsistent();
}

TEST(BagFaults, AutoMergeFillsThePlacesFromTheFirstWithoutGaps) {
    BagWorld h(BagSave({"W0", "H3", "W0", "W0", "H3", "W1", "W7"}, N, {0, N, N, N}));
    h.Open();
    h.Drag("BagSlot6", "BagSlot20");
    h.Tap("AutoMergeBtn");
    // Three level-0 weapons and a level-1 one: one level-2 weapon and one level-0 weapon.
    EXPECT_EQ(h.Owned(), (Items{"H4", "W0", "W2", "W7"}));
    for (int i = 0; i < 4; ++i) EXPECT_NE(h.ShownIn("BagSlot" + std::to_string(i)), "") << i;
    for (int i = 4; i < UIBag::kBagSlotCount; ++i) EXPECT_EQ(h.ShownIn("BagSlot" + std::to_string(i)), "") << i;
    EXPECT_FALSE(h.Badge());
    h.ExpectConsistent();
}

TEST(BagFaults, TheBadgeShowsExactlyWhenTwoItemsCanMerge) {
    BagWorld h(BagSave({"W19", "W19", "W20", "W20", "H4", "W4"}, N, {0, N, N, N}, 1000));
    EXPECT_FALSE(h.Badge()) << "top-level items, staffs and different kinds";
    h.Open();
    h.Drag("WeaponSlot0", "BagSlot9");  // the last weapon stays
    h.Drag("BagSlot5", "WeaponSlot1");  // W4 worn
    h.Drag("BagSlot4", "HatSlot");      // H4 worn
    EXPECT_FALSE(h.Badge());
    h.bag()->SetNewItem(h.bag()->GetItemBase(19, ItemType::Hat), false);
    h.bag()->SetNewItem(h.bag()->GetItemBase(3, ItemType::Weapon), false);
    h.bag()->SetNewItem(h.bag()->GetItemBase(3, ItemType::Weapon), false);
    EXPECT_TRUE(h.Badge()) << "a new pair";
    h.Drag("BagSlot6", "BagSlot5");
    EXPECT_EQ(h.ShownIn("BagSlot5"), "W4");
    EXPECT_FALSE(h.Badge()) << "its merge equals only a worn weapon";
    h.ExpectConsistent();
}

TEST(BagFaults, BuyingNeedsThePriceAndAFreePlaceAndStaysInTheCatalogue) {
    BagWorld h(BagSave({}, N, {0, N, N, N}, UIBag::kBuyPrice - 1));
    h.Open();
    h.Tap("BuyBtn");
    EXPECT_EQ(h.Coins(), UIBag::kBuyPrice - 1);
    EXPECT_TRUE(h.Owned().empty());

    // At the highest level every draw still names an item of the catalogue.
    int hats = 0;
    for (int round = 0; round < 4; ++round) {
        h.record().PlayerListItem.clear();
        h.record().LevelMap = GameManager::kHighestLevel;
        h.world.gm()->SaveData();
        h.Load();
        h.Open();
        h.world.gm()->UpdateCoin(UIBag::kBuyPrice * UIBag::kBagSlotCount - h.Coins());
        for (int i = 0; i < UIBag::kBagSlotCount; ++i) h.Tap("BuyBtn");
        EXPECT_EQ(h.Coins(), 0);
        EXPECT_EQ(h.InPlaces().size(), static_cast<size_t>(UIBag::kBagSlotCount));
        for (const Item& i : h.record().PlayerListItem) {
            EXPECT_TRUE(h.bag()->IsKnown(i.itemType, i.Level)) << Code(i.itemType, i.Level);
            hats += i.itemType == ItemType::Hat;
        }
        // A full bag takes no coins.
        h.world.gm()->UpdateCoin(UIBag::kBuyPrice - h.Coins());
        h.Tap("BuyBtn");
        EXPECT_EQ(h.Coins(), UIBag::kBuyPrice);
        h.ExpectConsistent();
    }
    EXPECT_GT(hats, 10);
    EXPECT_LT(hats, 50);
}

TEST(BagFaults, WatchingForCoinsPaysNothingWithoutACompletedAd) {
    BagWorld h(BagSave({}, N, {0, N, N, N}, 10));
    h.Open();
    const int videos = h.record().GetAchievement(AchievementId::WatchAd)->Current;
    h.Tap("CoinWatchAdBtn");
    h.world.Frames(30);
    EXPECT_EQ(h.Coins(), 10);
    EXPECT_EQ(h.record().GetAchievement(AchievementId::WatchAd)->Current, videos);
}

TEST(BagFaults, ALevelsDropsGoToTheBagWhileAPlaceIsFree) {
    BagWorld h(BagSave({}, N, {0, N, N, N}));
    h.record().LevelMap = GameManager::kHighestLevel;
    for (int i = 0; i < UIBag::kBagSlotCount; ++i) {
        GameObject* drop = WeaponDrop::DropItem({0, 3, 0});
        ASSERT_NE(drop, nullptr);
        const int id = drop->GetComponent<ItemDrop>()->ID;
        EXPECT_TRUE(h.bag()->IsKnown(ItemType::Weapon, id));
        EXPECT_EQ(h.record().PlayerListItem.back().Level, id);
    }
    EXPECT_EQ(h.InPlaces().size(), static_cast<size_t>(UIBag::kBagSlotCount));
    // A full bag: the weapon still lies in the level, and is not kept.
    EXPECT_NE(WeaponDrop::DropItem({0, 3, 0}), nullptr);
    EXPECT_EQ(h.record().PlayerListItem.size(), static_cast<size_t>(UIBag::kBagSlotCount));
    // Picking a weapon up puts it on the ring for the level only.
    const std::array<int, 4> worn = h.record().WeaponUsed;
    WeaponDrop::WearItemInGame(7, h.world.gm()->currentPlayer->chainControll.get());
    EXPECT_EQ(h.Ring(), (std::vector<int>{0, 7}));
    EXPECT_EQ(h.record().WeaponUsed, worn);
}

TEST(BagFaults, TheColourButtonTintsTheBodyFromItsColours) {
    BagWorld h(BagSave({}, N, {0, N, N, N}));
    h.Open();
    UIBag* bag = h.bag();
    ASSERT_NE(bag->Bodycolor, nullptr);
    for (int i = 0; i < 10; ++i) {
        h.Tap("ChangeColorBtn");
        const Color c = bag->Bodycolor->color();
        EXPECT_NE(std::find(bag->colors.begin(), bag->colors.end(), c), bag->colors.end());
    }
}

}  // namespace
