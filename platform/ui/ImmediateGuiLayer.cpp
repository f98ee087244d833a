/*
 * Keeps one layer per engine and draws the items that Button calls queued in the current frame.
 * Get creates the layer on first use and adds it to the render world's overlays, and the
 * destructor takes it out again.
 */
#include "platform/ui/ImmediateGuiLayer.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Texture.h"

ImmediateGuiLayer& ImmediateGuiLayer::Get() {
    Engine& e = Engine::Get();
    if (auto* s = e.FindSystem<ImmediateGuiLayer>()) return *s;
    auto& s = e.GetOrCreateSystem<ImmediateGuiLayer>();
    // Reached only on creation, so the layer is listed once however often Get is called.
    RenderWorld::Add(RenderWorld::Get().overlays, static_cast<RenderOverlay*>(&s));
    return s;
}

ImmediateGuiLayer::~ImmediateGuiLayer() {
    // The overlay list holds a plain pointer to this layer, so the entry must go before the object
    // does. The checks cover a shutdown in which the engine or the render world is already gone.
    if (Engine::Exists())
        if (auto* w = Engine::Get().FindSystem<RenderWorld>())
            RenderWorld::Remove(w->overlays, static_cast<RenderOverlay*>(this));
}

void ImmediateGuiLayer::DrawScreen(SpriteBatch& batch, int, int) {
    // Only what the passes drew this frame (a pass that stops calling Button stops drawing).
    if (frame != Time::frameCount()) return;
    for (const auto& it : items) {
        batch.UseSprite(it.texture ? it.texture.get() : WhiteTexture());
        uint32_t c = PackColor(it.pressed ? Color(0.8f, 0.8f, 0.8f, 1) : Color::White());
        const Rect& r = it.rect;
        batch.AddQuad({r.xMin(), r.yMin(), 0, 0, 0, c, 0, 0, 0}, {r.xMax(), r.yMin(), 0, 1, 0, c, 0, 0, 0},
                      {r.xMax(), r.yMax(), 0, 1, 1, c, 0, 0, 0}, {r.xMin(), r.yMax(), 0, 0, 1, c, 0, 0, 0});
    }
}
