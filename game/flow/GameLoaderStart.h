#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

// The splash scene's loader: waits while the splash shows, then loads the game scene
// "GamePlay" in the background. It survives scene loads, so the load it starts does not cut
// its routine off, and stays idle afterwards. Moving between levels reloads the game scene
// through the game manager; the loader plays no part in that.
class GameLoaderStart : public Behaviour {
    RINGFALL_COMPONENT(GameLoaderStart)
public:
    // The surviving loader; a loader of a later load of the splash scene destroys itself.
    static inline Ref<GameLoaderStart> instance;
    // How long the splash shows, in seconds of game time.
    static constexpr float kSplashSeconds = 8.f;

    // Loading tips (scene data).
    std::vector<std::string> tipPool;

    void Start() override;

    Routine ToMenuSceneGame();
    Routine SplashToLoading();
    Routine LoadingToMenu();
    void LoadSceneLoading();
    void LoadSceneMenu();
    void LoadScene(const std::string& sceneName);
    void MenuScene();
    // Starts a background load of the scene and ends once it has replaced the running one.
    // Ends at once when the scene is unknown (the scene manager logs it).
    Routine LoadYourAsyncScene(std::string sceneName);
};
