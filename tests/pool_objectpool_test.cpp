/*
 * Checks an object pool that keeps a fixed number of copies per tag and hands them out in a ring,
 * even when the next one is still showing. The fixture holds an engine on a simulated clock, a
 * pool without tags and a list of the log lines written. The copies are made at the pool's first
 * frame, or earlier if one is asked for, so a typical test adds a pool, runs one frame and then
 * spawns. Nothing is handed back: a finished copy switches itself off and waits for its turn. The
 * last two tests use the game's own pool setup instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/EffectsFactory.h"
#include "game/world/ObjectPool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

namespace {

// Counts how often the pool's copy was switched on.
class EnableCounter : public Behaviour {
    RINGFALL_COMPONENT(EnableCounter)
public:
    int enables = 0;
    // Runs when a copy goes from inactive to active, so moving a copy that is already showing adds
    // nothing.
    void OnEnable() override { ++enables; }
};

class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        // Time advances by the step given to each frame, so effect durations do not depend on the
        // speed of the machine.
        engine.SetSimulatedClock(true);
        Log::SetQuiet(true);
        // The listener still gets lines while the log is quiet. It holds a pointer to this
        // fixture, so it must be removed before the fixture goes.
        Log::SetListener([this](Log::Level level, const std::string& line) { lines.emplace_back(level, line); });
        GameObject* go = GameObject::Create("ObjectPool");
        pool = go->AddComponent<ObjectPool>();
        // Copies become children of the pool's own object, which ActiveCopies and the GetChild
        // checks depend on.
        pool->poolParent = go->transform();
    }
    ~PoolTest() override {
        // This body runs before the members are destroyed. As `lines` goes before `engine`, a line
        // logged while the engine shuts down would otherwise be added to a dead vector.
        Log::SetListener(nullptr);
        Log::SetQuiet(false);
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine.RunFrame(dt);
    }
    int ActiveCopies() const {
        int n = 0;
        // Each flag adds 0 or 1, so the sum is the number of children switched on.
        for (const auto& c : pool->transform()->gameObject()->children()) n += c->activeSelf();
        return n;
    }

    Engine engine;
    ObjectPool* pool = nullptr;
    std::vector<std::pair<Log::Level, std::string>> lines;
};

TEST_F(PoolTest, CopiesAreMadeInactiveAtTheFirstFrame) {
    GameObject* tmpl = GameObject::CreateTemplate("Marker");
    tmpl->AddComponent<EnableCounter>();
    pool->AddPool("Marker", tmpl, 3);
    // AddPool by itself makes no copies; they appear with the first frame.
    EXPECT_EQ(pool->transform()->childCount(), 0);
    Frames(1);
    ASSERT_EQ(pool->transform()->childCount(), 3);
    EXPECT_EQ(ActiveCopies(), 0);
}

TEST_F(PoolTest, AFourthRequestReusesTheFirstCopyWithoutRestartingIt) {
    GameObject* tmpl = GameObject::CreateTemplate("Marker");
    tmpl->AddComponent<EnableCounter>();
    pool->AddPool("Marker", tmpl, 3);
    Frames(1);
    std::vector<GameObject*> got;
    for (int i = 0; i < 4; ++i) {
        got.push_back(pool->SpawnFromPool({float(i), 0, 5}, Quaternion::identity(), "Marker"));
        // Four times 10 frames of 1/60 s make about 0.67 s.
        Frames(10);  // four requests well within a second
    }
    ASSERT_NE(got[0], nullptr);
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[1], got[2]);
    EXPECT_NE(got[0], got[2]);
    // The ring goes round in creation order: the oldest copy comes back.
    EXPECT_EQ(got[3], got[0]);
    // The order of the children is the order of creation, so the first three requests must match
    // children 0, 1 and 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i], pool->transform()->GetChild(i)->gameObject());
    // It was still showing, so it only jumped: its enable step did not run again.
    EXPECT_EQ(got[0]->transform()->position(), Vector3(3, 0, 5));
    EXPECT_EQ(got[0]->GetComponent<EnableCounter>()->enables, 2);  // once when made, once when first taken
    // Taking back a copy that is still showing is normal use and is not logged.
    EXPECT_TRUE(lines.empty());
}

TEST_F(PoolTest, AnInactiveCopyIsSwitchedOnAgainWhenItsTurnComes) {
    GameObject* tmpl = GameObject::CreateTemplate("Marker");
    tmpl->AddComponent<EnableCounter>();
    // With a single copy, every request comes round to the same object.
    pool->AddPool("Marker", tmpl, 1);
    Frames(1);
    GameObject* a = pool->SpawnFromPool({}, Quaternion::identity(), "Marker");
    a->SetActive(false);  // as a finished effect does to itself
    GameObject* b = pool->SpawnFromPool({1, 2, 3}, Quaternion::identity(), "Marker");
    EXPECT_EQ(a, b);
    EXPECT_TRUE(b->activeSelf());
    // Once when made, once when first taken, and once more after it was switched off.
    EXPECT_EQ(b->GetComponent<EnableCounter>()->enables, 3);
}

TEST_F(PoolTest, AskingBeforeTheFirstFrameStillFindsTheCopies) {
    GameObject* tmpl = GameObject::CreateTemplate("Marker");
    pool->AddPool("Marker", tmpl, 2);
    // Another behaviour's first frame may come before the pool's.
    EXPECT_NE(pool->SpawnFromPool({}, Quaternion::identity(), "Marker"), nullptr);
    Frames(1);
    EXPECT_EQ(pool->transform()->childCount(), 2);  // made once, not again at the first frame
}

TEST_F(PoolTest, AnUnknownTagWritesOneInformationLineAndShowsNothing) {
    // Two real pools exist, so the requests fail for their tag and not because the pool is empty.
    pool->AddPool("DamageTxt", EffectsFactory::Template("DamageTxt"), 2);
    pool->AddPool("FxDie", EffectsFactory::Template("FxDie"), 2);
    Frames(1);
    const std::vector<std::pair<std::string, std::function<bool()>>> asks = {
        {"SpawnFromPool", [&] { return pool->SpawnFromPool({}, Quaternion::identity(), "FxNope") == nullptr; }},
        {"SpawnFx", [&] { return pool->SpawnFx({}, Quaternion::identity(), "FxNope") == nullptr; }},
        {"SpawnDamageTxtFromPool",
         [&] {
             // This call returns nothing to compare, so the lambda reports true and the log line
             // and the count of active copies decide the case.
             pool->SpawnDamageTxtFromPool({}, Quaternion::identity(), 12, "FxNope");
             return true;
         }},
    };
    for (const auto& [name, ask] : asks) {
        SCOPED_TRACE(name);
        // Cleared for each request, so the count of one below belongs to this request alone.
        lines.clear();
        EXPECT_TRUE(ask());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].first, Log::Level::Info);
        EXPECT_EQ(lines[0].second, "Pool with tag FxNope doesn't exits!");
        EXPECT_EQ(ActiveCopies(), 0);
    }
    // Tags are matched exactly.
    lines.clear();
    // Differs from the existing FxDie only in case.
    EXPECT_EQ(pool->SpawnFx({}, Quaternion::identity(), "fxdie"), nullptr);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(PoolTest, ARepeatedTagKeepsTheFirstPool) {
    GameObject* a = GameObject::CreateTemplate("A");
    GameObject* b = GameObject::CreateTemplate("B");
    pool->AddPool("Fx", a, 1);
    pool->AddPool("Fx", b, 1);
    Frames(1);
    GameObject* got = pool->SpawnFromPool({}, Quaternion::identity(), "Fx");
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name, "A");
    // The ring has one copy. Had the second template joined it, this request would have returned
    // B.
    EXPECT_EQ(pool->SpawnFromPool({}, Quaternion::identity(), "Fx"), got);
    // The one line comes from the second AddPool; neither request adds another.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, Log::Level::Warning);
}

TEST_F(PoolTest, NumbersShowTheirValueInDecimal) {
    // With one copy, child 0 is the label for every value, and each request has to replace the
    // text of the one before.
    pool->AddPool("DamageTxt", EffectsFactory::Template("DamageTxt"), 1);
    Frames(1);
    const std::vector<std::pair<int, std::string>> cases = {{-2, "-2"}, {0, "0"}, {150, "150"}, {-99999, "-99999"}};
    for (const auto& [value, shown] : cases) {
        pool->SpawnDamageTxtFromPool({1, 1, 1}, Quaternion::identity(), value, "DamageTxt");
        auto* label = pool->transform()->GetChild(0)->gameObject()->GetComponent<TextMesh>();
        EXPECT_EQ(label->text, shown);
    }
}

TEST_F(PoolTest, FxDieComesOutInCreationOrderAndPlays) {
    pool->AddPool("FxDie", EffectsFactory::Template("FxDie"), 3);
    Frames(1);
    ParticleSystem* first = pool->SpawnFx({0, 1, 0}, Quaternion::identity(), "FxDie");
    ParticleSystem* second = pool->SpawnFx({2, 1, 0}, Quaternion::identity(), "FxDie");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->gameObject(), pool->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(second->gameObject(), pool->transform()->GetChild(1)->gameObject());
    EXPECT_TRUE(first->isPlaying());
    // The puff is out in the frame it is placed, at the place asked for.
    int particles = 0;
    // Sums over the children too, since an effect may emit from a nested system. No frame runs
    // between the spawn and this count, so the particles must come from the spawn itself.
    for (auto* p : first->gameObject()->GetComponentsInChildren<ParticleSystem>()) particles += p->particleCount();
    EXPECT_GT(particles, 0);
    EXPECT_EQ(first->transform()->position(), Vector3(0, 1, 0));
}

// Every tag the game asks for is configured, comes out switched on where asked, and switches
// itself off again when done, ready for reuse (the pool never takes its copies back).
TEST_F(PoolTest, EveryTagOfTheGameIsPooledAndSwitchesItselfOff) {
    EffectsFactory::AddObjectPool();
    // The requests go to the pool that Instance gives once the game's tags are set up; this test
    // adds none to the fixture's pool.
    ObjectPool* full = ObjectPool::Instance();
    ASSERT_NE(full, nullptr);
    Frames(1);
    const std::vector<std::string> numbers = {"DamageTxt", "HealingTxt", "CashText"};
    for (const std::string& tag : EffectsFactory::Tags()) {
        SCOPED_TRACE(tag);
        const bool isNumber = std::find(numbers.begin(), numbers.end(), tag) != numbers.end();
        GameObject* shown = nullptr;
        if (isNumber) {
            full->SpawnDamageTxtFromPool({4, 1, 4}, Quaternion::identity(), 7, tag);
            // The number call returns nothing, so its copy is found as the active child. That
            // works because each earlier tag has been checked to be off again before the next one
            // starts.
            for (const auto& c : full->transform()->gameObject()->children())
                if (c->activeSelf()) shown = c.get();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->GetComponent<TextMesh>()->text, "7");
        } else {
            ParticleSystem* fx = full->SpawnFx({4, 1, 4}, Quaternion::identity(), tag);
            ASSERT_NE(fx, nullptr);
            EXPECT_TRUE(fx->isPlaying());
            shown = fx->gameObject();
        }
        EXPECT_TRUE(shown->activeSelf());
        Frames(60 * 3);  // no effect lasts three seconds
        EXPECT_FALSE(shown->activeSelf());
    }
    // A tag without a pool would have left a line here.
    EXPECT_TRUE(lines.empty());
}

// The pools cover what shows at once: a number for every hit in a busy second, a splash for
// every hit of a full ring, a gate for every enemy of the largest wave.
TEST_F(PoolTest, PoolsCoverWhatShowsAtOnce) {
    EffectsFactory::AddObjectPool();
    ObjectPool* full = ObjectPool::Instance();
    Frames(1);
    // The counts are the least sizes the pools may have.
    const std::vector<std::pair<std::string, int>> atOnce = {{"DamageTxt", 20}, {"FxMauToe", 15}, {"FxGate", 21}};
    for (const auto& [tag, count] : atOnce) {
        SCOPED_TRACE(tag);
        std::vector<GameObject*> seen;
        for (int i = 0; i < count; ++i) {
            // No frame runs between requests, so no copy has time to finish. With only 20 gates,
            // the request at i = 20 would bring back the first copy and fail the check below.
            GameObject* ob = full->SpawnFromPool({float(i), 1, 0}, Quaternion::identity(), tag);
            ASSERT_NE(ob, nullptr);
            EXPECT_EQ(std::find(seen.begin(), seen.end(), ob), seen.end()) << "copy " << i << " still showing";
            seen.push_back(ob);
        }
    }
}

}  // namespace
