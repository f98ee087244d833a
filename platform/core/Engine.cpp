/*
 * Drives the game one frame at a time and manages the life of its objects. RunFrame advances the
 * clocks, then runs starts, fixed steps, updates, routines, animation and rendering, and leaves
 * destruction, scene loading and list clean-up to the end, when no behaviour pass is walking.
 * Behaviours reach those passes through lists that Register fills and Unregister empties, with
 * each slot remembered in listIndex_. Destruction has two stages: callbacks on objects that are
 * still whole, then release. Callbacks can re-enter much of this code, so state flags change
 * before a callback runs.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeCast.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

Engine* Engine::current_ = nullptr;
uint64_t Engine::lastSystemsRevision_ = 0;

Engine::Engine() {
    if (current_) Log::Error("A second engine was created; the first one is replaced");
    current_ = this;
    SystemsChanged();
    Time::Reset();
    active_ = std::make_unique<Scene>("", -1);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    templates_ = std::make_unique<Scene>("Templates", -1);
}

Engine::~Engine() {
    Shutdown();
    // The plain pointers go before the systems they point to. current_ is cleared last, so
    // Engine::Get() still works in callbacks run by Shutdown and in the systems' destructors.
    systems_.clear();
    SystemsChanged();
    while (!ownedSystems_.empty()) ownedSystems_.pop_back();  // newest first
    // A second engine may have taken over current_; its registration must survive this one's end.
    if (current_ == this) current_ = nullptr;
}

Engine& Engine::Get() {
    assert(current_ && "no engine");
    return *current_;
}

bool Engine::Exists() { return current_ != nullptr; }

void Engine::SetSimulatedClock(bool simulated) { Time::simulatedClock_ = simulated; }

void Engine::AddSystem(EngineSystem* system) {
    // A system added twice would get each hook twice per frame. Systems are called in the order
    // they were added.
    if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    systems_.push_back(system);
    SystemsChanged();
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
    SystemsChanged();
}

// ---------------------------------------------------------------------------------------------
// Frame loop

// Systems are walked by index: a hook may make another system on first use (GetOrCreateSystem
// appends), which must not invalidate the walk; the new one is reached in the same walk.
void Engine::RunFrame(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++Time::frameCount_;
    Time::simulatedReal_ += realDelta;
    // After a long stall the game clocks advance by at most kMaximumDeltaTime, which also bounds
    // the fixed steps to catch up on. Only simulatedReal_ receives the whole delta.
    float unscaled = std::min(realDelta, Time::kMaximumDeltaTime);
    Time::unscaledDeltaTime_ = unscaled;
    Time::unscaledTime_ += unscaled;
    Time::deltaTime_ = Time::suspended_ ? 0.f : unscaled * Time::timeScale_;
    Time::time_ += Time::deltaTime_;

    for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->Input();

    // Starts come before the fixed steps and updates, so a behaviour already pending gets Start
    // ahead of its first per-step call in the same frame.
    RunStartPhase();
    RunFixedSteps();

    ForEachIn(kUpdate, [](Behaviour* b) { b->Update(); });

    routines_.RunFramePhase();
    // Timed destroys come due on game time, like invokes.
    if (!delayedDestroys_.empty()) {
        // The list is moved out and entries not yet due are put back. An entry does not keep its
        // object alive: if the object has gone or was released earlier, the entry is dropped.
        auto due = std::move(delayedDestroys_);
        delayedDestroys_.clear();
        for (auto& d : due) {
            auto o = d.object.lock();
            if (!o || o->IsReleased()) continue;
            if (Time::timeAsDouble() >= d.due)
                QueueDestroy(o.get(), 0);
            else
                delayedDestroys_.push_back(std::move(d));
        }
    }

    for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->Tweens();
    for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->Animate();

    ForEachIn(kLate, [](Behaviour* b) { b->LateUpdate(); });

    for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->Render();
    routines_.RunEndOfFramePhase();
    // Destroys are settled before a load replaces the scene. Compaction follows both, because it
    // moves list slots and must not run while ForEachIn or RunStartPhase is walking them.
    ProcessDestroys();
    ProcessPendingLoad();
    CompactBehaviours();
    for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->FrameEnd();
}

// Behaviours appended while a pass runs (index >= n) are left for the next frame; those not
// started yet get no per-step calls.
template <class F>
void Engine::ForEachIn(ListId list, F&& f) {
    // Items are read by index on each turn, since a callback that registers a behaviour may
    // reallocate the vector.
    auto& items = lists_[list].items;
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        // The walk is bound by memory, not by the calls: fetch a few behaviours ahead.
        if (i + 8 < n) __builtin_prefetch(items[i + 8]);
        // A null slot is a behaviour removed since the last compaction. The started_ test matters
        // for one enabled in a fixed step: it is already in the update list when Update begins,
        // but has not had its Start.
        if (Behaviour* b = items[i]; b && b->started_) f(b);
    }
}

void Engine::RunStartPhase() {
    // Behaviours enabled by a Start (index >= n) wait for the next frame.
    auto& pending = lists_[kPendingStart].items;
    const size_t n = pending.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = pending[i];
        if (!b) continue;
        // The slot is given up and started_ set before the call, so a Start that disables and
        // re-enables its own behaviour cannot queue a second Start.
        RemoveFrom(kPendingStart, b);
        if (!b->started_) {
            b->started_ = true;
            b->Start();
        }
    }
}

void Engine::RunFixedSteps() {
    constexpr double step = Time::kFixedDeltaTime;
    // Time that does not fill a step is carried over: with 0.02 s steps, a 0.05 s frame runs two
    // and leaves about 0.01 s for the next frame.
    accumulator_ += Time::deltaTime_;
    const double frameTime = Time::time_;
    const float frameDelta = Time::deltaTime_;
    // A small tolerance so that 0.1 s is five steps, not four and a remainder of 0.0199999.
    while (accumulator_ >= step - 1e-7) {
        accumulator_ -= step;
        Time::fixedTime_ += step;
        // Within a step, code reading the ordinary clock sees fixed time and the fixed delta. The
        // frame's values are put back after the loop, for Update and what follows.
        Time::time_ = Time::fixedTime_;
        Time::deltaTime_ = Time::kFixedDeltaTime;
        Time::inFixedStep_ = true;
        ForEachIn(kFixed, [](Behaviour* b) { b->FixedUpdate(); });
        for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->PhysicsStep(Time::kFixedDeltaTime);
        routines_.RunFixedPhase();
        Time::inFixedStep_ = false;
    }
    // The tolerance lets a step run up to 1e-7 s early, which can leave a tiny negative remainder.
    if (accumulator_ < 0) accumulator_ = 0;
    Time::time_ = frameTime;
    Time::deltaTime_ = frameDelta;
}

void Engine::NotifyApplicationQuit() {
    // A copy: quitting code may create or destroy objects. Each call checks the behaviour is
    // still enabled, since an earlier one may have disabled it.
    std::vector<Behaviour*> all = lists_[kAll].items;
    for (Behaviour* b : all)
        if (b && b->listIndex_[kAll] >= 0) b->OnApplicationQuit();
}

void Engine::NotifyApplicationPause(bool paused) {
    std::vector<Behaviour*> all = lists_[kAll].items;
    for (Behaviour* b : all)
        if (b && b->listIndex_[kAll] >= 0) b->OnApplicationPause(paused);
}

size_t Engine::BehaviourCount() const { return lists_[kAll].live; }

void Engine::AddTo(ListId list, Behaviour* b) {
    if (b->listIndex_[list] >= 0) return;
    // The index stored is the slot about to be filled, which lets RemoveFrom find it without a
    // search.
    b->listIndex_[list] = static_cast<int>(lists_[list].items.size());
    lists_[list].items.push_back(b);
    ++lists_[list].live;
}

void Engine::RemoveFrom(ListId list, Behaviour* b) {
    int i = b->listIndex_[list];
    if (i < 0) return;
    // The slot is emptied, not erased, so the indexes of other behaviours and of any walk in
    // progress stay valid. Compact closes the gap at the end of the frame.
    lists_[list].items[i] = nullptr;
    b->listIndex_[list] = -1;
    --lists_[list].live;
}

void Engine::Register(Behaviour* b) {
    // Membership of kAll stands for being registered at all.
    if (b->listIndex_[kAll] >= 0) return;
    AddTo(kAll, b);
    // A behaviour enabled again after its Start does not go back to the pending list.
    if (!b->started_) AddTo(kPendingStart, b);
    uint32_t mask = b->CallbackMask();
    if (mask & kCallsFixedUpdate) AddTo(kFixed, b);
    if (mask & kCallsUpdate) AddTo(kUpdate, b);
    if (mask & kCallsLateUpdate) AddTo(kLate, b);
}

void Engine::Unregister(Behaviour* b) {
    for (int l = 0; l < kListCount; ++l) RemoveFrom(static_cast<ListId>(l), b);
}

void Engine::Compact(ListId list) {
    BehaviourList& bl = lists_[list];
    // As many live entries as slots means there are no gaps to close.
    if (bl.live == bl.items.size()) return;
    size_t w = 0;
    // Entries slide down in order and their stored indexes follow: [A, null, C] becomes [A, C],
    // with C's index going from 2 to 1.
    for (size_t r = 0; r < bl.items.size(); ++r) {
        if (Behaviour* b = bl.items[r]) {
            b->listIndex_[list] = static_cast<int>(w);
            bl.items[w++] = b;
        }
    }
    bl.items.resize(w);
}

void Engine::CompactBehaviours() {
    for (int l = 0; l < kListCount; ++l) Compact(static_cast<ListId>(l));
}

// ---------------------------------------------------------------------------------------------
// Component lifecycle

void Engine::ActivateComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go || go->isTemplate_ || c->IsReleased()) return;
    if (!c->awoken_) {
        // Set before the call, so an Awake that toggles its own object or component cannot run
        // twice.
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have deactivated or destroyed the object, or disabled the component.
    if (!go->activeInHierarchy_ || c->IsReleased() || !c->IsEnabledSelf() || c->enabledNotified_) return;
    // Set before OnEnable, so that disabling from inside it finds the flag and runs the matching
    // OnDisable.
    c->enabledNotified_ = true;
    if (auto* b = FastCast<Behaviour>(c); b && b->frameCallbacks_) Register(b);
    c->OnEnable();
}

void Engine::DeactivateComponent(Component* c, bool stopRoutines) {
    auto* b = FastCast<Behaviour>(c);
    if (c->enabledNotified_) {
        // Cleared first, so a nested deactivation from OnDisable does not call it again. A
        // component that never had OnEnable gets no OnDisable.
        c->enabledNotified_ = false;
        if (b) Unregister(b);
        c->OnDisable();
    }
    // Routines are stopped even for a behaviour that was disabled, since they keep running while
    // only the behaviour is off.
    if (b && stopRoutines) routines_.StopAll(b);
}

void Engine::RefreshEnabledState(Behaviour* b) {
    GameObject* go = b->gameObject_;
    if (!go || go->isTemplate_ || b->IsReleased()) return;
    if (b->isActiveAndEnabled() && !b->enabledNotified_) {
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
        // Awake may have disabled the behaviour, or called SetEnabled in a way that already
        // completed this transition through a nested call.
        if (!b->isActiveAndEnabled() || b->enabledNotified_) return;
        b->enabledNotified_ = true;
        if (b->frameCallbacks_) Register(b);
        b->OnEnable();
    } else if (!b->isActiveAndEnabled() && b->enabledNotified_) {
        // Only the flag or activity of the behaviour changed here, so its routines are left
        // running.
        DeactivateComponent(b, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Ownership and cloning

Scene* Engine::SceneForNewObjects() { return active_.get(); }

void Engine::AdoptRoot(Scene* scene, std::shared_ptr<GameObject> go, bool asTemplate, bool activate) {
    GameObject* raw = go.get();
    // Once a template, an object stays one, even when adopted with asTemplate false.
    raw->isTemplate_ = asTemplate || raw->isTemplate_;
    raw->scene_ = scene;
    raw->transform_->LinkParent(nullptr);
    scene->roots_.push_back(std::move(go));
    Transform::HierarchyChanged(raw->transform_);
    raw->transform_->MarkDirty();
    // Activation comes last, so whatever it sets off finds the object already owned and linked
    // into its scene.
    if (activate) raw->PropagateActive(true);
}

void Engine::AdoptChild(GameObject* parent, std::shared_ptr<GameObject> go, bool activate) {
    GameObject* raw = go.get();
    raw->isTemplate_ = parent->isTemplate_;
    // Only roots carry a scene pointer; a child is owned through its parent's children_.
    raw->scene_ = nullptr;
    raw->transform_->LinkParent(parent->transform_);
    parent->children_.push_back(std::move(go));
    Transform::HierarchyChanged(raw->transform_);
    raw->transform_->MarkDirty();
    if (activate) raw->PropagateActive(parent->activeInHierarchy_);
}

void Engine::InitClone(GameObject* dst, const GameObject* src, bool asTemplate) {
    dst->activeSelf_ = src->activeSelf_;
    // The clone begins inactive whatever the source's state. It becomes active in the hierarchy
    // when it is adopted with activation.
    dst->activeInHierarchy_ = false;
    Transform::HierarchyChanged(dst->transform_);
    dst->isTemplate_ = asTemplate;
    dst->transform_->localPosition_ = src->transform_->localPosition_;
    dst->transform_->localRotation_ = src->transform_->localRotation_;
    dst->transform_->localScale_ = src->transform_->localScale_;
    dst->transform_->MarkDirty();
}

const std::vector<std::shared_ptr<Component>>& Engine::ComponentsOf(const GameObject* go) { return go->components_; }

void Engine::AttachClone(GameObject* dst, std::shared_ptr<Component> c) {
    c->gameObject_ = dst;
    // The lifecycle starts afresh whatever the component's copy constructor did. A copied slot
    // index, for one, would make RemoveFrom empty the original's slot.
    c->awoken_ = false;
    c->enabledNotified_ = false;
    if (auto* b = FastCast<Behaviour>(c.get())) {
        b->started_ = false;
        for (int& i : b->listIndex_) i = -1;
        b->routines_.clear();
    }
    dst->components_.push_back(std::move(c));
    Transform::HierarchyChanged(dst->transform_);
}

void Engine::AttachCloneChild(GameObject* dst, std::shared_ptr<GameObject> child) {
    child->transform_->LinkParent(dst->transform_);
    child->scene_ = nullptr;
    dst->children_.push_back(std::move(child));
    Transform::HierarchyChanged(dst->children_.back()->transform_);
}

// Visits the active scene, then the persistent one; templates are left out. A true result from the
// callback ends the whole walk, not just the current scene.
void Engine::ForEachLoadedRoot(const std::function<bool(GameObject*)>& f) const {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        auto roots = s->roots_;  // a callback may create or destroy objects
        for (auto& r : roots)
            if (f(r.get())) return;
    }
}

void Engine::MoveToPersistentScene(GameObject* go) {
    if (go->parentObject()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + go->name + "'");
        return;
    }
    if (go->scene_ == persistent_.get() || go->isTemplate_) return;
    // The returned pointer keeps the object alive while it is in neither scene's list.
    auto self = go->DetachFromOwner();
    if (!self) return;
    go->scene_ = persistent_.get();
    persistent_->roots_.push_back(std::move(self));
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::QueueDestroy(Object* o, float delay) {
    if (!o || o->released_) return;
    auto sp = o->shared_from_this();
    if (delay > 0) {
        // destroying_ stays false while the delay runs, so an immediate Destroy can still overtake
        // it. With a delay of 0.5 at game time 10, the object is due at 10.5.
        delayedDestroys_.push_back({sp, Time::timeAsDouble() + delay});
        return;
    }
    // Repeated requests in a frame queue the object once.
    if (o->destroying_) return;
    if (auto* t = FastCast<Transform>(o)) {
        Log::Warning("Destroying the transform component of '" + t->name() + "' is not allowed; destroy the object");
        return;
    }
    o->destroying_ = true;
    if (auto* go = FastCast<GameObject>(o)) {
        // Templates are destroyed at once: they are never in a running frame.
        if (go->isTemplate_) {
            DestroyNow(go);
            return;
        }
    }
    destroyQueue_.push_back(std::move(sp));
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more; those go in the same pass.
    for (int guard = 0; !destroyQueue_.empty() && guard < 64; ++guard) {
        // Each round takes the queue as it stands, and objects queued by its callbacks form the
        // next one. The limit of 64 keeps callbacks that go on destroying from holding the frame;
        // the rest waits for the next call.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& o : queue) {
            // An object queued on its own may have been released with its parent earlier in the
            // pass.
            if (o->released_) continue;
            if (auto* go = FastCast<GameObject>(o.get()))
                DestroyNow(go);
            else if (auto* c = FastCast<Component>(o.get()))
                DestroyComponentNow(c);
        }
    }
}

void Engine::NotifyDestroyTree(GameObject* go) {
    go->destroying_ = true;
    if (!go->isTemplate_) {
        // A copy, because callbacks may add or remove components. All components are deactivated
        // before the first OnDestroy runs, and parents are notified before their children.
        auto comps = go->components_;
        for (auto& c : comps) {
            if (c->released_) continue;
            DeactivateComponent(c.get(), true);
            if (auto* b = FastCast<Behaviour>(c.get())) routines_.CancelInvokes(b, nullptr);
        }
        for (auto& c : comps) {
            if (c->released_ || !c->awoken_) continue;
            c->OnDestroy();
        }
    }
    auto kids = go->children_;
    for (auto& ch : kids) NotifyDestroyTree(ch.get());
}

void Engine::ReleaseTree(GameObject* go) {
    go->released_ = true;
    Transform::HierarchyChanged(go->transform_);
    for (auto& c : go->components_) {
        c->released_ = true;
        if (auto* b = FastCast<Behaviour>(c.get())) {
            // Repeats the clean-up of NotifyDestroyTree on purpose: OnDisable or OnDestroy may
            // have registered or scheduled something since. For templates this is the only
            // clean-up.
            Unregister(b);
            routines_.StopAll(b);
            routines_.CancelInvokes(b, nullptr);
        }
    }
    for (auto& ch : go->children_) ReleaseTree(ch.get());
}

void Engine::DestroyNow(GameObject* go) {
    if (go->released_) return;
    // Detaching drops the owner's reference, which may be the last one, so this one keeps the
    // object alive until the function ends.
    auto keep = go->shared_from_this();
    NotifyDestroyTree(go);
    ReleaseTree(go);
    go->DetachFromOwner();
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->released_) return;
    // Keeps the component alive past its removal from components_ below.
    auto keep = c->shared_from_this();
    GameObject* go = c->gameObject_;
    if (go && !go->isTemplate_) {
        DeactivateComponent(c, true);
        if (auto* b = FastCast<Behaviour>(c)) routines_.CancelInvokes(b, nullptr);
        if (c->awoken_) c->OnDestroy();
    }
    c->released_ = true;
    Transform::HierarchyChanged(go ? go->transform_ : nullptr);
    if (auto* b = FastCast<Behaviour>(c)) {
        Unregister(b);
        routines_.StopAll(b);
        routines_.CancelInvokes(b, nullptr);
    }
    if (go) {
        auto& v = go->components_;
        v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
    }
}

void Engine::DestroyRoots(Scene* scene) {
    if (!scene) return;
    auto roots = scene->roots_;
    for (auto& r : roots) {
        if (r->released_) continue;
        NotifyDestroyTree(r.get());
    }
    // Release waits until every root has been notified, so an OnDestroy in one root can still use
    // objects under another.
    for (auto& r : roots) ReleaseTree(r.get());
    scene->roots_.clear();
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::RequestLoad(int registryIndex, std::shared_ptr<AsyncOperation> op) {
    PendingLoad p;
    p.registryIndex = registryIndex;
    p.op = std::move(op);
    // A request without an operation loads at the end of the current frame, one with an operation
    // a frame later.
    p.framesLeft = p.op ? 1 : 0;
    if (p.op) p.op->progress = 0.f;
    pendingLoads_.push_back(std::move(p));
}

void Engine::ProcessPendingLoad() {
    if (pendingLoads_.empty()) return;
    // The newest request wins; background loads take one frame more than direct ones.
    PendingLoad& p = pendingLoads_.back();
    if (p.framesLeft > 0) {
        // For a background load requested during frame N, this runs at the end of N and the scene
        // is loaded at the end of N + 1.
        --p.framesLeft;
        if (p.op) p.op->progress = 0.9f;
        return;
    }
    PendingLoad load = std::move(p);
    // The queue is emptied before loading, so a request made while the new scene is being built is
    // kept for a later frame.
    std::vector<PendingLoad> superseded = std::move(pendingLoads_);
    pendingLoads_.clear();
    LoadSceneNow(load.registryIndex);
    // Operations that lost to a newer request are marked done too, so code polling isDone does not
    // wait forever. Only the winner's completed callback is run.
    for (auto& s : superseded) {
        if (s.op && s.op != load.op) {
            s.op->progress = 1.f;
            s.op->isDone = true;
        }
    }
    if (load.op) {
        load.op->progress = 1.f;
        load.op->isDone = true;
        if (load.op->completed) load.op->completed(*load.op);
    }
}

void Engine::UnloadActiveScene() {
    ProcessDestroys();
    DestroyRoots(active_.get());
    // Systems hear of the unload after the scene's objects have been released, but before the
    // scene itself is replaced.
    for (size_t si = 0; si < systems_.size(); ++si) systems_[si]->SceneUnloaded();
    active_ = std::make_unique<Scene>("", -1);
}

void Engine::LoadSceneNow(int registryIndex) {
    if (registryIndex < 0 || registryIndex >= static_cast<int>(sceneRegistry_.size())) return;
    UnloadActiveScene();
    // A copy, so the entry stays valid if its build function changes the registry.
    const SceneEntry entry = sceneRegistry_[registryIndex];
    // The new scene is made active before building, because SceneForNewObjects hands out the
    // active one.
    active_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
    Log::Info("Loading scene '" + entry.name + "'");
    if (entry.build) entry.build();
    auto listeners = sceneLoaded_;
    for (auto& l : listeners) l(*active_);
}

void Engine::Shutdown() {
    if (shuttingDown_) return;
    // Guards against a callback calling Shutdown again. It is reset at the end, so the destructor
    // may follow an explicit Shutdown and finds the scenes already empty.
    shuttingDown_ = true;
    ProcessDestroys();
    DestroyRoots(active_.get());
    DestroyRoots(persistent_.get());
    // Templates never received callbacks, so they are simply released.
    if (templates_) {
        for (auto& r : templates_->roots_) ReleaseTree(r.get());
        templates_->roots_.clear();
    }
    routines_.Clear();
    destroyQueue_.clear();
    delayedDestroys_.clear();
    // Every released behaviour has left the lists already; what remains are empty slots.
    for (auto& l : lists_) l = {};
    pendingLoads_.clear();
    shuttingDown_ = false;
}
