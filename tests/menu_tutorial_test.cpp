// The tutorial through the screens a player sees: it waits for the first level to be played,
// points at the bag button, shows a merge and then a wear, moves on with the player's own
// merge and wear, ends for good from any step, and its hand moves while the game stands still.
#include <gtest/gtest.h>

#include <functional>

#include "game/ui/TutorialUI.h"
#include "platform/core/Time.h"
#include "support/BagWorld.h"

namespace {

constexpr int N = PlayerData::kNothingWorn;

std::string AfterTheFirstLevel() { return BagSave({"W0", "W0", "W0", "W0", "H0"}, N, {0, N, N, N}); }

TutorialUI* Tutorial() { return TutorialUI::Instance(); }

bool HandShown() { return Tutorial()->Hand && Tutorial()->Hand->gameObject()->activeInHierarchy(); }

// Whether the hand lies on its way from `from` to `to`, past the start and short of the end.
void ExpectHandOnItsWay(BagWorld& h, const char* from, const char* to) {
    const Vector3 a = h.AnySlot(from)->transform()->position(), b = h.AnySlot(to)->transform()->position();
    const Vector3 at = Tutorial()->Hand->position();
    const Vector3 ab = b - a;
    const float along = Vector3::Dot(at - a, ab) / ab.sqrMagnitude();
    EXPECT_GT(along, 0.05f) << from << " to " << to;
    EXPECT_LT(along, 0.95f) << from << " to " << to;
    EXPECT_LT((a + ab * along - at).magnitude(), 1.f) << "on the line between them";
}

TEST(MenuTutorial, PointsAtTheBagThenShowsAMergeAndAWearAndEndsForGood) {
    BagWorld h;
    EXPECT_EQ(Tutorial()->Step, 0) << "nothing before the first level";
    EXPECT_FALSE(h.Shown("HandBtn"));
    h.ui->EndGame(true);
    h.world.Frames(1);
    h.Load();

    // Step 1: the hand presses the bag button, on the real clock.
    EXPECT_EQ(Tutorial()->Step, 1);
    ASSERT_TRUE(h.Shown("HandBtn"));
    EXPECT_TRUE(h.Shown("UITutorial"));
    EXPECT_EQ(h.TextOf("HintTxt"), "打开背包");
    Time::SetTimeScale(0);
    const Vector3 rest = Tutorial()->HandBtn->localPosition();
    h.world.Frames(12);
    EXPECT_GT((Tutorial()->HandBtn->localPosition() - rest).magnitude(), 5.f) << "it presses while time stands still";
    Time::SetTimeScale(1);

    // Step 2: the bag opens on a hand dragging one item onto the next.
    h.Open();
    EXPECT_EQ(Tutorial()->Step, 2);
    EXPECT_FALSE(h.Shown("HandBtn"));
    EXPECT_FALSE(h.Shown("UITutorial"));
    ASSERT_TRUE(HandShown());
    Time::SetTimeScale(0);
    h.world.Frames(50);
    ExpectHandOnItsWay(h, "BagSlot0", "BagSlot1");
    h.world.Frames(120);  // a pass takes 2 s: the hand has started over
    ExpectHandOnItsWay(h, "BagSlot0", "BagSlot1");
    Time::SetTimeScale(1);
    // The dragged item passes above the hand.
    EXPECT_LT(Tutorial()->Hand->GetSiblingIndex(), h.bag()->itemDrag->transform()->GetSiblingIndex());

    // Step 3: the player's merge; the hand now shows the wear into the empty weapon slot.
    h.Drag("BagSlot0", "BagSlot1");
    EXPECT_EQ(h.ShownIn("BagSlot1"), "W1");
    EXPECT_EQ(Tutorial()->Step, 3);
    h.world.Frames(50);
    ExpectHandOnItsWay(h, "BagSlot1", "WeaponSlot1");
    EXPECT_TRUE(h.world.SaveJson()["IsTutorial"].get<bool>());

    // The wear ends it, in the save at once.
    h.Drag("BagSlot1", "WeaponSlot1");
    EXPECT_EQ(h.ShownIn("WeaponSlot1"), "W1");
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(h.world.SaveJson()["IsTutorial"].get<bool>());
    h.ExpectConsistent();

    // For good: neither opening the bag again, nor a merge, nor the next start shows it.
    h.Tap("CloseBagBtn");
    h.Open();
    EXPECT_FALSE(HandShown());
    h.Drag("BagSlot2", "BagSlot3");
    EXPECT_EQ(h.ShownIn("BagSlot3"), "W1");
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Tutorial()->Step, 0);
    h.Load();
    EXPECT_FALSE(h.Shown("HandBtn"));
    EXPECT_EQ(Tutorial()->Step, 0);
}

TEST(MenuTutorial, EndsFromAnyStepAndTakesItsStepsInAnyOrder) {
    struct Case {
        const char* name;
        std::function<void(BagWorld&)> before;  // what happens after step 1 shows
        int step;                               // the step it is then at
        bool wear;                              // then a weapon is worn into an empty slot
    } cases[] = {
        {"a wear without a merge", [](BagWorld& h) { h.Open(); }, 2, true},
        {"a wear after the merge",
         [](BagWorld& h) {
             h.Open();
             h.Drag("BagSlot0", "BagSlot1");
         },
         3, true},
        {"a hat worn is no weapon",
         [](BagWorld& h) {
             h.Open();
             h.Drag("BagSlot4", "HatSlot");
         },
         2, false},
        {"the merge step before the bag opens", [](BagWorld&) { Tutorial()->Step3(); }, 3, false},
        {"the end called at step 1", [](BagWorld&) { Tutorial()->Finish(); }, 0, false},
        {"a merge onto the worn weapon is no bag merge",
         [](BagWorld& h) {
             h.Open();
             h.Drag("BagSlot0", "WeaponSlot0");
         },
         2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BagWorld h(AfterTheFirstLevel());
        ASSERT_EQ(Tutorial()->Step, 1);
        c.before(h);
        EXPECT_EQ(Tutorial()->Step, c.step);
        EXPECT_FALSE(h.Shown("HandBtn")) << "step 1's hand goes with any later step";
        EXPECT_FALSE(h.Shown("UITutorial"));
        EXPECT_EQ(HandShown(), c.step >= 2 && h.Shown("UIInventory"));
        if (c.wear) {
            h.Drag("BagSlot2", "WeaponSlot1");
            EXPECT_FALSE(HandShown());
        }
        const bool over = c.wear || c.step == 0;
        EXPECT_EQ(h.world.SaveJson()["IsTutorial"].get<bool>(), !over);
        h.ExpectConsistent();
    }
}

}  // namespace
