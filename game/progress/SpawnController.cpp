/*
 * Populates a level with enemies, bosses, boxes and a map, all copied from scene-supplied lists.
 * StartGame draws the enemy budget and then branches by mode into a coroutine, a repeating timer
 * or the arena setup. Ring enemies pass through SpawnEnemy, which fills Enemies and the ranger
 * count; DrawKind reads that count back to limit further rangers, and the survival loop reads the
 * size of Enemies to decide on refills. RemoveEnemyFromList and UncountRanger undo those two
 * entries separately, so a dead ranger needs both calls.
 */
#include "game/progress/SpawnController.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/enemies/CharacterMovement.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpecial.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/progress/MapInfo.h"
#include "game/shared/PoolTags.h"
#include "game/world/ObjectCanDamage.h"
#include "game/world/ObjectPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/trace/Trace.h"

namespace {

GameManager* Manager() { return GameManager::Instance(); }

// Null without a manager or without a mission, so callers test the result before setting targets.
GameController* Mission() {
    GameManager* gm = Manager();
    return gm ? gm->gameController.get() : nullptr;
}

// A uniform integer from a to b, both included.
int Between(int a, int b) { return Random::Range(a, b + 1); }

// Each missing piece of scene data is reported once per scene, not once per wave.
void WarnOnce(bool& warned, const std::string& message) {
    // Messages that share a flag silence one another: warnedKinds_ serves DrawKind, SpawnRing and
    // SpawnEnemy, and only the first of their warnings is logged.
    if (warned) return;
    warned = true;
    Log::Warning(message);
}

}  // namespace

void SpawnController::Awake() {
    MonoSingleton<SpawnController>::Awake();
    Trace::Register("enemies", this, [this] {
        // Enemies holds the live ones only; a fresh copy has no health until its first frame.
        int alive = 0;
        for (const Ref<Enemy>& e : Enemies)
            if (e) ++alive;
        return nlohmann::ordered_json{{"alive", alive}, {"rangers", totalSniper}, {"bosses", AliveBosses()}};
    });
}

int SpawnController::Level() const {
    GameManager* gm = Manager();
    return gm ? gm->playerData.LevelMap : 1;
}

std::vector<int> SpawnController::WaveSizes(int level, int maxEnemy, bool tutorial) {
    const int m = maxEnemy;
    // Integer division rounds down, so a small budget can give empty waves. A budget of 3 at level
    // 25 gives 0, 1, 1, 2, 2, 3.
    auto pct = [m](int p) { return m * p / 100; };
    if (level <= 5) {
        if (tutorial) return {1, 1, 1};
        // The + 1 keeps the first wave from being empty when the budget is below 10. The last wave
        // is the whole budget, so the total exceeds it: a budget of 7 gives 1, 2, 7, ten enemies
        // in all.
        return {pct(10) + 1, pct(40), m};
    }
    if (level <= 10) return {pct(20), pct(30), pct(50), m};
    if (level <= 15) return {pct(20), pct(40), pct(50), pct(70), m};
    return {pct(20), pct(40), pct(60), pct(70), pct(80), m};
}

// These bands step up at levels 5, 10, 15 and 20, one level before WaveSizes adds waves. Level 5
// thus draws 10 to 14 but still spreads them over three waves.
int SpawnController::GetQuantitySoldier() const {
    const int l = Level();
    if (l <= 4) return Between(5, 7);
    if (l <= 9) return Between(10, 14);
    if (l <= 14) return Between(12, 17);
    if (l <= 19) return Between(15, 19);
    return Between(18, 21);
}

// The result becomes the budget of the ordinary waves on a boss level, not the number of bosses,
// which SpawnBosses decides. Levels not listed here, including those below 5, get 3.
int SpawnController::GetQuantityBoss() const {
    const int l = Level();
    if (l == 5) return 1;
    if (l == 10 || l == 15 || l == 20) return 2;
    return 3;
}

