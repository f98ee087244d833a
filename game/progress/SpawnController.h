#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/shared/GameMode.h"
#include "platform/core/MonoSingleton.h"
#include "platform/math/Vector3.h"

class Enemy;
class EnemySpecial;
class MapInfo;
class ObjectCanDamage;
class Transform;

// Fills a level. While the menu shows it places the map of the next level; when the level
// starts it places breakable boxes and, by mode, timed waves of enemies on a ring round the
// centre, the bosses, the endless survival stream, the diamond boxes, or the PvP rivals. It sets
// the mission's targets, keeps the live enemies and the count of ranged ones, and offers the
// health-by-level formula, the random box contents and the removal of dead enemies.
//
// The model arrays are scene data filled by the scene builder. Missing entries (fewer maps,
// kinds or bosses than a level asks for) are caught by the content's tests; at run time they
// are skipped with one warning instead of indexing past the end.
class SpawnController : public MonoSingleton<SpawnController> {
    RINGFALL_COMPONENT(SpawnController)
public:
    static constexpr int kMaxBoxes = 7;          // SpawnObjects tops the boxes up to this
    static constexpr int kRangerCap = 7;         // from this many live rangers on, kinds 0-1 only
    static constexpr float kWaveInterval = 3.f;  // seconds between waves (also after the last)
    static constexpr float kRingNear = 10.f;     // ring spawns stand this far out ...
    static constexpr float kRingFar = 12.f;      // ... to this far, from the origin
    static constexpr int kRingKinds = 5;         // the kinds the waves draw from
    static constexpr int kRivals = 8;            // rivals in the arena, numbered 1 to 8

    // The live ring enemies and rivals (bosses are not in it). Enemies leave it when they die.
    std::vector<Ref<Enemy>> Enemies;
    // The boxes SpawnObjects made (destroyed ones are dropped when counted).
    std::vector<Ref<Transform>> Boxs;
    // The normal maps; index = the record's MapNum. An empty entry is made by MakeMap when
    // first played (the scene builds the maps nobody plays on first use).
    std::vector<Ref<GameObject>> Maps;
    std::function<GameObject*(int)> MakeMap;
    // Enemy kinds; kinds 0 and 1 are the ones for early levels and for limiting rangers.
    std::vector<Ref<Enemy>> EnemyOb;
    // Bosses in order of appearance: entry k is the boss of level 5 (k + 1).
    std::vector<Ref<Enemy>> BossOb;
    // What a broken object or a dead enemy may leave; entries 0 and 1 release an enemy or a bomb.
    std::vector<Ref<GameObject>> SomthingInBoxs;
    Ref<ObjectCanDamage> Box;              // the breakable box
    Ref<GameObject> KeyOb;                 // the diamond pickup
    std::vector<Ref<GameObject>> MapPvps;  // the PvP arenas; an empty entry is made by MakeMapPvp
    std::function<GameObject*(int)> MakeMapPvp;
    Ref<MapInfo> mapInfo;
    Ref<GameObject> fxWeaponDrop;    // the glow under a dropped weapon
    Ref<EnemySpecial> SpecialEnemy;  // the PvP rival
    Ref<Transform> CurrentMap;       // the normal map in the scene
    int totalSniper = 0;             // live ranged enemies that SpawnEnemy counted

    // Map `index` of Maps (or of MapPvps), made now when its entry is empty; null when there is
    // no such entry or nothing makes it.
    GameObject* MapAt(int index);
    GameObject* MapPvpAt(int index);
    // Creates the map of the record's MapNum as CurrentMap (an index outside Maps is clamped,
    // with one warning).
    void SpawnMap();
    // Populates the level: waves, bosses, survival stream, diamond boxes or rivals, and boxes.
    // The first wave and the kill target are in place when this returns.
    void StartGame(GameMode gM);
    // Tops the live boxes up to kMaxBoxes.
    void SpawnObjects();
    // Two or three diamond boxes; redraws the diamond target.
    void SpawnKeys();
    // A random entry of SomthingInBoxs: any when HaveEnemy, else one of those from index 2 on.
    // Null when the list has no entry to give.
    GameObject* GetSomthingOb(bool HaveEnemy);
    // A dead enemy leaves Enemies at once.
    void RemoveEnemyFromList(Enemy* enemy);
    // A dead ranger: lowers totalSniper by one if SpawnEnemy counted this enemy (and only once),
    // never below 0. Rangers that spawning did not count (a ranged boss, an enemy released from
    // a box) change nothing.
    void UncountRanger(Enemy* enemy);
    // Health of a character of base health baseHP at the current level: baseHP x (L + 1).
    int GetHPEnemy(int baseHP) const;
    // True when no enemy in Enemies has health left.
    bool IsGameOver() const;
    // A uniform integer from min to max - 1.
    int GetRandom(int min, int max) const;

    // Bosses created this level that are still alive.
    int AliveBosses() const;
    // The level's enemy budget, drawn when the level starts.
    int MaxEnemyBudget() const { return MaxEnemy; }

    // The waves of a KillEnemy or KillBoss level at level `level` with budget `maxEnemy`, in
    // order; they add up to the kill target. The tutorial's first levels are three single
    // enemies.
    static std::vector<int> WaveSizes(int level, int maxEnemy, bool tutorial);

    // {"alive", "each": [{"id", "hp", "target": "player", a rival's id, or null}]} for the
    // rivals still in the arena (a dead one shows hp 0 while its body lies).
    nlohmann::ordered_json RivalsTrace() const;

    // The trace member "enemies": {"alive", "rangers", "bosses"}.
    void Awake() override;

private:
    int Level() const;  // the record's LevelMap (1 without a game manager)
    int GetQuantitySoldier() const;
    int GetQuantityBoss() const;
    Routine IESpawn(bool IsSpawnBoss);
    Routine IESpawnSurvival(bool IsSurvival);
    // `count` enemies on the ring, the j-th at j x `step` degrees, of kinds drawn from the first
    // kRingKinds (or from all kinds).
    void SpawnRing(int count, int step, bool allKinds);
    int DrawKind(bool allKinds);
    // The ring's direction at `angle` degrees, by turning the map's centre.
    Vector3 RingDirection(float angle);
    void SpawnEnemy(Enemy* ob, Vector3 pos, Vector3 rot);
    void SpawnBosses();
    // The arena, its eight rivals on eight of the start points and the player on the next one;
    // the trace gains "rivals".
    void SpawnPvp();
    GameObject* CreateBox(const Vector3& pos);
    // `n` boxes round the first diamond points; with `holdKeys` each drops a diamond.
    void DiamondBoxes(int n, bool holdKeys);

    GameMode gameMode = GameMode::KillEnemy;
    int MaxEnemy = 0;
    std::vector<Ref<Enemy>> countedRangers_;
    std::vector<Ref<Enemy>> bosses_;
    std::vector<Ref<EnemySpecial>> rivals_;
    bool warnedKinds_ = false;
    bool warnedBosses_ = false;
    bool warnedBox_ = false;
    bool warnedKeyPos_ = false;
    bool warnedMaps_ = false;
    bool warnedRival_ = false;
};
