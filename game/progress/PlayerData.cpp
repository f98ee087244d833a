/*
 * Applies the rules of progress to a player record: advancing levels and drawing modes, counting
 * achievements, drawing daily offers, and keeping owned and worn items. Operations such as SetHat
 * and AutoMerge change the fields first and call SaveData last, so the game manager is asked to
 * save a finished change. A loaded record has to pass through CompleteFromNewPlayer before the
 * rest can rely on eight achievements and three offers.
 */
#include "game/progress/PlayerData.h"

#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/progress/ClampedInt.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace {
// Only real items merge: a damaged save's entries without a kind or with a negative level are
// kept as they are.
bool IsMergeable(const Item& item) {
    return item.Level >= 0 && (item.itemType == ItemType::Hat || item.itemType == ItemType::Weapon);
}
}  // namespace

void PlayerData::SaveData() {
    if (!Engine::Exists()) return;
    if (GameManager* gm = GameManager::Instance()) gm->SaveData();
}

void PlayerData::ShowAchievementBadge() {
    if (!Engine::Exists()) return;
    if (UIManager* ui = UIManager::Instance()) ui->ShowNoticeAchievement();
}

// ---------------------------------------------------------------------------------------------
// New player

std::vector<Achievement> PlayerData::NewPlayerAchievements() {
    return {
        Achievement(0, 100, "到达关卡", 10, 100, 1, 0, false),
        Achievement(1, 19, "合并武器 Lv.", 1, 100, 1, 0, false),
        Achievement(2, 19, "融合护甲 Lv.", 1, 100, 1, 0, false),
        Achievement(3, 8, "打破装饰", 5, 100, 1, 0, false),
        Achievement(4, 7, "合并装备", 10, 100, 1, 0, false),
        Achievement(5, 13, "看视频", 1, 500, 1, 0, false),
        Achievement(6, 8, "击败敌人", 50, 100, 1, 0, false),
        Achievement(7, 7, "拥有钞票总额", 10000, 100, 1, 0, false),
    };
}

// Expects a freshly constructed record: PlayerListItem and the mode bag are not emptied here.
// LevelMap and IsTutorial must be set before CreateNewGameType, which raises the level from 0 to 1
// and, under the tutorial, settles on KillEnemy.
void PlayerData::Init() {
    name = "";
    IsOpenApp = true;
    coin = 0;
    WeaponUsed = {0, kNothingWorn, kNothingWorn, kNothingWorn};
    LevelMap = 0;
    MapNum = 0;
    IsFirstPlay = true;
    HatUsed = kNothingWorn;
    IsTutorial = true;
    CreateNewGameType();
    Achievements = NewPlayerAchievements();
    CreateDailyItem();
}

std::string PlayerData::CompleteFromNewPlayer() {
    std::string added;
    if (Achievements.size() < kAchievementCount) {
        std::vector<Achievement> fresh = NewPlayerAchievements();
        added += "achievements " + std::to_string(Achievements.size()) + "-" + std::to_string(kAchievementCount - 1);
        // Copies only the missing tail, so loaded progress stays and entry i keeps Id i. With 5
        // loaded, entries 5, 6 and 7 are added and the text says "achievements 5-7".
        for (size_t i = Achievements.size(); i < fresh.size(); ++i) Achievements.push_back(fresh[i]);
    }
    if (dailyItems.size() < kDailyOfferCount) {
        if (!added.empty()) added += ", ";
        added += std::to_string(kDailyOfferCount - dailyItems.size()) + " daily offers";
        // CreateDailyItem clears the list, so loaded offers are moved out first and then laid over
        // the front of the three new ones. With 1 loaded, places 1 and 2 hold new draws.
        std::vector<DailyItem> kept = std::move(dailyItems);
        CreateDailyItem();
        for (size_t i = 0; i < kept.size(); ++i) dailyItems[i] = kept[i];
    }
    return added;
}

// ---------------------------------------------------------------------------------------------
// Game-type rotation

GameMode PlayerData::CreateNewGameType() {
    LevelMap = AddClamped(LevelMap, 1);
    const int level = LevelMap;
    if (ListGameTypeCanPlay.empty())
        ListGameTypeCanPlay = {GameMode::KillEnemy, GameMode::CollectDiamond, GameMode::Survival};
    // Tested before the draw, so level 5 is a boss level although it also meets the next
    // condition, and boss levels take nothing from the bag.
    if (level % 5 == 0) {
        gameMode = GameMode::KillBoss;
    } else if (level >= 5) {
        // Draws without putting back: from a full bag, levels 6, 7 and 8 use up the three modes in
        // random order, and level 9 starts on a refilled one. The refill above guarantees that the
        // list is not empty here.
        int i = Random::Range(0, static_cast<int>(ListGameTypeCanPlay.size()));
        gameMode = ListGameTypeCanPlay[static_cast<size_t>(i)];
        ListGameTypeCanPlay.erase(ListGameTypeCanPlay.begin() + i);
    } else if (level == 3) {
        gameMode = GameMode::CollectDiamond;
    } else if (level == 4) {
        gameMode = GameMode::Survival;
    } else {
        // Levels 1 and 2 (and a record loaded with a level below 1).
        gameMode = GameMode::KillEnemy;
    }
    // Comes last so that the tutorial overrides the mode, while the level advance and any draw
    // from the bag still count.
    if (IsTutorial) gameMode = GameMode::KillEnemy;
    SaveData();
    return gameMode;
}

