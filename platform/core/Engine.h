#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/TypeCast.h"
#include "platform/routines/RoutineScheduler.h"

class Behaviour;
class Component;
class GameObject;
class Object;
class Scene;
struct AsyncOperation;

// The running game: scenes, the behaviour list, routines, deferred destruction and the frame
// loop. One exists at a time (the app makes it; tests make one per test); everything reaches
// it through Engine::Get().
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // Runs one frame in which `realDelta` seconds passed (clamped to 1/3 s for the game).
    void RunFrame(float realDelta);
    // Headless runs drive every clock from the frames, so a run is repeatable.
    void SetSimulatedClock(bool simulated);

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    // The engine's own instance of a subsystem, made on first use and kept until the engine
    // goes (after the scenes, so components can still reach it while they are destroyed).
    template <class T>
    T& GetOrCreateSystem() {
        if (T* t = FindSystem<T>()) return *t;
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        ownedSystems_.push_back(std::move(owned));
        AddSystem(raw);
        return *raw;
    }
    // The first system that is a T. Physics queries, tweens and renderers look theirs up many
    // times a frame, so the answer is kept per type until the list of systems changes (or
    // another engine is made).
    template <class T>
    T* FindSystem() const {
        struct Known {
            uint64_t revision = 0;  // 0: never looked up
            T* system = nullptr;
        };
        static Known known;
        if (known.revision == systemsRevision_) return known.system;
        T* found = nullptr;
        for (auto* s : systems_)
            if ((found = FastCast<T>(s))) break;
        known = {systemsRevision_, found};
        return found;
    }

    RoutineScheduler& Routines() { return routines_; }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Application-level callbacks to every live behaviour.
    void NotifyApplicationQuit();
    void NotifyApplicationPause(bool paused);

    // Scenes.
    Scene* ActiveScene() const { return active_.get(); }
    Scene* PersistentScene() const { return persistent_.get(); }
    Scene* TemplateScene() const { return templates_.get(); }
    Scene* SceneForNewObjects();
    // Calls f on each root of the loaded scenes (active, then surviving) until it returns true.
    void ForEachLoadedRoot(const std::function<bool(GameObject*)>& f) const;
    void MoveToPersistentScene(GameObject* go);
    // Unloads the running scene (objects surviving loads stay) and leaves an empty one.
    void UnloadActiveScene();
    // Destroys everything, templates included (the engine is shutting down).
    void Shutdown();

    // Scene registry and loading, used by SceneManager.
    struct SceneEntry {
        std::string name;
        int buildIndex;
        std::function<void()> build;
    };
    std::vector<SceneEntry>& SceneRegistry() { return sceneRegistry_; }
    void RequestLoad(int registryIndex, std::shared_ptr<AsyncOperation> op);
    std::vector<std::function<void(Scene&)>>& SceneLoadedListeners() { return sceneLoaded_; }
    // Builds a registered scene now, replacing the running one (the app's first scene, tests).
    void LoadSceneNow(int registryIndex);

    // Object lifecycle, used by GameObject and Behaviour.
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c, bool stopRoutines);
    void RefreshEnabledState(Behaviour* b);
    void QueueDestroy(Object* o, float delay);
    void AdoptRoot(Scene* scene, std::shared_ptr<GameObject> go, bool asTemplate, bool activate = true);
    void AdoptChild(GameObject* parent, std::shared_ptr<GameObject> go, bool activate = true);
    static void InitClone(GameObject* dst, const GameObject* src, bool asTemplate);
    static const std::vector<std::shared_ptr<Component>>& ComponentsOf(const GameObject* go);
    static void AttachClone(GameObject* dst, std::shared_ptr<Component> c);
    static void AttachCloneChild(GameObject* dst, std::shared_ptr<GameObject> child);

    size_t BehaviourCount() const;
    float fixedAccumulator() const { return static_cast<float>(accumulator_); }

private:
    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    void RunStartPhase();
    void RunFixedSteps();
    void ProcessDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void NotifyDestroyTree(GameObject* go);
    void ReleaseTree(GameObject* go);
    void ProcessPendingLoad();
    void CompactBehaviours();
    void DestroyRoots(Scene* scene);

    static Engine* current_;

    std::vector<EngineSystem*> systems_;
    // Changes whenever any engine's list of systems does, never 0; the same value never stands
    // for two different lists, across engines too.
    uint64_t systemsRevision_ = 0;
    static uint64_t lastSystemsRevision_;
    void SystemsChanged() { systemsRevision_ = ++lastSystemsRevision_; }
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    RoutineScheduler routines_;
    // Enabled behaviours, in the order they were enabled. Removal leaves a null that is
    // compacted at the end of the frame, so indices stay valid while a pass runs.
    struct BehaviourList {
        std::vector<Behaviour*> items;
        size_t live = 0;
    };
    enum ListId { kAll = 0, kPendingStart = 1, kFixed = 2, kUpdate = 3, kLate = 4, kListCount = 5 };
    void AddTo(ListId list, Behaviour* b);
    void RemoveFrom(ListId list, Behaviour* b);
    void Compact(ListId list);
    template <class F>
    void ForEachIn(ListId list, F&& f);
    BehaviourList lists_[kListCount];
    std::vector<std::shared_ptr<Object>> destroyQueue_;
    struct DelayedDestroy {
        std::weak_ptr<Object> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    std::vector<SceneEntry> sceneRegistry_;
    std::vector<std::function<void(Scene&)>> sceneLoaded_;
    struct PendingLoad {
        int registryIndex = -1;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft = 0;
    };
    std::vector<PendingLoad> pendingLoads_;

    double accumulator_ = 0;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};
