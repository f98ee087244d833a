#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderOverlay.h"
#include "platform/ui/Rect.h"

class Texture;

// Per-engine state of the immediate-mode GUI: where each pointer was pressed, and what the
// passes drew this frame (drawn last, on top of the canvases).
class ImmediateGuiLayer : public EngineSystem, public RenderOverlay {
public:
    static ImmediateGuiLayer& Get();
    ~ImmediateGuiLayer() override;
    void DrawScreen(SpriteBatch& batch, int width, int height) override;

    struct Item {
        Rect rect;  // bottom-left pixels
        std::shared_ptr<Texture> texture;
        bool pressed;
    };
    std::vector<Item> items;
    std::map<int, Vector2> pressAt;  // pointer id → where it went down
    uint64_t frame = ~0ull;
};
