#include "platform/render/RenderWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

RenderWorld& RenderWorld::Get() { return Engine::Get().GetOrCreateSystem<RenderWorld>(); }

void RenderWorld::Animate() {
    // A finished effect may switch itself off (leaving this list) while we walk it.
    // Nothing is freed before the frame ends, so the systems taken off meanwhile are still there
    // to ask.
    stepping_.assign(particleSystems.begin(), particleSystems.end());
    float dt = Time::deltaTime();
    for (ParticleSystem* p : stepping_)
        if (p->stepped()) p->Simulate(dt);
}
