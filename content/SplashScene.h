#pragma once

// The first scene (build index 0): shows while the game scene is loaded.
namespace SplashScene {
constexpr const char* kName = "Splash";
constexpr int kBuildIndex = 0;
void Build();
}  // namespace SplashScene