void SpawnController::StartGame(GameMode gM) {
    gameMode = gM;
    // Drawn before the switch because the coroutines read MaxEnemy as they start; KillBoss
    // replaces it before starting its own.
    MaxEnemy = GetQuantitySoldier();
    GameController* mission = Mission();
    switch (gameMode) {
        case GameMode::KillEnemy:
            StartCoroutine(IESpawn(false));
            SpawnObjects();
            break;
        case GameMode::Survival:
            StartCoroutine(IESpawnSurvival(true));
            SpawnObjects();
            break;
        case GameMode::CollectDiamond: {
            const int n = Between(2, 3);
            if (mission) mission->DiamonCountMax = n;
            DiamondBoxes(n, false);
            SpawnObjects();
            InvokeRepeating("SpawnKeys", 10.f, 10.f, [this] { SpawnKeys(); });
            SpawnObjects();
            break;
        }
        case GameMode::KillBoss:
            MaxEnemy = GetQuantityBoss();
            StartCoroutine(IESpawn(true));
            SpawnObjects();
            break;
        case GameMode::PVP:
            SpawnPvp();
            // Repeating this does not pile boxes up, since SpawnObjects only replaces those that
            // are gone.
            InvokeRepeating("SpawnObjects", 10.f, 10.f, [this] { SpawnObjects(); });
            SpawnObjects();
            break;
    }
}

// Each call leaves the centre turned to the last angle asked for. Without a centre the same turn
// is applied to the forward vector, so the ring still forms.
Vector3 SpawnController::RingDirection(float angle) {
    const Quaternion turn = Quaternion::Euler(0, angle, 0);
    Transform* centre = mapInfo ? mapInfo->centerPos.get() : nullptr;
    if (!centre) return turn * Vector3::forward();
    centre->SetRotation(turn);
    return centre->forward();
}

// The later rules override the earlier ones: low levels narrow a wave's draw to kinds 0 and 1, and
// the ranger cap does so at any level, even when all kinds are allowed. EnemyOb must not be empty,
// which SpawnRing checks first.
int SpawnController::DrawKind(bool allKinds) {
    const int count = static_cast<int>(EnemyOb.size());
    int k = allKinds ? Random::Range(0, count) : Random::Range(0, kRingKinds);
    if (!allKinds && Level() <= 4) k = Random::Range(0, 2);
    if (totalSniper >= kRangerCap) k = Random::Range(0, 2);
    // Reached when the list is shorter than the range drawn from: with three kinds, a draw of 4
    // becomes 2, the last entry.
    if (k >= count) {
        WarnOnce(warnedKinds_, "Level spawning has " + std::to_string(count) + " enemy kinds; a level asked for kind " +
                                   std::to_string(k) + ".");
        k = count - 1;
    }
    return k;
}

void SpawnController::SpawnRing(int count, int step, bool allKinds) {
    if (EnemyOb.empty()) {
        WarnOnce(warnedKinds_, "Level spawning has no enemy kinds; no enemies appear.");
        return;
    }
    for (int j = 0; j < count; ++j) {
        // Drawn anew for each enemy, because SpawnEnemy may have just raised totalSniper and the
        // cap can take effect partway round the ring.
        const int k = DrawKind(allKinds);
        const float a = static_cast<float>(j * step);
        const Vector3 f = RingDirection(a);
        const float d = Random::Range(kRingNear, kRingFar);
        SpawnEnemy(EnemyOb[static_cast<size_t>(k)], f * d, {0, a, 0});
    }
}

Routine SpawnController::IESpawn(bool IsSpawnBoss) {
    GameManager* gm = Manager();
    const bool tutorial = gm && gm->playerData.IsTutorial;
    const std::vector<int> waves = WaveSizes(Level(), MaxEnemy, tutorial);
    int total = 0;
    for (int n : waves) total += n;
    // The target covers the waves still to come, so clearing an early wave does not reach it.
    if (GameController* mission = Mission()) mission->KillEnemyCountMax = total;
    for (int n : waves) {
        // The angle step of a wave is 360 div its size, so 7 leaves a wider gap before 0.
        if (n > 0) SpawnRing(n, 360 / n, false);
        // An empty wave still takes its interval. With three waves they start at 0, 3 and 6
        // seconds, and bosses follow at 9.
        co_await WaitForSeconds(kWaveInterval);
    }
    if (IsSpawnBoss) SpawnBosses();
}

