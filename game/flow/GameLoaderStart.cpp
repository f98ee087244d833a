/*
 * Start launches a chain of routines in which each step awaits the one before: the splash delay,
 * the load of "GamePlay", then the request for the app-open ad. The other loads go through the
 * same loading routine but ask for no ad.
 */
#include "game/flow/GameLoaderStart.h"

#include "game/ads/ApplovinBridge.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"

void GameLoaderStart::Start() {
    // A duplicate returns before starting its routine, so it begins no second load.
    if (instance) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    StartCoroutine(ToMenuSceneGame());
}

Routine GameLoaderStart::ToMenuSceneGame() {
    co_await WaitForSeconds(kSplashSeconds);
    co_await SplashToLoading();
}

Routine GameLoaderStart::SplashToLoading() {
    co_await LoadYourAsyncScene("GamePlay");
    // The start-up app-open ad, once the game scene runs (never during the splash).
    if (ApplovinBridge* bridge = ApplovinBridge::instance.get()) bridge->CheckOpenAds();
}

Routine GameLoaderStart::LoadingToMenu() { co_await LoadYourAsyncScene("GamePlay"); }

void GameLoaderStart::LoadSceneLoading() { StartCoroutine(LoadYourAsyncScene("Loading")); }

void GameLoaderStart::LoadSceneMenu() { StartCoroutine(LoadYourAsyncScene("Menu")); }

void GameLoaderStart::LoadScene(const std::string& sceneName) { StartCoroutine(LoadYourAsyncScene(sceneName)); }

void GameLoaderStart::MenuScene() {}

// The name is taken by value so the routine holds its own copy and does not depend on the caller's
// string.
Routine GameLoaderStart::LoadYourAsyncScene(std::string sceneName) {
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(sceneName);
    if (!op) co_return;
    while (!op->isDone) co_await NextFrame();
}