// ---------------------------------------------------------------------------------------------
// Achievements

bool PlayerData::CheckAchievement() const {
    for (const Achievement& a : Achievements)
        if (a.IsReached()) return true;
    return false;
}

void PlayerData::UpgradeAchievement(int id) {
    if (Achievement* a = GetAchievement(id)) a->Current = AddClamped(a->Current, 1);
    ShowAchievementBadge();
    SaveData();
}

// The pointer leads into the vector, so it must not be kept across anything that adds to or
// replaces Achievements. A change made through it is not saved by itself.
Achievement* PlayerData::GetAchievement(int id) {
    if (id < 0 || id >= static_cast<int>(Achievements.size())) return nullptr;
    return &Achievements[static_cast<size_t>(id)];
}

// ---------------------------------------------------------------------------------------------
// Daily offers

void PlayerData::CreateDailyItem() {
    dailyItems.clear();
    for (int n = 0; n < kDailyOfferCount; ++n) dailyItems.push_back(DrawDailyItem());
}

DailyItem PlayerData::DrawDailyItem() const {
    // One value of r gives a hat, the other two a weapon. Upper bounds are exclusive: hat ids run
    // 0-19, weapon ids 0-23, special weapons included.
    int r = Random::Range(0, 3);
    ItemType type = r == 0 ? ItemType::Hat : ItemType::Weapon;
    int id = r == 0 ? Random::Range(0, 20) : Random::Range(0, 24);
    return DailyItem(type, id, 0, GetTargetDaily(id));
}

// Bounds are inclusive: 5 gives 3, 6 gives 5, 17 gives 20, and 18 or more gives 30.
int PlayerData::GetTargetDaily(int ID) const {
    if (ID <= 5) return 3;
    if (ID <= 10) return 5;
    if (ID <= 15) return 10;
    if (ID <= 17) return 20;
    return 30;
}

bool PlayerData::CheckDailyOfferFullComplete() const {
    for (const DailyItem& d : dailyItems)
        if (!d.Iscomplete()) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Items

void PlayerData::AddNewListItem(const Item& newItem) {
    PlayerListItem.push_back(newItem);
    SaveData();
}

// Compares kind and level only, so items that differ in value or effects count as the same. The
// return must follow the erase, which invalidates the iterator; without a match nothing is saved.
void PlayerData::RemoveItem(const Item& item) {
    for (auto it = PlayerListItem.begin(); it != PlayerListItem.end(); ++it) {
        if (it->Level == item.Level && it->itemType == item.itemType) {
            PlayerListItem.erase(it);
            SaveData();
            return;
        }
    }
}

int PlayerData::GetLengthWeaponUsed() const {
    int n = 0;
    for (int w : WeaponUsed)
        if (w < kNothingWorn) ++n;
    return n;
}

void PlayerData::RemoveItemUse(int slot, ItemType itemType) {
    if (itemType == ItemType::Weapon) {
        if (slot < 0 || slot >= static_cast<int>(WeaponUsed.size())) return;
        WeaponUsed[static_cast<size_t>(slot)] = kNothingWorn;
    } else {
        HatUsed = kNothingWorn;
    }
    SaveData();
}

void PlayerData::SetHat(int hat) {
    HatUsed = hat;
    SaveData();
}

void PlayerData::SetWeapon(int index, int weapon) {
    if (index < 0 || index >= static_cast<int>(WeaponUsed.size())) return;
    WeaponUsed[static_cast<size_t>(index)] = weapon;
    SaveData();
}

bool PlayerData::CheckCanMerge() const {
    const size_t n = PlayerListItem.size();
    for (size_t i = 0; i < n; ++i) {
        const Item& a = PlayerListItem[i];
        // A pair must stand at level 18 or below, since merging ends at 19. This also keeps out
        // the special weapons and the empty level 99.
        if (a.Level >= kHighestMergeLevel || !IsMergeable(a)) continue;
        for (size_t j = 0; j < n; ++j)
            if (j != i && PlayerListItem[j].Level == a.Level && PlayerListItem[j].itemType == a.itemType) return true;
    }
    return false;
}

// Merges in place, front to back. Hats of levels 0, 0, 1: at i = 0 the first absorbs the second,
// giving 1, 1, and the pass ends; at i = 1 the last absorbs the first, leaving one hat of level 2.
void PlayerData::AutoMerge() {
    auto& list = PlayerListItem;
    for (size_t i = 0; i < list.size(); ++i) {
        // A is the entry that stood at i when its pass began; its level rises while the pass
        // runs, so A can absorb a chain of levels. Removing an entry in front of A moves A one
        // place down, and the pass may then reach A itself: A is never merged with itself
        // (that would raise it and remove it, losing both items). Apart from that, the pass
        // goes as the rules have it: it skips place i, and after a removal the entry that
        // moved into place j is not looked at.
        size_t a = i;
        for (size_t j = 0; j < list.size(); ++j) {
            if (j == i || j == a) continue;
            Item& A = list[a];
            if (list[j].Level != A.Level || list[j].itemType != A.itemType || A.Level > kHighestMergeLevel - 1 ||
                !IsMergeable(A))
                continue;
            // Raised before the erase, because erasing an entry in front of A would leave this
            // reference on A's successor.
            A.Level += 1;
            list.erase(list.begin() + static_cast<long>(j));
            if (j < a) --a;
        }
    }
    SaveData();
}