void SpawnController::SpawnBosses() {
    GameController* mission = Mission();
    const int count = static_cast<int>(BossOb.size());
    if (count == 0) {
        WarnOnce(warnedBosses_, "Level spawning has no bosses; the boss level cannot be won.");
        return;
    }
    const int l = Level();
    // The boss of level 5 (k + 1) is entry k; past the list (or before level 5, which only a
    // hand-edited save reaches) any boss will do.
    const int b = l / 5;
    int created = 0;
    auto create = [&](int index) {
        GameObject* copy = Instantiate(BossOb[static_cast<size_t>(index)]->gameObject());
        if (Enemy* boss = copy ? copy->GetComponent<Enemy>() : nullptr) bosses_.push_back(boss);
        ++created;
    };
    create(b >= 1 && b <= count ? b - 1 : Random::Range(0, count));
    if (l >= 31) {
        // The upper limit grows with each ten levels: level 31 gives 31 / 10 - 1 = 2, so one or
        // two extra bosses, and level 45 gives one to three.
        const int extra = Between(1, l / 10 - 1);
        for (int i = 0; i < extra; ++i) create(Random::Range(0, count));
    }
    // The level is won when every boss made here has fallen.
    if (mission) mission->KillBossCountMax = created;
}

Routine SpawnController::IESpawnSurvival(bool IsSurvival) {
    // The starting budget is also the level the stream is kept at for the rest of the game.
    const int m = MaxEnemy;
    if (m > 0) SpawnRing(m, 360 / m, true);
    // A refill is two enemies on opposite sides, at 0 and 180 degrees. It is not cut to the
    // shortfall, so with a budget of 12 and 11 alive the list grows to 13.
    const int c = IsSurvival ? 2 : 1;
    const int s = IsSurvival ? 180 : 360;
    while (true) {
        co_await WaitForSeconds(2.f);
        // Empty references would count as live enemies in the size test below and hold back the
        // refill.
        std::erase(Enemies, nullptr);
        if (static_cast<int>(Enemies.size()) < m) {
            SpawnRing(c, s, true);
            SpawnObjects();
        }
    }
}

void SpawnController::SpawnEnemy(Enemy* ob, Vector3 pos, Vector3 rot) {
    if (!ob) {
        WarnOnce(warnedKinds_, "Level spawning has an empty enemy kind.");
        return;
    }
    GameObject* copy = Instantiate(ob->gameObject(), pos, Quaternion::Euler(rot));
    Enemy* enemy = copy ? copy->GetComponent<Enemy>() : nullptr;
    if (!enemy) return;
    Enemies.push_back(enemy);
    if (enemy->IsRanger) {
        totalSniper += 1;
        // Remembers which enemies raised the count, so that UncountRanger can tell them from
        // rangers made elsewhere.
        countedRangers_.push_back(enemy);
    }
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->SpawnFx(pos + Vector3{0, 1, 0}, Quaternion::identity(), PoolTag::FxGate);
}

GameObject* SpawnController::CreateBox(const Vector3& pos) {
    if (!Box) {
        WarnOnce(warnedBox_, "Level spawning has no box.");
        return nullptr;
    }
    return Instantiate(Box->gameObject(), pos, Quaternion::identity());
}

void SpawnController::SpawnObjects() {
    // A box already being destroyed still has a valid reference for a while; dropping it here lets
    // its replacement come now.
    std::erase_if(Boxs, [](const Ref<Transform>& b) { return b == nullptr || b->gameObject()->IsDestroying(); });
    // Counting starts at the boxes left, so with five standing the loop makes two.
    for (int i = static_cast<int>(Boxs.size()); i < kMaxBoxes; ++i) {
        // The upper bound is excluded, so the whole-number coordinates run from -12 to 11.
        const int x = Random::Range(-12, 12);
        const int z = Random::Range(-12, 12);
        GameObject* box = CreateBox({static_cast<float>(x), 1.f, static_cast<float>(z)});
        // Without a box to copy, further passes would fail the same way.
        if (!box) return;
        Boxs.push_back(box->transform());
    }
}

void SpawnController::DiamondBoxes(int n, bool holdKeys) {
    const size_t points = mapInfo ? mapInfo->keyPos.size() : 0;
    if (points < static_cast<size_t>(n))
        WarnOnce(warnedKeyPos_, "Level spawning has " + std::to_string(points) + " diamond points; " +
                                    std::to_string(n) + " were asked for.");
    for (int i = 0; i < n && static_cast<size_t>(i) < points; ++i) {
        Transform* at = mapInfo->keyPos[static_cast<size_t>(i)];
        // An empty point uses up its turn, so fewer than n boxes may appear.
        if (!at) continue;
        // u lies between -1 and 1, which shifts the box up to 5 units to either side along x only.
        const float u = Random::insideUnitCircle().x;
        GameObject* box = CreateBox(at->position() + Vector3{5.f * u, 0, 0});
        if (!box || !holdKeys) continue;
        if (auto* breakable = box->GetComponent<ObjectCanDamage>()) breakable->IsHasKey = true;
    }
}

