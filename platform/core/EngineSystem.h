#pragma once

class Scene;

// An engine subsystem (physics, tweens, animation, rendering, input, audio) hooked into the
// frame loop. Each hook runs at its place in the frame:
// input → scene load → Start → fixed steps (FixedUpdate, PhysicsStep, fixed routines) → Update →
// routines/invokes → Tweens → Animate → LateUpdate → Render → end-of-frame routines → destroys.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void Input() {}
    // One physics step of exactly `dt` seconds, contact callbacks included.
    virtual void PhysicsStep(float /*dt*/) {}
    virtual void Tweens() {}
    virtual void Animate() {}
    virtual void Render() {}
    // After a scene has been unloaded (its objects are gone) and before the next is built.
    virtual void SceneUnloaded() {}
    // After the frame's deferred destroys.
    virtual void FrameEnd() {}
};
