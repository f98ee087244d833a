/*
 * Advances an achievement from stage to stage. IsReached tells whether a claim is due; EarnCoin
 * raises the level, marks completion past the last stage, and otherwise picks the next target and
 * reward by Id. Progress is kept between stages, so one large gain can make several stages
 * claimable in turn.
 */
#include "game/progress/Achievement.h"

#include <utility>

#include "game/progress/ClampedInt.h"
#include "game/shared/AchievementId.h"

Achievement::Achievement(int id, int levelMax, std::string description, int target, int coinEarn, int level,
                         int current, bool isComplete)
    : Id(id),
      Level(level),
      LevelMax(levelMax),
      Description(std::move(description)),
      Current(current),
      Target(target),
      CoinEarn(coinEarn),
      IsComplete(isComplete) {}

bool Achievement::IsReached() const { return Current >= Target && !IsComplete; }

namespace {
// Target of stage s + 1 from a table indexed by the stage s just claimed (s from 1); the
// current target when s is outside the table.
template <size_t N>
int FromTable(const int (&table)[N], int s, int current) {
    return s >= 1 && s <= static_cast<int>(N) ? table[s - 1] : current;
}
}  // namespace

void Achievement::EarnCoin() {
    // The stage just claimed; the rules below use it, not the raised Level.
    const int s = Level;
    Level = AddClamped(s, 1);
    // With LevelMax 3, claiming stage 3 raises Level to 4 and completes the achievement, so a
    // finished one rests at LevelMax + 1.
    if (Level > LevelMax) IsComplete = true;
    // The last stage keeps its target, and a claim made too early changes nothing more.
    if (Current < Target || IsComplete) return;

    // Entry 0 is the target of stage 2: claiming stage 1 of BreakObject sets 20, claiming stage 2
    // sets 50.
    static const int kBreak[] = {20, 50, 100, 200, 300, 500, 1000};
    static const int kMerge[] = {10, 100, 500, 1000, 2000, 5000};
    static const int kKill[] = {200, 500, 1000, 2000, 3000, 5000, 10000};
    static const int kMoney[] = {50000, 100000, 200000, 300000, 500000, 1000000};
    switch (Id) {
        case AchievementId::ReachLevel:
            // Claiming stage 1 gives 20, stage 2 gives 30. The 64-bit product cannot overflow
            // before it is clamped.
            Target = AddClamped(0, 10LL * (static_cast<long long>(s) + 1));
            break;
        case AchievementId::MergeWeapon:
        case AchievementId::MergeHat:
            Target = AddClamped(Target, 1);
            break;
        case AchievementId::BreakObject:
            Target = FromTable(kBreak, s, Target);
            break;
        case AchievementId::MergeAny:
            Target = FromTable(kMerge, s, Target);
            break;
        case AchievementId::WatchAd:
            if (s == 1)
                Target = 3;
            else if (s == 2)
                Target = 5;
            else if (s == 3)
                Target = 10;
            else if (s > 3)
                Target = AddClamped(Target, 5);
            // Returns at once, because the shared ending would replace this reward with 100.
            CoinEarn = 500;
            return;
        case AchievementId::KillEnemy:
            // Past the table the target doubles: claiming stage 8 turns 10000 into 20000, and the
            // clamp stops the doubling at the 32-bit limit.
            Target = (s >= 1 && s <= 7) ? kKill[s - 1] : AddClamped(Target, Target);
            break;
        case AchievementId::TotalMoney:
            Target = (s >= 1 && s <= 6) ? kMoney[s - 1] : AddClamped(Target, Target);
            break;
        default:
            break;
    }
    // An Id without a rule also arrives here, keeping its target.
    CoinEarn = 100;
}
