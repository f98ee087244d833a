#pragma once

#include <functional>
#include <memory>
#include <string>

class Scene;

// Progress of a background scene load. The scene is switched at the end of a later frame;
// `isDone` is true and `completed` has run from then on.
struct AsyncOperation {
    float progress = 0.f;
    bool isDone = false;
    std::function<void(AsyncOperation&)> completed;
};

// Scenes are registered by name and build index with the function that builds their objects.
// Loading replaces the running scene (objects marked to survive loads stay) at the end of the
// frame in which it was asked for; a background load finishes on a later frame.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void RegisterScene(const std::string& name, int buildIndex, Builder build);
    static bool HasScene(const std::string& name);
    static int BuildIndexOf(const std::string& name);  // -1 when unknown
    static int sceneCountInBuildSettings();

    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene* GetActiveScene();
    // Called after every scene load, with the new scene.
    static void AddSceneLoadedListener(std::function<void(Scene&)> listener);
};
