// Every drop rule of the bag, each played as a real drag from one slot to another on a save
// made for it: merges in the bag and into worn items (and the refusals at the top level, for
// staffs and for different kinds), moves, wearing, swaps, taking off (the last weapon stays)
// and the bin. After each drop the places, the slots, the ring and the file agree.
#include <gtest/gtest.h>

#include "game/shared/AchievementId.h"
#include "support/BagWorld.h"

namespace {

using Items = std::vector<std::string>;
using Worn = std::array<int, 4>;
// Marks an empty hat or weapon slot in the tables below, kept short so that a row of four slots
// stays readable.
constexpr int N = PlayerData::kNothingWorn;

// One row holds the state before, the drag, the state after and the expected gains. Rows are
// filled by position, so the order of the fields matters, and a new one belongs at the end with a
// default. Item codes are a kind letter, W or H, followed by the level as stored, which counts
// from 0.
struct DropCase {
    const char* name;
    // Items in the bag only, not the worn ones. They take the places in order, so the first code
    // lies in BagSlot0.
    Items owned;
    int hat;
    // One entry for each weapon slot: the level worn there, or N. Gaps are allowed, as in {0, N,
    // 5, N}.
    Worn weapons;
    const char* from;
    const char* to;
    // Compared after sorting, so the order in a row does not matter; the place of an item is
    // checked through `lands`.
    Items ownedAfter;
    int hatAfter;
    Worn weaponsAfter;
    int coins = 0;                                    // paid by the drop
    int weaponMerges = 0, hatMerges = 0, merges = 0;  // achievement steps 1, 2 and 4
    // Left null when the row makes no claim about a place.
    const char* lands = nullptr;                      // a place that then shows `landed`
    const char* landed = nullptr;
};

// Returns the running count, so callers compare a value from before the drag with one from after.
// The id has to exist in the record, because the result is used without a null check.
int Progress(BagWorld& h, int id) { return h.record().GetAchievement(id)->Current; }

void Play(const std::vector<DropCase>& cases) {
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new world from its own save, so no drop can influence the next one.
        BagWorld h(BagSave(c.owned, c.hat, c.weapons));
        h.Open();
        // The starting values are read once the bag is open and before the drag, so the checks
        // below see only what the drop itself changed.
        const int coins = h.Coins();
        const int weaponMerges = Progress(h, AchievementId::MergeWeapon);
        const int hatMerges = Progress(h, AchievementId::MergeHat);
        const int merges = Progress(h, AchievementId::MergeAny);
        // One side is turned into a string so that the text is compared and not two pointers.
        if (std::string(c.from) == c.to) {
            // Out and back again: a drag, not a tap.
            const Vector2 home = h.CentreOf(c.from);
            h.DragPath(home, {home + Vector2{0, 300}, home});
        } else {
            h.Drag(c.from, c.to);
        }
        // The table row is const, so the list is sorted in a copy to match the sorted order in
        // which the owned items are compared.
        Items want = c.ownedAfter;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(h.Owned(), want);
        EXPECT_EQ(h.record().HatUsed, c.hatAfter);
        EXPECT_EQ(h.record().WeaponUsed, c.weaponsAfter);
        EXPECT_EQ(h.Coins(), coins + c.coins);
        EXPECT_EQ(Progress(h, AchievementId::MergeWeapon), weaponMerges + c.weaponMerges);
        EXPECT_EQ(Progress(h, AchievementId::MergeHat), hatMerges + c.hatMerges);
        EXPECT_EQ(Progress(h, AchievementId::MergeAny), merges + c.merges);
        if (c.lands) EXPECT_EQ(h.ShownIn(c.lands), c.landed);
        // The ring is re-spaced for what it carries, and the wearer's health follows the hat.
        PlayerController* player = h.world.gm()->currentPlayer;
        // The ring keeps one start position for each weapon it carries, so a drop that changes the
        // worn weapons has to rebuild that list too.
        EXPECT_EQ(player->chainControll->StartPosWeapon.size(), h.Ring().size());
        const int hat = h.record().HatUsed;
        // N is no index into the hat list, so the bare-headed case is decided first. A worn hat
        // adds its catalogue value to the base health of 5.
        const float hp = hat == N ? 5.f : static_cast<float>(h.bag()->listHatBase[static_cast<size_t>(hat)].value) + 5;
        EXPECT_EQ(player->maxHP, hp);
        // The carried picture has to be hidden after every drop, refused ones included.
        EXPECT_FALSE(h.bag()->itemDrag->IsShown());
        h.ExpectConsistent();
    }
}

