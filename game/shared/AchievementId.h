#pragma once

// Index of each achievement in PlayerData::Achievements (entry i has Id i); the save file keeps
// them in this order, so the numbers are fixed for good.
namespace AchievementId {
inline constexpr int ReachLevel = 0;   // levels won, PvP aside
inline constexpr int MergeWeapon = 1;  // weapon merges that reach a new level
inline constexpr int MergeHat = 2;     // hat merges that reach a new level
inline constexpr int BreakObject = 3;  // breakable objects destroyed
inline constexpr int MergeAny = 4;     // merges of two items in the bag
inline constexpr int WatchAd = 5;      // rewarded ads completed
inline constexpr int KillEnemy = 6;    // enemy deaths
inline constexpr int TotalMoney = 7;   // every coin gained, by its amount
inline constexpr int Count = 8;
}  // namespace AchievementId
