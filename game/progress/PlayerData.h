#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/progress/Achievement.h"
#include "game/progress/DailyItem.h"
#include "game/progress/Item.h"
#include "game/shared/AchievementId.h"
#include "game/shared/GameMode.h"
#include "game/shared/ItemType.h"

// The whole persistent state of a player. One live copy belongs to the game manager while the
// game scene lives; every operation here that changes the record asks the game manager to save
// it (GameManager::SaveData), as the rules of progress require: the file always follows the
// record. Without a game manager in the scene the operations change the record only.
//
// Item levels: 0-19 ordinary ranks, 20-23 the special weapons, 99 an empty record; 99 is also
// the nothing-worn value of HatUsed and of the WeaponUsed entries.
class PlayerData {
public:
    static constexpr int kNothingWorn = 99;
    static constexpr int kAchievementCount = AchievementId::Count;
    static constexpr int kDailyOfferCount = 3;
    static constexpr int kHighestMergeLevel = 19;

    // The constructor defaults: the values an absent save-file member keeps.
    PlayerData() = default;

    // Fields in the order of the save file.
    std::string name;                           // the name typed for PvP
    int coin = 0;                               // never negative
    int LevelMap = 0;                           // current level, 1-based once initialised
    int MapNum = 0;                             // map of the next level (0-5)
    int HatUsed = kNothingWorn;                 // level of the worn hat
    GameMode gameMode = GameMode::KillEnemy;    // mode of the next normal level
    bool IsFirstPlay = true;                    // until the first level ends
    bool IsTutorial = true;                     // while the tutorial runs; forces KillEnemy
    bool IsOpenApp = true;                      // open the daily offers at the next start
    std::vector<Achievement> Achievements;      // entry i has Id i
    std::vector<Item> PlayerListItem;           // owned items, in the order they were added
    std::array<int, 4> WeaponUsed{0, 0, 0, 0};  // level worn in each weapon slot
    std::vector<DailyItem> dailyItems;          // the day's offers
    std::vector<GameMode> ListGameTypeCanPlay;  // ordinary modes not yet drawn this round

    // Turns a constructed record into a new player's record.
    void Init();
    // The eight achievements of a new player, index = Id.
    static std::vector<Achievement> NewPlayerAchievements();
    // Fills in what a loaded record lacks so that every operation can rely on eight
    // achievements and three daily offers (the weapon array always has four entries). What was
    // loaded is kept. Returns a description of what was added, empty when nothing was missing.
    std::string CompleteFromNewPlayer();

    // Game-type rotation: advances the level and picks the mode of the next level. Saves.
    GameMode CreateNewGameType();

    // Achievements. CheckAchievement returns whether some reward is waiting (the menu badge).
    bool CheckAchievement() const;
    void UpgradeAchievement(int id);      // progress +1, badge check, save
    Achievement* GetAchievement(int id);  // null when there is no such entry

    // Daily offers. CreateDailyItem does not save; its callers do.
    void CreateDailyItem();
    // One offer drawn as CreateDailyItem draws each of its three.
    DailyItem DrawDailyItem() const;
    int GetTargetDaily(int ID) const;
    bool CheckDailyOfferFullComplete() const;

    // Owned and worn items.
    void AddNewListItem(const Item& newItem);
    void RemoveItem(const Item& item);  // the first owned entry of the same kind and level
    int GetLengthWeaponUsed() const;
    void RemoveItemUse(int slot, ItemType itemType);
    void SetHat(int hat);
    void SetWeapon(int index, int weapon);
    bool CheckCanMerge() const;
    void AutoMerge();

private:
    static void SaveData();
    // The menu's badge follows the record (through the scene's UIManager, when there is one).
    static void ShowAchievementBadge();
};
