#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/render/PixelImage.h"

class Camera;

// Draws the world and the UI with OpenGL (GLES 3.0 subset): cameras by depth, the sun's soft
// shadow map, the sky gradient, opaque meshes instanced by mesh and material, transparent ones
// back to front, particles, labels, lines and world-space UI, then the screen UI.
//
// A windowed game draws every frame and presents it; a headless one draws only the frames that
// are captured, so it simulates at full speed. Needs a current GL 3.3 context for Init.
class Renderer : public EngineSystem {
public:
    Renderer();
    ~Renderer() override;

    // Builds the GPU programs in the current context; false with the driver's message otherwise.
    bool Init(std::string* error);
    bool ready() const;
    // Windowed: draw every frame to the window, then call `present` (the buffer swap).
    void SetPresent(std::function<void()> present);

    void Render() override;
    // Draws one camera now (into its target texture, or the window's frame).
    void RenderCameraNow(Camera& camera);
    // Draws the current state of the game at the screen's size offscreen and reads it back:
    // the last frame as the player sees it.
    PixelImage CaptureFrame();
    // The same drawing without the read-back, finished on the GPU (benchmarks).
    void DrawOffscreen();

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int instances = 0;
        int shadowInstances = 0;     // of those, drawn into the sun's shadow map
        int perVertexInstances = 0;  // of those, lit per vertex (small on screen)
    };
    // Counts of the last drawn frame (or capture).
    const Stats& lastStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
