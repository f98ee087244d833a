/*
 * Runs the object model as a game would: builds objects or templates, steps an Engine by whole
 * frames, and compares the callbacks that Probe components logged, or what lookups, handles and
 * transforms answer, with exact expectations. A test that needs objects makes its Engine first,
 * because creation, search and scene loading are static calls that take no engine. Callbacks of
 * creation and activation are expected inside the call itself, while updates, destruction and
 * scene changes wait for RunFrame. A log is cleared between steps so that the next expectation
 * covers just the callbacks since then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MonoSingleton.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/Probe.h"

using ::testing::ElementsAre;

namespace {

TEST(Creation, AwakeThenOnEnableInsideTheCallAndStartBeforeFirstUpdate) {
    std::vector<std::string> log;  // outlives the engine, which logs OnDestroy at shutdown
    Engine engine;
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>(&log, "a");
    // Both callbacks have run by the time AddComponent returns, so a caller can rely on what Awake
    // set up. Start is missing here because it belongs to the next frame.
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
    log.clear();
    engine.RunFrame(1.f / 60);
    EXPECT_THAT(log, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
}

TEST(Creation, ObjectCreatedInUpdateGetsNoUpdateThatFrame) {
    std::vector<std::string> log;  // outlives the engine, which logs OnDestroy at shutdown
    Engine engine;
    // The null log keeps the spawner's own callbacks out of the exact comparisons below, which
    // then show the late object alone.
    auto* spawner = GameObject::Create("spawner")->AddComponent<Probe>(nullptr, "s");
    bool spawned = false;
    spawner->onUpdate = [&] {
        // The second frame calls this hook again. Without the guard it would make another object,
        // whose Awake and OnEnable would break the last expectation.
        if (spawned) return;
        spawned = true;
        GameObject::Create("late")->AddComponent<Probe>(&log, "late");
    };
    engine.RunFrame(1.f / 60);
    // LateUpdate is absent too, although that phase comes after the Update that made the object: a
    // newcomer waits for the next frame with its whole sequence, not just with the phase already
    // running.
    EXPECT_THAT(log, ElementsAre("late.Awake", "late.OnEnable"));
    log.clear();
    engine.RunFrame(1.f / 60);
    EXPECT_THAT(log, ElementsAre("late.Start", "late.Update", "late.LateUpdate"));
}

TEST(Creation, InstantiateRunsCallbacksOnTheCopyNotTheTemplate) {
    std::vector<std::string> log;  // outlives the engine, which logs OnDestroy at shutdown
    Engine engine;
    GameObject* tpl = GameObject::CreateTemplate("enemy");
    // The value is set on the template's component after it was added, so finding 7 on the copy
    // shows that fields are cloned and not made afresh.
    tpl->AddComponent<Probe>(&log, "p")->value = 7;
    GameObject::CreateTemplate("weapon", tpl->transform())->AddComponent<Probe>(&log, "child");
    EXPECT_TRUE(log.empty()) << "templates get no callbacks";

    GameObject* copy = Instantiate(tpl, Vector3{1, 2, 3}, Quaternion::Euler(0, 90, 0));
    // The parent finishes Awake and OnEnable before the child begins; the two callbacks are not
    // run as separate passes over the whole copy.
    EXPECT_THAT(log, ElementsAre("p.Awake", "p.OnEnable", "child.Awake", "child.OnEnable"));
    EXPECT_EQ(copy->GetComponent<Probe>()->value, 7);
    EXPECT_EQ(copy->transform()->position(), (Vector3{1, 2, 3}));
    // Asserted and not just expected, because the next line reads child 0.
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->GetChild(0)->name(), "weapon");
    // The search begins at the object itself, so this is the copy's root probe. It must be a
    // component of its own, not the template's shared by pointer.
    EXPECT_NE(copy->GetComponentInChildren<Probe>(), tpl->GetComponent<Probe>());
}

// Counts, when it wakes, the probes its object and those below it show as active.
class ChildCounter : public Behaviour {
    RINGFALL_COMPONENT(ChildCounter)
public:
    size_t seenAtAwake = 0;
    // Set on the template's component and cloned with it, so the copy already has the flag when
    // its Awake runs.
    bool deactivateSelf = false;
    void Awake() override {
        // Counted before the switch-off below. With no argument the lookup leaves out inactive
        // objects, so the number tells whether the children already counted as active while the
        // parent was waking.
        seenAtAwake = GetComponentsInChildren<Probe>().size();
        if (deactivateSelf) gameObject()->SetActive(false);
    }
};

TEST(Creation, AwakeOfACopyFindsTheComponentsBelowItActive) {
    std::vector<std::string> log;
    Engine engine;
    GameObject* tpl = GameObject::CreateTemplate("character");
    tpl->AddComponent<ChildCounter>();
    GameObject* bone = GameObject::CreateTemplate("bone", tpl->transform());
    bone->AddComponent<Probe>(&log, "bone");
    GameObject::CreateTemplate("tip", bone->transform())->AddComponent<Probe>(&log, "tip");
    GameObject* hidden = GameObject::CreateTemplate("hidden", tpl->transform());
    hidden->AddComponent<Probe>(&log, "hidden");
    // Switches off this branch alone. Of the three probes below the root, bone and tip remain
    // active, which gives the count of 2, and the hidden probe must log nothing when the copy
    // wakes.
    hidden->SetActive(false);

    GameObject* copy = Instantiate(tpl);
    EXPECT_EQ(copy->GetComponent<ChildCounter>()->seenAtAwake, 2u) << "bone and tip, not the inactive one";
    EXPECT_THAT(log, ElementsAre("bone.Awake", "bone.OnEnable", "tip.Awake", "tip.OnEnable"));

    // A component that switches its own object off on waking keeps the rest of it asleep.
    log.clear();
    tpl->GetComponent<ChildCounter>()->deactivateSelf = true;
    GameObject* off = Instantiate(tpl);
    EXPECT_FALSE(off->activeInHierarchy());
    // Child 0 is the bone, which was not switched off itself; it is inactive because the root
    // above it is.
    EXPECT_FALSE(off->transform()->GetChild(0)->gameObject()->activeInHierarchy());
    // The root's Awake runs before those below it, so bone and tip are already inactive when their
    // turn would come and get neither Awake nor OnEnable.
    EXPECT_TRUE(log.empty());
}

TEST(Instantiate, RefsIntoTheCopyAreRemappedAndRefsOutsideStay) {
    Engine engine;
    GameObject* outside = GameObject::Create("outside");
    GameObject* tpl = GameObject::CreateTemplate("root");
    GameObject* child = GameObject::CreateTemplate("child", tpl->transform());
    auto* rootProbe = tpl->AddComponent<Probe>();
    auto* childProbe = child->AddComponent<Probe>();
    // Three of these four references point inside the template and one points outside. They run
    // from parent to child and from child to parent, so a remap that follows creation order alone
    // would miss one direction.
    rootProbe->link = child;
    rootProbe->peer = childProbe;
    childProbe->link = outside;
    childProbe->peer = rootProbe;

    GameObject* copy = Instantiate(tpl);
    auto* r = copy->GetComponent<Probe>();
    auto* c = copy->transform()->GetChild(0)->gameObject()->GetComponent<Probe>();
    // The copy's root must refer to the copy's child. If it still referred to the template's
    // child, changes made through the copy would reach the template.
    EXPECT_EQ(r->link.get(), c->gameObject());
    EXPECT_EQ(r->peer.get(), c);
    EXPECT_EQ(c->peer.get(), r);
    EXPECT_EQ(c->link.get(), outside) << "a handle to an object outside the copy stays";
    // The template is untouched.
    EXPECT_EQ(rootProbe->link.get(), child);
}

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndHandlesReadNullAfter) {
    std::vector<std::string> log;  // outlives the engine, which logs OnDestroy at shutdown
    Engine engine;
    GameObject* go = GameObject::Create("victim");
    go->AddComponent<Probe>(&log, "v");
    GameObject::Create("kid", go->transform())->AddComponent<Probe>(&log, "k");
    // The handle can be asked after the object is gone, which the raw pointer cannot.
    Ref<GameObject> handle = go;
    // Gets Start out of the way, so that the log after the clear holds nothing but a normal frame
    // and the teardown.
    engine.RunFrame(1.f / 60);
    log.clear();

    Destroy(go);
    EXPECT_TRUE(handle != nullptr) << "still there until the end of the frame";
    EXPECT_TRUE(log.empty());
    engine.RunFrame(1.f / 60);
    EXPECT_TRUE(handle == nullptr);
    // A doomed object still takes part in its last frame. Update runs for both objects before
    // LateUpdate runs for either, while the teardown finishes the parent, OnDisable then
    // OnDestroy, before it begins the child.
    EXPECT_THAT(log, ElementsAre("v.Update", "k.Update", "v.LateUpdate", "k.LateUpdate", "v.OnDisable", "v.OnDestroy",
                                 "k.OnDisable", "k.OnDestroy"));
    log.clear();
    // One more frame shows that the destroyed probes are no longer called.
    engine.RunFrame(1.f / 60);
    EXPECT_TRUE(log.empty());
}

TEST(Destroy, DelayedDestroyWaitsForGameTime) {
    Engine engine;
    Ref<GameObject> handle = GameObject::Create("timed");
    Destroy(handle.get(), 0.5f);
    // 20 frames of 0.02 s make 0.4 s, short of the 0.5 s delay. The 11 that follow bring it to
    // 0.62 s. Both checks stay well clear of 0.5, so rounding in the summed time cannot decide
    // them.
    for (int i = 0; i < 20; ++i) engine.RunFrame(0.02f);
    EXPECT_TRUE(handle != nullptr);
    for (int i = 0; i < 11; ++i) engine.RunFrame(0.02f);
    EXPECT_TRUE(handle == nullptr);
}

TEST(Activation, PropagatesThroughChildrenAndAwakeRunsOnce) {
    std::vector<std::string> log;  // outlives the engine, which logs OnDestroy at shutdown
    Engine engine;
    GameObject* parent = GameObject::Create("p");
    GameObject* kid = GameObject::Create("k", parent->transform());
    // Switched off before the probe is added, so that AddComponent meets an inactive object and
    // has to hold back the callbacks it would otherwise run at once.
    kid->SetActive(false);
    kid->AddComponent<Probe>(&log, "k");
    EXPECT_TRUE(log.empty()) << "an inactive object is not awoken";
    kid->SetActive(true);
    EXPECT_THAT(log, ElementsAre("k.Awake", "k.OnEnable"));
    log.clear();
    parent->SetActive(false);
    EXPECT_FALSE(kid->activeInHierarchy());
    // The parent's switch leaves the child's own flag alone. That is how the child comes back when
    // the parent does, without anyone switching it on.
    EXPECT_TRUE(kid->activeSelf());
    parent->SetActive(true);
    // The return brings OnEnable but no second Awake, since that already ran at the first
    // activation.
    EXPECT_THAT(log, ElementsAre("k.OnDisable", "k.OnEnable"));
}

TEST(Activation, DisabledBehaviourGetsNoUpdateButKeepsItsStart) {
    std::vector<std::string> log;  // outlives the engine, which logs OnDestroy at shutdown
    Engine engine;
    auto* p = GameObject::Create("a")->AddComponent<Probe>(&log, "a");
    engine.RunFrame(1.f / 60);
    p->SetEnabled(false);
    // Cleared after the disable, so that whatever the switch itself logs is not mistaken for an
    // update.
    log.clear();
    engine.RunFrame(1.f / 60);
    EXPECT_TRUE(log.empty());
    p->SetEnabled(true);
    engine.RunFrame(1.f / 60);
    // Start is not repeated, as it ran in the first frame. Enabling again brings back OnEnable and
    // the updates.
    EXPECT_THAT(log, ElementsAre("a.OnEnable", "a.Update", "a.LateUpdate"));
}

TEST(Lookup, ComponentsInChildrenParentAndScene) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    // The leaf's probe is older than the root's, so an answer chosen by age would differ from the
    // one expected below, which goes by place in the tree.
    auto* inLeaf = leaf->AddComponent<Probe>();
    auto* inRoot = root->AddComponent<Probe>();
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), inRoot);
    EXPECT_EQ(mid->GetComponentInChildren<Probe>(), inLeaf);
    // The upward search begins at the object itself as well: the leaf finds its own probe, while
    // mid has none and finds the root's.
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), inLeaf);
    EXPECT_EQ(mid->GetComponentInParent<Probe>(), inRoot);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 2u);
    // The path is relative to the transform asked and does not name it.
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    // With mid inactive the leaf's probe is out of the running, so the root's is the one possible
    // answer.
    EXPECT_EQ(FindObjectOfType<Probe>(), inRoot);
    root->tag = "Player";
    EXPECT_EQ(GameObject::FindWithTag("Player"), root);
    EXPECT_EQ(GameObject::Find("leaf"), nullptr) << "inactive objects are not found";
}

// Lookups by base class, by exact class and across to an interface, for classes laid out
// differently (the interface sits at another offset in each), asked twice so that the second
// answer comes from what the first remembered.
struct Hittable {
    virtual ~Hittable() = default;
    virtual int Hits() const = 0;
};
// Has no interface, so asking it for Hittable must give null, and must do so again when asked a
// second time.
class Plain : public Probe {
    RINGFALL_COMPONENT(Plain)
};
// Hittable is the second base, so its pointer differs from the object's own and a lookup has to
// shift the address as well as recognise the class.
class Target : public Probe, public Hittable {
    RINGFALL_COMPONENT(Target)
public:
    int Hits() const override { return 1; }
};
class Padded : public Probe {
    RINGFALL_COMPONENT(Padded)
public:
    // Pushes the Hittable part of Armoured further from its start than in Target. An offset
    // remembered for one class and used for the other would give a wrong pointer.
    double pad[3] = {};
};
class Armoured : public Padded, public Hittable {
    RINGFALL_COMPONENT(Armoured)
public:
    int Hits() const override { return 2; }
};

TEST(Lookup, EveryKindOfLookupAnswersTheSameTheSecondTime) {
    Engine engine;
    GameObject* plain = GameObject::Create("plain");
    Plain* p = plain->AddComponent<Plain>();
    GameObject* target = GameObject::Create("target");
    Target* t = target->AddComponent<Target>();
    GameObject* armoured = GameObject::Create("armoured");
    Armoured* a = armoured->AddComponent<Armoured>();
    // The same questions are asked twice. Null answers are among them, because a remembered "no"
    // has to hold as well as a remembered offset.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(plain->GetComponent<Probe>(), p);
        EXPECT_EQ(plain->GetComponent<Plain>(), p);
        EXPECT_EQ(plain->GetComponent<Hittable>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Target>(), nullptr);
        EXPECT_EQ(target->GetComponent<Probe>(), t);
        // The static_cast applies the shift known at compile time, so this compares the exact
        // address of the interface part.
        EXPECT_EQ(target->GetComponent<Hittable>(), static_cast<Hittable*>(t));
        EXPECT_EQ(target->GetComponent<Plain>(), nullptr);
        EXPECT_EQ(armoured->GetComponent<Padded>(), a);
        ASSERT_EQ(armoured->GetComponent<Hittable>(), static_cast<Hittable*>(a));
        EXPECT_EQ(armoured->GetComponent<Hittable>()->Hits(), 2);
        EXPECT_EQ(armoured->GetComponent<Target>(), nullptr);
        EXPECT_EQ(armoured->GetComponents<Component>().size(), 2u) << "the transform and the component";
        // A const pointer must give the same answers, one match and one null.
        const Component* asConst = a;
        EXPECT_EQ(FastCast<const Padded>(asConst), a);
        EXPECT_EQ(FastCast<const Target>(asConst), nullptr);
    }
}

// Many more classes than a cast's table starts with, asked about in turn while it grows and
// again once it has: every answer stays the one dynamic_cast gives.
struct Shape {
    virtual ~Shape() = default;
};
struct Round {
    virtual ~Round() = default;
    // Read through the cast pointer as a second check: a wrong offset would most likely show
    // another number.
    int radius = 7;
};
// Has no Round part, so casting it there must give null.
template <int N>
struct Square : Shape {};
// Round is not related to Shape, so the cast from one to the other goes sideways and depends on
// the class of the whole object.
template <int N>
struct Disc : Shape, Round {};

// Makes one Square and one Disc for each N, the squares first. With 40 numbers that is 80 distinct
// classes: indexes 0 to 39 must cast to null and 40 to 79 to a Round.
template <int... N>
std::vector<std::unique_ptr<Shape>> ManyKinds(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Shape>> out;
    (out.push_back(std::make_unique<Square<N>>()), ...);
    (out.push_back(std::make_unique<Disc<N>>()), ...);
    return out;
}

TEST(Lookup, CastsStayRightAcrossManyClasses) {
    const auto shapes = ManyKinds(std::make_integer_sequence<int, 40>());
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < shapes.size(); ++i) {
            Shape* s = shapes[i].get();
            Round* r = FastCast<Round>(s);
            ASSERT_EQ(r, dynamic_cast<Round*>(s)) << "class " << i << ", round " << round;
            if (r) EXPECT_EQ(r->radius, 7);
        }
}

TEST(Activation, AnOnEnableThatSwitchesOtherObjectsRunsTheirCallbacksInside) {
    std::vector<std::string> log;  // outlives the engine, which logs OnDestroy at shutdown
    Engine engine;
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    GameObject* kid = GameObject::Create("kid", second->transform());
    // Both roots are off before a component is added, so nothing has been logged when the chain is
    // set off.
    first->SetActive(false);
    second->SetActive(false);
    first->AddComponent<Probe>(&log, "first");
    second->AddComponent<Probe>(&log, "second");
    kid->AddComponent<Probe>(&log, "kid");
    // The first's enable switches the second on, whose enable switches the first off again.
    struct Switcher : Behaviour {
        RINGFALL_COMPONENT(Switcher)
    public:
        std::function<void()> onEnable;
        void OnEnable() override {
            // The hook is assigned after AddComponent returns, and calling an empty std::function
            // throws.
            if (onEnable) onEnable();
        }
    };
    // Added after the probe on the same object, so the probe logs its OnEnable before the switcher
    // acts.
    first->AddComponent<Switcher>()->onEnable = [&] { second->SetActive(true); };
    second->AddComponent<Switcher>()->onEnable = [&] { first->SetActive(false); };
    first->SetActive(true);
    // The calls nest. Enabling first switches second on; second's own components wake, and its
    // switcher turns first off, hence first.OnDisable in the middle. After that the activation of
    // second goes on to its child, so kid comes last.
    EXPECT_THAT(log, ElementsAre("first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable", "first.OnDisable",
                                 "kid.Awake", "kid.OnEnable"));
    EXPECT_FALSE(first->activeInHierarchy());
    EXPECT_TRUE(kid->activeInHierarchy());
}

class Solo : public MonoSingleton<Solo> {
    RINGFALL_COMPONENT(Solo)
};

TEST(MonoSingleton, RemembersTheNewestAndSearchesAfterDestruction) {
    Engine engine;
    auto* a = GameObject::Create("a")->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), a);
    auto* b = GameObject::Create("b")->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), b);
    Destroy(b->gameObject());
    // The destruction is carried out at the end of this frame; before that b would still exist.
    engine.RunFrame(0.02f);
    EXPECT_EQ(Solo::Instance(), a) << "the search finds the one left";
}

TEST(Transform, WorldPoseFollowsParentAndSetParentKeepsWorld) {
    Engine engine;
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    c->transform()->SetPosition({10, 0, 5});
    c->transform()->SetParent(p->transform());
    EXPECT_NEAR(c->transform()->position().z, 5.f, 1e-5f);
    Vector3 lp = c->transform()->localPosition();
    // Worked through: the child is at (10, 0, 5) and the parent at (10, 0, 0), so the offset is
    // (0, 0, 5) in the world and (-5, 0, 0) in the parent's turned axes.
    EXPECT_NEAR(lp.x, -5.f, 1e-5f);  // +z of the world is -x of a parent yawed by 90
    p->transform()->SetPosition({0, 0, 0});
    // The parent went from x = 10 to 0 with the local offset unchanged, so the child goes from
    // (10, 0, 5) to (0, 0, 5).
    EXPECT_NEAR(c->transform()->position().x, 0.f, 1e-5f);
    EXPECT_NEAR(c->transform()->position().z, 5.f, 1e-5f);
    EXPECT_TRUE(c->transform()->hasChanged);
}

// A move marks exactly the transforms below the one moved, through every way a child comes and
// goes: made under a parent, cloned with it, moved to another parent or to the root, destroyed.
TEST(Transform, MoveMarksWhatIsBelowItNow) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* kid = GameObject::Create("kid", a->transform());
    GameObject* grandkid = GameObject::Create("grandkid", kid->transform());
    GameObject* doomed = GameObject::Create("doomed", a->transform());
    // Cloned before kid changes parent, so the copy has a kid and grandkid of its own that must
    // stay unmarked while the originals move.
    GameObject* copy = Instantiate(a);
    Transform* copyGrandkid = copy->transform()->Find("kid/grandkid");
    ASSERT_NE(copyGrandkid, nullptr);
    kid->transform()->SetParent(b->transform());
    Destroy(doomed);
    engine.RunFrame(1.f / 60);

    // Positions are read before the flags are cleared, so that anything the read itself brings up
    // to date cannot set a flag again afterwards.
    auto settle = [&] {
        for (GameObject* g : {a, b, kid, grandkid, copy}) {
            (void)g->transform()->position();
            g->transform()->hasChanged = false;
        }
        (void)copyGrandkid->position();
        copyGrandkid->hasChanged = false;
    };
    struct Case {
        const char* what;
        GameObject* moved;
        std::vector<GameObject*> changed;
    };
    // The cases build on each other and their order matters: grandkid still hangs below b in the
    // second and is taken to the root for the third.
    const Case cases[] = {
        {"the old parent no longer carries the child", a, {a}},
        {"the new parent carries it and what is below it", b, {b, kid, grandkid}},
        {"a child moved to the root leaves its parent", grandkid, {grandkid}},
    };
    for (const Case& c : cases) {
        // Done before settling, so that marks from the change of parent are wiped and the move
        // below is what gets measured.
        if (c.moved == grandkid) grandkid->transform()->SetParent(nullptr);
        settle();
        c.moved->transform()->SetPosition(c.moved->transform()->position() + Vector3{1, 0, 0});
        // Checks the objects that should not be marked as well, since marking too much is also a
        // failure.
        for (GameObject* g : {a, b, kid, grandkid, copy}) {
            const bool expected = std::find(c.changed.begin(), c.changed.end(), g) != c.changed.end();
            EXPECT_EQ(g->transform()->hasChanged, expected) << c.what << ": " << g->name;
        }
        EXPECT_FALSE(copyGrandkid->hasChanged) << c.what;
    }
    settle();
    // The copy was made at the origin with no local offsets below it, so raising its root to y = 5
    // puts the grandchild at 5 too.
    copy->transform()->SetPosition({0, 5, 0});
    EXPECT_TRUE(copyGrandkid->hasChanged) << "a clone's children move with it";
    EXPECT_NEAR(copyGrandkid->position().y, 5.f, 1e-5f);
}

// ---------------------------------------------------------------------------------------------

TEST(Scenes, ReloadRecreatesSceneObjectsWhileSurvivorsStay) {
    Engine engine;
    int builds = 0;
    SceneManager::RegisterScene("GamePlay", 1, [&] {
        ++builds;
        GameObject::Create("level");
    });
    engine.LoadSceneNow(0);
    Ref<GameObject> level = GameObject::Find("level");
    Ref<GameObject> keeper = GameObject::Create("keeper");
    // Without this the keeper would belong to the scene being replaced and go with the level.
    DontDestroyOnLoad(keeper.get());
    ASSERT_TRUE(level != nullptr);

    SceneManager::LoadScene(1);
    EXPECT_TRUE(level != nullptr) << "replaced at the end of the frame, not at once";
    engine.RunFrame(0.02f);
    // One build from LoadSceneNow and one from the reload, which ran during the frame.
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(level == nullptr);
    EXPECT_TRUE(keeper != nullptr);
    // The old handle reads null, so what is found under the name is a new object from the second
    // build.
    EXPECT_NE(GameObject::Find("level"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GamePlay");
}

TEST(Scenes, BackgroundLoadCompletesOnALaterFrameWithProgress) {
    Engine engine;
    SceneManager::RegisterScene("Splash", 0, [] { GameObject::Create("splash"); });
    SceneManager::RegisterScene("GamePlay", 1, [] { GameObject::Create("game"); });
    engine.LoadSceneNow(0);
    auto op = SceneManager::LoadSceneAsync("GamePlay");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    // The load takes two frames here. After the first there is some progress, but the old scene is
    // still in place; the second swaps the scenes and sets isDone together.
    engine.RunFrame(0.02f);
    EXPECT_FALSE(op->isDone);
    EXPECT_GT(op->progress, 0.f);
    EXPECT_NE(GameObject::Find("splash"), nullptr);
    engine.RunFrame(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(GameObject::Find("splash"), nullptr);
    EXPECT_NE(GameObject::Find("game"), nullptr);
    // An unknown name gives no operation at all, so callers have to test the result before reading
    // its fields.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

}  // namespace
