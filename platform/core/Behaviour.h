#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

class Collider;
struct Collision;

// A component with an enabled flag and the frame callbacks. The game's components derive from
// it and override what they need; every callback has an empty default.
//
// Guarantees, on top of Component's:
// - Start runs once, before the first FixedUpdate/Update of the behaviour, in the first frame
//   that begins with the behaviour active and enabled; a behaviour enabled during a frame's
//   work is started at the next frame and gets no Update in the frame it appeared.
// - FixedUpdate runs in each 0.02 s physics step, Update once per frame, LateUpdate after every
//   Update, tween and animator of the frame.
// - Trigger and collision callbacks arrive after the physics step that found the contact.
// - Routines belong to the behaviour: they stop when its object is deactivated or destroyed,
//   not when only the behaviour is disabled.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsEnabledSelf() const override { return enabled_; }

    // Engine components that need no per-frame calls clear this so the frame loop skips them.
    bool receivesFrameCallbacks() const { return frameCallbacks_; }

    // Starts a routine; it runs synchronously up to its first wait. A routine cannot start on an
    // inactive object: it is destroyed at once and the returned handle is already finished.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();

    // Calls `fn` after `delay` seconds of game time. The name lets CancelInvoke find it; without
    // a function the call goes to ReceiveMessage(name).
    void Invoke(const std::string& name, float delay, std::function<void()> fn = {});
    // Calls after `delay`, then every `repeatRate` seconds of game time.
    void InvokeRepeating(const std::string& name, float delay, float repeatRate, std::function<void()> fn = {});
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Named operations (animation events, Invoke by name, SendMessage). Return true when the
    // name was handled.
    virtual bool ReceiveMessage(const std::string& /*method*/) { return false; }

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    bool frameCallbacks_ = true;

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;
    bool enabled_ = true;
    bool started_ = false;
    // Slots in the engine's lists (all enabled, pending Start, FixedUpdate, Update, LateUpdate);
    // -1 when not in that list.
    int listIndex_[5] = {-1, -1, -1, -1, -1};
    std::vector<RoutineState*> routines_;   // live routines owned by this behaviour
};
