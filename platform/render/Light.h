#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

// The sun: a directional light shining along its transform's forward, with a soft shadow map.
// The first enabled light is the one the world is lit by.
class Light : public Behaviour {
    RINGFALL_COMPONENT(Light)
public:
    enum class Shadows { None, Hard, Soft };
    Light();
    Light(const Light& o) = default;

    Color color = Color::Bytes(255, 244, 226);
    float intensity = 1.f;
    Shadows shadows = Shadows::Soft;
    float shadowStrength = 0.55f;  // 0: shadows invisible, 1: only ambient in the shadow
    float shadowDistance = 45.f;   // world units from the camera that get shadows

    static Light* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
