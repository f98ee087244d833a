/*
 * Enabled lights register in RenderWorld's list; main returns its front entry, or null without an
 * engine or when the list is empty.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderWorld.h"

Light::Light() { frameCallbacks_ = false; }
void Light::OnEnable() { RenderWorld::Add(RenderWorld::Get().lights, this); }
void Light::OnDisable() { RenderWorld::Remove(RenderWorld::Get().lights, this); }

Light* Light::main() {
    if (!Engine::Exists()) return nullptr;
    auto& l = RenderWorld::Get().lights;
    return l.empty() ? nullptr : l.front();
}
