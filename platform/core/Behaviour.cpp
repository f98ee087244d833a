/*
 * Behaviours hold little logic of their own: enabling is handed to the engine, and coroutines and
 * timed calls to its RoutineScheduler, with the behaviour passed as owner.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// started_, listIndex_ and routines_ are left at their defaults, so a copy never claims the
// original's list slots or routines.
Behaviour::Behaviour(const Behaviour& other)
    : Component(other), frameCallbacks_(other.frameCallbacks_), enabled_(other.enabled_) {}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Templates and unattached behaviours just store the flag.
    if (gameObject() && !gameObject()->IsTemplate()) Engine::Get().RefreshEnabledState(this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return Engine::Get().Routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& c) { Engine::Get().Routines().Stop(c); }

void Behaviour::StopAllCoroutines() { Engine::Get().Routines().StopAll(this); }

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    // The repeat rate of -1 marks a single call.
    Engine::Get().Routines().AddInvoke(this, name, delay, -1.f, std::move(fn));
}

void Behaviour::InvokeRepeating(const std::string& name, float delay, float repeatRate, std::function<void()> fn) {
    Engine::Get().Routines().AddInvoke(this, name, delay, repeatRate, std::move(fn));
}

// A null name cancels every invoke of this behaviour.
void Behaviour::CancelInvoke() { Engine::Get().Routines().CancelInvokes(this, nullptr); }

void Behaviour::CancelInvoke(const std::string& name) { Engine::Get().Routines().CancelInvokes(this, &name); }

bool Behaviour::IsInvoking(const std::string& name) const { return Engine::Get().Routines().IsInvoking(this, name); }