void SpawnController::SpawnKeys() {
    const int n = Between(2, 3);
    if (GameController* mission = Mission()) mission->DiamonCountMax = n;
    DiamondBoxes(n, true);
}

void SpawnController::SpawnPvp() {
    GameManager* gm = Manager();
    // The map in place goes only when an arena takes its place, so the player always keeps
    // ground under its feet.
    if (!MapPvps.empty() && gm && gm->gameModeTemp == GameMode::PVP) {
        if (CurrentMap) Destroy(CurrentMap->gameObject());
        Instantiate(MapPvpAt(Random::Range(0, static_cast<int>(MapPvps.size()))));
    }
    std::vector<Ref<Transform>> points;
    // A copy, taken after the arena is created: if that changed mapInfo, the new points are used,
    // and the erasing below leaves the map's own list intact.
    if (mapInfo) points = mapInfo->characterPos;
    std::erase(points, nullptr);
    ObjectPool* pool = ObjectPool::Instance();
    if (!SpecialEnemy)
        WarnOnce(warnedRival_, "Level spawning has no rival; the arena stays empty.");
    else if (points.size() <= static_cast<size_t>(kRivals))
        WarnOnce(warnedRival_, "The arena has " + std::to_string(points.size()) + " start points; " +
                                   std::to_string(kRivals + 1) + " are needed.");
    for (int id = 1; id <= kRivals && SpecialEnemy && !points.empty(); ++id) {
        // Drawing and then erasing gives each rival a different point. With ten points, eight go
        // to rivals and the player takes the first of the two left. With six, six rivals appear
        // and the player stays where it was.
        const size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())));
        const Vector3 p = points[pick]->position();
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(pick));
        GameObject* copy = Instantiate(SpecialEnemy->gameObject(), p, Quaternion::identity());
        auto* rival = copy ? copy->GetComponent<EnemySpecial>() : nullptr;
        if (!rival) continue;
        // Set before ApplyTint so that the tint step runs with the rival's final number.
        rival->Id = id;
        rival->ApplyTint();
        Enemies.push_back(rival);
        rivals_.push_back(rival);
        if (pool) pool->SpawnFx(p + Vector3{0, 1, 0}, Quaternion::identity(), PoolTag::FxGate);
    }
    // Each rival picks whom it goes for.
    for (const Ref<Enemy>& e : Enemies)
        if (e && e->characterMovement) e->characterMovement->GetTarget();
    // Taken from the list rather than from kRivals, so rivals that could not be created do not
    // raise the target.
    if (GameController* mission = Mission()) mission->KillEnemyCountMax = static_cast<int>(Enemies.size());
    if (!points.empty() && gm && gm->currentPlayer) {
        const Vector3 p = points.front()->position();
        gm->currentPlayer->transform()->SetPosition(p);
        if (pool) pool->SpawnFx(p + Vector3{0, 1, 0}, Quaternion::identity(), PoolTag::FxGate);
    }
    // Registered here, so the trace has no "rivals" member before an arena has been set up.
    Trace::Register("rivals", this, [this] { return RivalsTrace(); });
}

nlohmann::ordered_json SpawnController::RivalsTrace() const {
    GameManager* gm = Manager();
    const Transform* player = gm && gm->currentPlayer ? gm->currentPlayer->transform() : nullptr;
    int alive = 0;
    nlohmann::ordered_json each = nlohmann::ordered_json::array();
    for (const Ref<EnemySpecial>& r : rivals_) {
        // Rivals whose objects are gone are left out, while a dead one with its body still there
        // is listed but not counted. Eight bodies with three fallen give "alive" 5 and eight
        // entries.
        if (!r) continue;
        if (r->isAlive) ++alive;
        nlohmann::ordered_json target = nullptr;
        const Transform* t = r->characterMovement ? r->characterMovement->CurrentTarget() : nullptr;
        // Without the test of t, a rival with no target would be reported as chasing the player
        // whenever there is no player, since both pointers are null.
        if (t && t == player)
            target = "player";
        else if (auto* other = t ? t->gameObject()->GetComponent<EnemySpecial>() : nullptr)
            target = other->Id;
        each.push_back({{"id", r->Id}, {"hp", r->HP}, {"target", target}});
    }
    return nlohmann::ordered_json{{"alive", alive}, {"each", each}};
}

