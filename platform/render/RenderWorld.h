#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/EngineSystem.h"

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
class LineRenderer;
class TrailRenderer;
class RenderOverlay;

// What there is to draw: every enabled renderer, camera, light, particle system, text label,
// line and trail of the loaded scenes, kept up to date by the components' enable/disable steps (so the
// renderer never walks the scene). It also steps the particle systems every frame, which is
// game logic (effects switch themselves off) and runs with or without a screen.
class RenderWorld : public EngineSystem {
public:
    static RenderWorld& Get();

    void Animate() override;

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    // Order-keeping removal: "the first camera" must stay the first one enabled.
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

    std::vector<MeshRenderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<TextMesh*> textMeshes;
    std::vector<LineRenderer*> lines;
    std::vector<TrailRenderer*> trails;
    std::vector<RenderOverlay*> overlays;

private:
    std::vector<ParticleSystem*> stepping_;  // the systems a frame steps, as they stood at its start
};
