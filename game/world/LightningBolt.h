#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class LineRenderer;

// Drives the line renderers on its object as a lightning bolt: a jagged path from `from` down
// to `to` (local points) that jumps to a new shape every `flickerInterval`, flickers in
// brightness and thins out over `life`, then hides. Each enabling strikes again, so it suits a
// pooled effect. Every line of the object follows the same path with its own width and colour
// (a wide soft glow under a thin bright core, say).
class LightningBolt : public Behaviour {
    RINGFALL_COMPONENT(LightningBolt)
public:
    LightningBolt();
    LightningBolt(const LightningBolt& o);

    Vector3 from{0, 8, 0};          // local start of the bolt (up in the sky)
    Vector3 to{0, 0, 0};            // local end (where it strikes)
    int segments = 10;              // straight pieces of the path
    float jitter = 0.55f;           // largest sideways kink, local units
    float delay = 0.f;              // seconds after enabling before it shows
    float life = 0.3f;              // seconds it shows
    float flickerInterval = 0.05f;  // seconds between new shapes

    bool isShowing() const { return showing_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct LineLook {
        Ref<LineRenderer> line;
        float startWidth, endWidth;
        Color startColor, endColor;
    };
    void Show(bool on);
    void Reshape();
    void ApplyLook(float brightness, float width);
    float Rand01();

    std::vector<LineLook> lines_;
    std::vector<Vector3> path_;
    float age_ = 0.f, nextShape_ = 0.f;
    bool showing_ = false, bright_ = true;
    uint32_t rng_;
};
