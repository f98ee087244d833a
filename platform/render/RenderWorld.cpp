#include "platform/render/RenderWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

RenderWorld& RenderWorld::Get() { return Engine::Get().GetOrCreateSystem<RenderWorld>(); }

void RenderWorld::Animate() {
    // A finished effect may switch itself off (leaving this list) while we walk it.
    auto systems = particleSystems;
    float dt = Time::deltaTime();
    for (ParticleSystem* p : systems)
        if (std::find(particleSystems.begin(), particleSystems.end(), p) != particleSystems.end()) p->Simulate(dt);
}