TEST(BagDrops, InTheBag) {
    // The numbers after the weapon slots are coins, weapon merges, hat merges and merges of any
    // kind, so 0, 1, 0, 1 is a weapon merge in the bag, which advances two counters. The merged
    // item appears in the place it was dropped on, whichever way the drag went. Level 19 is the
    // top for ordinary weapons, so W19 pairs stay apart, and so do staffs, here W20. A refused
    // drop leaves both items where they were.
    Play({
        {"equal weapons merge into the next level",
         {"W3", "W3"},
         N,
         {0, N, N, N},
         "BagSlot0",
         "BagSlot1",
         {"W4"},
         N,
         {0, N, N, N},
         0,
         1,
         0,
         1,
         "BagSlot1",
         "W4"},
        {"two level-18 hats make one of 19",
         {"H18", "H18"},
         N,
         {0, N, N, N},
         "BagSlot1",
         "BagSlot0",
         {"H19"},
         N,
         {0, N, N, N},
         0,
         0,
         1,
         1,
         "BagSlot0",
         "H19"},
        {"items at the top level stay apart",
         {"W19", "W19"},
         N,
         {0, N, N, N},
         "BagSlot0",
         "BagSlot1",
         {"W19", "W19"},
         N,
         {0, N, N, N},
         0,
         0,
         0,
         0,
         "BagSlot0",
         "W19"},
        {"equal staffs stay apart",
         {"W20", "W20"},
         N,
         {0, N, N, N},
         "BagSlot0",
         "BagSlot1",
         {"W20", "W20"},
         N,
         {0, N, N, N}},
        {"a hat and a weapon of one level stay apart",
         {"W4", "H4"},
         N,
         {0, N, N, N},
         "BagSlot0",
         "BagSlot1",
         {"W4", "H4"},
         N,
         {0, N, N, N}},
        {"to a free place",
         {"W2"},
         N,
         {0, N, N, N},
         "BagSlot0",
         "BagSlot7",
         {"W2"},
         N,
         {0, N, N, N},
         0,
         0,
         0,
         0,
         "BagSlot7",
         "W2"},
        {"onto a different item",
         {"W2", "W5"},
         N,
         {0, N, N, N},
         "BagSlot0",
         "BagSlot1",
         {"W2", "W5"},
         N,
         {0, N, N, N},
         0,
         0,
         0,
         0,
         "BagSlot0",
         "W2"},
        {"back onto its own place",
         {"W2"},
         N,
         {0, N, N, N},
         "BagSlot0",
         "BagSlot0",
         {"W2"},
         N,
         {0, N, N, N},
         0,
         0,
         0,
         0,
         "BagSlot0",
         "W2"},
    });
}