void SpawnController::SpawnMap() {
    if (Maps.empty()) {
        WarnOnce(warnedMaps_, "Level spawning has no maps.");
        return;
    }
    GameManager* gm = Manager();
    int index = gm ? gm->playerData.MapNum : 0;
    const int count = static_cast<int>(Maps.size());
    if (index < 0 || index >= count) {
        WarnOnce(warnedMaps_, "Map " + std::to_string(index) + " does not exist; map " +
                                  std::to_string(std::clamp(index, 0, count - 1)) + " is played.");
        // With ten maps, index 12 becomes 9 and -1 becomes 0.
        index = std::clamp(index, 0, count - 1);
    }
    // The entry in Maps serves as the template and CurrentMap refers to the copy in the scene. If
    // no copy is made, CurrentMap keeps its old value.
    if (GameObject* map = Instantiate(MapAt(index))) CurrentMap = map->transform();
}

namespace {
GameObject* MadeOnFirstUse(std::vector<Ref<GameObject>>& maps, const std::function<GameObject*(int)>& make, int index) {
    if (index < 0 || index >= static_cast<int>(maps.size())) return nullptr;
    // A reference into the list, so a map made here is kept for later calls. If make returns null
    // the entry stays empty and the next call tries again.
    Ref<GameObject>& slot = maps[static_cast<size_t>(index)];
    if (!slot && make) slot = make(index);
    return slot.get();
}
}  // namespace

GameObject* SpawnController::MapAt(int index) { return MadeOnFirstUse(Maps, MakeMap, index); }
GameObject* SpawnController::MapPvpAt(int index) { return MadeOnFirstUse(MapPvps, MakeMapPvp, index); }

GameObject* SpawnController::GetSomthingOb(bool HaveEnemy) {
    const int count = static_cast<int>(SomthingInBoxs.size());
    const int first = HaveEnemy ? 0 : 2;
    // Also covers a list holding only the first two entries when HaveEnemy is false, where the
    // draw would have an empty range.
    if (count <= first) return nullptr;
    return SomthingInBoxs[static_cast<size_t>(Random::Range(first, count))].get();
}

void SpawnController::RemoveEnemyFromList(Enemy* enemy) { std::erase(Enemies, enemy); }

void SpawnController::UncountRanger(Enemy* enemy) {
    auto it = std::find(countedRangers_.begin(), countedRangers_.end(), enemy);
    if (it == countedRangers_.end()) return;
    // Erasing the entry makes a second call for the same enemy return above without lowering the
    // count again.
    countedRangers_.erase(it);
    totalSniper = std::max(0, totalSniper - 1);
}

int SpawnController::GetHPEnemy(int baseHP) const {
    // Computed in 64 bits and then clamped: a base of 100 at level 4 gives 500, while
    // 1,000,000,000 at level 3 would be 4,000,000,000 and is held at the largest int.
    const int64_t hp = static_cast<int64_t>(baseHP) * (static_cast<int64_t>(Level()) + 1);
    return static_cast<int>(std::clamp<int64_t>(hp, INT32_MIN, INT32_MAX));
}

// An empty list gives true, so this also holds before the first wave and between waves once the
// field is cleared. Bosses are not in Enemies and do not affect the answer.
bool SpawnController::IsGameOver() const {
    return std::none_of(Enemies.begin(), Enemies.end(), [](const Ref<Enemy>& e) { return e && e->IsAlive(); });
}

int SpawnController::GetRandom(int min, int max) const { return Random::Range(min, max); }

// Reads the isAlive field, where IsGameOver asks IsAlive(); bosses whose objects are gone are
// skipped.
int SpawnController::AliveBosses() const {
    return static_cast<int>(
        std::count_if(bosses_.begin(), bosses_.end(), [](const Ref<Enemy>& b) { return b && b->isAlive; }));
}
