// The autopilot through the real input path: it starts a level from the menu, goes on from the
// end screen, and whole runs of the game binary with --autoplay --levels end where they should,
// the same way twice for one seed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Autopilot.h"
#include "content/WorldFactory.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDamage.h"
#include "game/flow/InGameManager.h"
#include "game/player/PlayerController.h"
#include "game/shared/PhysicsLayers.h"
#include "game/world/ObjectCanDamage.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "support/BagWorld.h"
#include "support/HudWorld.h"
#include "support/RunBinary.h"

namespace {

// The autopilot feeding the input of a HudWorld for as long as it lives.
struct Piloted {
    Autopilot pilot;
    Piloted() { InputSystem::Get().AddFeeder(&pilot); }
    ~Piloted() { InputSystem::Get().RemoveFeeder(&pilot); }
};

TEST(HudAutopilot, StartsALevelAndGoesOnFromTheEndScreen) {
    HudWorld h(PlayerAt(7, GameMode::KillEnemy));
    Piloted p;
    int frames = 0;
    while (GameManager::GameState != GameState::Gameplay && frames++ < 120) h.world.Frames(1);
    ASSERT_EQ(GameManager::GameState, GameState::Gameplay) << "PlayBtn was not tapped";
    EXPECT_EQ(p.pilot.taps(), 1);

    // The level ends; the end screen settles it and the autopilot goes on to the next level.
    h.ui->StartGame(GameMode::KillEnemy);
    GameManager::GameState = GameState::EndGame;
    h.ui->EndGame(true);
    for (frames = 0; GameObject::Find("ContinueBtn") && frames < 300; ++frames) h.world.Frames(1);
    ASSERT_EQ(GameObject::Find("ContinueBtn"), nullptr) << "ContinueBtn was not tapped";
    h.AddHud();
    h.world.Frames(2);
    EXPECT_EQ(GameManager::GameState, GameState::Menu);
    EXPECT_EQ(h.TextOf("LevelMenuTxt"), "关卡8");
    EXPECT_EQ(p.pilot.taps(), 2);
}

// On the menu the autopilot sees to the bag before it plays: it spends its coins on items while
// places are free and leaves nothing in the bag that would better what is worn.
TEST(HudAutopilot, TendsTheBagBeforeItPlays) {
    struct Case {
        const char* name;
        std::vector<std::string> owned;
        int coins;
    } cases[] = {
        {"one buy, nothing else owned", {}, 300},
        {"two buys, a pair to merge and a hat", {"W3", "W3", "H1"}, 650},
        {"too few coins to buy", {"W2", "H0"}, 299},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BagWorld h(BagSave(c.owned, PlayerData::kNothingWorn, {0, 99, 99, 99}, c.coins));
        Piloted p;
        for (int i = 0; i < 2000 && GameManager::GameState != GameState::Gameplay; ++i) h.world.Frames(1);
        ASSERT_EQ(GameManager::GameState, GameState::Gameplay) << "PlayBtn was not tapped";
        EXPECT_EQ(h.AnySlot("HatSlot")->gameObject()->activeInHierarchy(), false) << "the bag was left open";
        PlayerData& r = h.record();
        EXPECT_EQ(r.coin, c.coins % UIBag::kBuyPrice) << "every 300 coins buy an item";
        // What lies in the places is no better than what is worn: the bought items were worn
        // or merged, or gave way to better ones; no weapon waits while a weapon slot is empty.
        int weakest = PlayerData::kNothingWorn;
        bool secondWorn = false;
        for (size_t i = 0; i < r.WeaponUsed.size(); ++i) {
            const int w = r.WeaponUsed[i];
            weakest = w == PlayerData::kNothingWorn ? -1 : std::min(weakest, w);
            secondWorn = secondWorn || (i > 0 && w != PlayerData::kNothingWorn);
        }
        EXPECT_EQ(r.IsTutorial, !secondWorn) << "the first wear ends the tutorial";
        for (const std::string& item : h.InPlaces()) {
            const int level = std::stoi(item.substr(1));
            if (item[0] == 'H')
                EXPECT_LT(level, r.HatUsed == PlayerData::kNothingWorn ? -1 : r.HatUsed) << item;
            else
                EXPECT_LT(level, weakest) << item;
        }
        h.ExpectConsistent();
    }
}

// Every breakable of the scene goes, so that the test's own decide.
void ClearBreakables(HudWorld& h) {
    for (ObjectCanDamage* o : FindObjectsOfType<ObjectCanDamage>()) Destroy(o->gameObject());
    h.world.Frames(1);
}

// A box holding a diamond: what a diamond level's autopilot looks for before any enemy.
GameObject* KeyBox(const Vector3& at) {
    GameObject* box = Instantiate(WorldFactory::Box(), at, Quaternion::identity());
    box->GetComponent<ObjectCanDamage>()->IsHasKey = true;
    return box;
}

// Where the autopilot heads in a level: at what the mode needs, out of a bomb's reach, never
// over the island's edge.
TEST(HudAutopilot, HeadsForTheTargetClearOfBombsAndTheEdge) {
    HudWorld h(PlayerAt(7, GameMode::KillEnemy));
    GameManager* gm = h.world.gm();
    gm->PlayGame();
    Autopilot pilot;
    PlayerController* player = FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    ClearBreakables(h);
    player->transform()->SetPosition({0, 0.05f, 0});
    auto heading = [&] {
        Vector3 d = pilot.Plan();
        return Vector3{d.x, 0, d.z};
    };

    // A diamond level: its targets come before any enemy that may walk in meanwhile.
    gm->gameModeTemp = GameMode::CollectDiamond;
    GameObject* box = KeyBox({4, 0, 1});
    Vector3 d = heading();
    EXPECT_GT(d.x, 0.9f) << d.x << "," << d.z;

    // A diamond itself before a box that holds one.
    GameObject* diamond = Instantiate(WorldFactory::Diamond(), Vector3{0, 0.5f, -3}, Quaternion::identity());
    d = heading();
    EXPECT_LT(d.z, -0.9f) << d.x << "," << d.z;
    Destroy(diamond);
    h.world.Frames(1);

    // A lit bomb between the player and the box: the autopilot backs off.
    GameObject* bomb = GameObject::Create("Bomb");
    bomb->transform()->SetPosition({1.5f, 0.3f, 0});
    bomb->AddComponent<EnemyDamage>()->IsBoom = true;
    d = heading();
    EXPECT_LT(d.x, 0) << d.x << "," << d.z;
    Destroy(bomb);
    h.world.Frames(1);

    // A plain box right in the way of a diamond: it walks round the box, not into it.
    GameObject* gem = Instantiate(WorldFactory::Diamond(), Vector3{5, 0.5f, 0}, Quaternion::identity());
    GameObject* wall = Instantiate(WorldFactory::Box(), Vector3{1.2f, 0, 0}, Quaternion::identity());
    h.world.Frames(1);
    d = heading();
    EXPECT_GT(std::fabs(d.z), 0.4f) << d.x << "," << d.z;
    EXPECT_GT(d.x, 0.f) << d.x << "," << d.z;
    Destroy(gem);
    Destroy(wall);
    h.world.Frames(1);

    // At the edge with the target out over the water: it turns along the shore or back, never out.
    float edge = 0;
    for (float r = 1; r < 80; r += 0.5f)
        if (Physics::Raycast({r, 4, 0}, Vector3::down(), 12.f, 1u << Layers::kGround, QueryTriggerInteraction::Ignore))
            edge = r;
        else
            break;
    ASSERT_GT(edge, 3.f);
    player->transform()->SetPosition({edge - 1.f, 0.05f, 0});
    box->transform()->SetPosition({edge + 6.f, 0, 0});
    d = heading();
    EXPECT_LT(d.x, 0.6f) << d.x << "," << d.z;
    EXPECT_GT(d.sqrMagnitude(), 0.5f);
}

// A pickup it cannot get to (one thrown past the shore, say: here the player is simply held
// still) is given up after a while, so a level can still end; other pickups are still taken.
TEST(HudAutopilot, GivesUpAPickupItNeverReaches) {
    HudWorld h(PlayerAt(7, GameMode::KillEnemy));
    GameManager* gm = h.world.gm();
    gm->PlayGame();
    Autopilot pilot;
    PlayerController* player = FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    ClearBreakables(h);
    for (Enemy* e : FindObjectsOfType<Enemy>()) Destroy(e->gameObject());
    h.world.Frames(1);
    player->transform()->SetPosition({0, 0.05f, 0});
    Instantiate(WorldFactory::Coin(1), Vector3{3, 0.5f, 0}, Quaternion::identity());
    h.world.Frames(1);
    player->transform()->SetPosition({0, 0.05f, 0});

    Vector3 d = pilot.Plan();
    EXPECT_GT(d.x, 0.9f) << d.x << "," << d.z;
    for (int i = 0; i < 400; ++i) d = pilot.Plan();
    EXPECT_LT(d.x, 0.5f) << "still after the coin: " << d.x << "," << d.z;

    Instantiate(WorldFactory::Coin(1), Vector3{0, 0.5f, -3}, Quaternion::identity());
    d = pilot.Plan();
    EXPECT_LT(d.z, -0.9f) << d.x << "," << d.z;
}

// The stick as the autopilot holds it moves the player toward its target, in the level's first
// frames too (when the HUD has only just been laid out).
TEST(HudAutopilot, WalksToItsTargetThroughTheStick) {
    HudWorld h(PlayerAt(7, GameMode::KillEnemy));
    Piloted p;
    for (int i = 0; i < 120 && GameManager::GameState != GameState::Gameplay; ++i) h.world.Frames(1);
    ASSERT_EQ(GameManager::GameState, GameState::Gameplay);
    PlayerController* player = h.world.gm()->currentPlayer.get();
    ASSERT_NE(player, nullptr);
    ClearBreakables(h);
    // The level's enemies and their shots go too: the autopilot rightly steps out of their way,
    // and this is about the stick carrying it where it means to go.
    for (Enemy* e : FindObjectsOfType<Enemy>()) Destroy(e->gameObject());
    for (EnemyDamage* shot : FindObjectsOfType<EnemyDamage>()) Destroy(shot->gameObject());
    h.world.Frames(1);
    h.world.gm()->gameModeTemp = GameMode::CollectDiamond;
    struct Case {
        Vector3 at;
    } cases[] = {{{6, 0, 0}}, {{0, 0, -6}}, {{-5, 0, 4}}};
    for (const Case& c : cases) {
        const Vector3 from = player->transform()->position();
        GameObject* box = KeyBox(from + c.at);
        h.world.Frames(30);
        const Vector3 moved = player->transform()->position() - from;
        const Vector3 want = c.at.normalized();
        EXPECT_GT(moved.x * want.x + moved.z * want.z, 1.5f) << c.at.x << "," << c.at.z;
        Destroy(box);
        h.world.Frames(1);
    }
}

nlohmann::json LoadJson(const std::filesystem::path& p) { return nlohmann::json::parse(ReadText(p)); }

// A whole run of the binary: the tutorial's first levels from an empty data folder.
TEST(HudAutopilot, PlaysLevelsFromAnEmptyFolderTheSameWayTwice) {
    TempDir a, b;
    const std::string common = "--headless --autoplay --levels 2 --seed 11 --quit-after 900 ";
    RunResult ra = RunRingfall(common + "--data-dir '" + a.path().string() + "' --trace '" +
                               (a.path() / "trace.jsonl").string() + "'");
    ASSERT_EQ(ra.exitCode, 0) << ra.output;
    RunResult rb = RunRingfall(common + "--data-dir '" + b.path().string() + "' --trace '" +
                               (b.path() / "trace.jsonl").string() + "'");
    ASSERT_EQ(rb.exitCode, 0) << rb.output;
    const std::string traceA = ReadText(a.path() / "trace.jsonl");
    EXPECT_FALSE(traceA.empty());
    EXPECT_EQ(traceA, ReadText(b.path() / "trace.jsonl"));

    // Two levels ended, and the run stopped on the second end screen, long before --quit-after.
    int ends = 0;
    std::string state, last;
    std::vector<bool> tutorial;  // whether the tutorial ran, each time that changed
    std::istringstream lines(traceA);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        if (j.contains("tutorial")) {
            const bool running = j["tutorial"]["running"].get<bool>();
            if (tutorial.empty() || tutorial.back() != running) tutorial.push_back(running);
        }
        if (!j.contains("game")) continue;
        const std::string now = j["game"]["state"];
        if (now == "EndGame" && state != "EndGame") ++ends;
        state = now;
        last = line;
    }
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(tutorial, (std::vector<bool>{true, false})) << "the tutorial ran, then ended for good";
    EXPECT_LT(nlohmann::json::parse(last)["t"].get<double>(), 600.0);

    const nlohmann::json save = LoadJson(a.path() / "save" / "playerDM");
    EXPECT_FALSE(save["IsFirstPlay"].get<bool>());
    // The level rose by the levels won.
    EXPECT_GE(save["LevelMap"].get<int>(), 1);
    EXPECT_LE(save["LevelMap"].get<int>(), 3);
    // Between the two levels the autopilot saw to the bag: wearing a second weapon ended the
    // tutorial.
    EXPECT_FALSE(save["IsTutorial"].get<bool>());
    EXPECT_NE(save["WeaponUsed"][1].get<int>(), PlayerData::kNothingWorn);
}

}  // namespace