TEST(BagDrops, OntoTheEquipment) {
    // A merge into a worn item advances the counter of its kind but not the one for any merge: 0,
    // 1, 0, 0 for the weapon and 0, 0, 1, 0 for the hat. W2 on a worn 2 gives a worn 3 and empties
    // the bag place. Where no merge is possible but the kind fits, the two items change places, so
    // an equal pair looks the same afterwards. An item of the wrong kind stays in the bag, and
    // dragging between weapon slots changes nothing.
    Play({
        {"onto the equal worn weapon: it becomes the next level",
         {"W2"},
         N,
         {2, 0, N, N},
         "BagSlot0",
         "WeaponSlot0",
         {},
         N,
         {3, 0, N, N},
         0,
         1,
         0,
         0,
         "WeaponSlot0",
         "W3"},
        {"onto an equal worn weapon at the top level: swapped, not merged",
         {"W19"},
         N,
         {19, 0, N, N},
         "BagSlot0",
         "WeaponSlot0",
         {"W19"},
         N,
         {19, 0, N, N}},
        {"onto an equal worn staff: swapped",
         {"W21"},
         N,
         {21, 0, N, N},
         "BagSlot0",
         "WeaponSlot0",
         {"W21"},
         N,
         {21, 0, N, N}},
        {"into an empty weapon slot", {"W5"}, N, {0, N, N, N}, "BagSlot0", "WeaponSlot2", {}, N, {0, N, 5, N}},
        {"onto a different worn weapon: they change places",
         {"W5"},
         N,
         {2, N, N, N},
         "BagSlot0",
         "WeaponSlot0",
         {"W2"},
         N,
         {5, N, N, N},
         0,
         0,
         0,
         0,
         "BagSlot0",
         "W2"},
        {"a hat onto a weapon slot", {"H1"}, N, {0, N, N, N}, "BagSlot0", "WeaponSlot1", {"H1"}, N, {0, N, N, N}},
        {"a weapon onto the hat slot", {"W1"}, N, {0, N, N, N}, "BagSlot0", "HatSlot", {"W1"}, N, {0, N, N, N}},
        {"a hat onto the empty hat slot", {"H3"}, N, {0, N, N, N}, "BagSlot0", "HatSlot", {}, 3, {0, N, N, N}},
        {"onto the equal worn hat", {"H3"}, 3, {0, N, N, N}, "BagSlot0", "HatSlot", {}, 4, {0, N, N, N}, 0, 0, 1, 0},
        {"onto a different worn hat",
         {"H5"},
         2,
         {0, N, N, N},
         "BagSlot0",
         "HatSlot",
         {"H2"},
         5,
         {0, N, N, N},
         0,
         0,
         0,
         0,
         "BagSlot0",
         "H2"},
        {"one weapon slot onto another", {}, N, {4, 6, N, N}, "WeaponSlot0", "WeaponSlot2", {}, N, {4, 6, N, N}},
    });
}

TEST(BagDrops, OffTheEquipmentAndIntoTheBin) {
    // A weapon comes off, or goes into the bin, only while another one is worn; a hat has no such
    // limit and leaves N behind. Dropping a worn weapon on an equal bag item neither merges nor
    // swaps, although the same pair dragged the other way would merge. The bin pays one fixed
    // reward whether the item came from the bag or was worn, and a refused delete pays nothing,
    // which the default of 0 coins in the last row checks.
    Play({
        {"the only worn weapon stays", {}, N, {4, N, N, N}, "WeaponSlot0", "BagSlot3", {}, N, {4, N, N, N}},
        {"a second worn weapon comes off",
         {},
         N,
         {4, 6, N, N},
         "WeaponSlot1",
         "BagSlot3",
         {"W6"},
         N,
         {4, N, N, N},
         0,
         0,
         0,
         0,
         "BagSlot3",
         "W6"},
        {"the worn hat comes off",
         {},
         3,
         {0, N, N, N},
         "HatSlot",
         "BagSlot2",
         {"H3"},
         N,
         {0, N, N, N},
         0,
         0,
         0,
         0,
         "BagSlot2",
         "H3"},
        {"a worn weapon onto an equal item in the bag",
         {"W4"},
         N,
         {4, 6, N, N},
         "WeaponSlot0",
         "BagSlot0",
         {"W4"},
         N,
         {4, 6, N, N}},
        {"a bag item into the bin",
         {"W2", "H1"},
         N,
         {0, N, N, N},
         "BagSlot0",
         "DeleteBtn",
         {"H1"},
         N,
         {0, N, N, N},
         UIBag::kDeleteReward},
        {"the worn hat into the bin",
         {},
         3,
         {0, N, N, N},
         "HatSlot",
         "DeleteBtn",
         {},
         N,
         {0, N, N, N},
         UIBag::kDeleteReward},
        {"a second worn weapon into the bin",
         {},
         N,
         {4, 6, N, N},
         "WeaponSlot1",
         "DeleteBtn",
         {},
         N,
         {4, N, N, N},
         UIBag::kDeleteReward},
        {"the last worn weapon stays out of the bin",
         {},
         N,
         {4, N, N, N},
         "WeaponSlot0",
         "DeleteBtn",
         {},
         N,
         {4, N, N, N}},
    });
}

}  // namespace
