#pragma once

class SpriteBatch;
class Camera;

// Flat geometry drawn by the renderer on top of the world: world-space UI (health bars) after
// the world's transparent objects, screen UI last. Registered in RenderWorld::overlays.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual void DrawWorld(SpriteBatch& /*batch*/, const Camera& /*camera*/) {}
    // Screen pixels, origin bottom-left.
    virtual void DrawScreen(SpriteBatch& /*batch*/, int /*width*/, int /*height*/) {}
};
