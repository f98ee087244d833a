/*
 * Resolves scenes by name or build index to a position in the registry that Engine holds, and
 * passes that position to Engine::RequestLoad. Nothing is stored here: registry, active scene and
 * load listeners are all reached through Engine. A scene has to be registered before it can be
 * loaded; otherwise an error is logged and no load is requested.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace {
// Returns a position in the registry, not a build index. Build indices are not checked for
// uniqueness, so when two entries share one, the first in the registry wins.
int IndexByBuild(int buildIndex) {
    auto& reg = Engine::Get().SceneRegistry();
    for (size_t i = 0; i < reg.size(); ++i)
        if (reg[i].buildIndex == buildIndex) return static_cast<int>(i);
    return -1;
}
int IndexByName(const std::string& name) {
    auto& reg = Engine::Get().SceneRegistry();
    for (size_t i = 0; i < reg.size(); ++i)
        if (reg[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, int buildIndex, Builder build) {
    auto& reg = Engine::Get().SceneRegistry();
    // A known name is overwritten in place instead of added again, which keeps names unique and
    // leaves every entry's position unchanged.
    for (auto& e : reg)
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.build = std::move(build);
            return;
        }
    reg.push_back({name, buildIndex, std::move(build)});
}

bool SceneManager::HasScene(const std::string& name) { return IndexByName(name) >= 0; }

int SceneManager::BuildIndexOf(const std::string& name) {
    int i = IndexByName(name);
    // A scene registered with build index -1 gives the same answer as an unknown name; HasScene
    // tells the two apart.
    return i < 0 ? -1 : Engine::Get().SceneRegistry()[i].buildIndex;
}

int SceneManager::sceneCountInBuildSettings() {
    int n = 0;
    for (auto& e : Engine::Get().SceneRegistry())
        if (e.buildIndex >= 0) ++n;
    return n;
}

void SceneManager::LoadScene(int buildIndex) {
    int i = IndexByBuild(buildIndex);
    if (i < 0) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not registered");
        return;
    }
    Engine::Get().RequestLoad(i, nullptr);
}

void SceneManager::LoadScene(const std::string& name) {
    int i = IndexByName(name);
    if (i < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
        return;
    }
    Engine::Get().RequestLoad(i, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    int i = IndexByName(name);
    if (i < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
        return nullptr;
    }
    // The engine and the caller share this one operation. For an unregistered scene the caller
    // gets nullptr instead, so the result needs a check before use.
    Engine::Get().RequestLoad(i, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    int i = IndexByBuild(buildIndex);
    if (i < 0) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not registered");
        return nullptr;
    }
    Engine::Get().RequestLoad(i, op);
    return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Get().ActiveScene(); }

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    Engine::Get().SceneLoadedListeners().push_back(std::move(listener));
}
