/*
 * Defines the single shared set of look values and fills it with defaults during static
 * initialisation.
 */
#include "platform/render/RenderSettings.h"

Color RenderSettings::skyHorizonColor;
Color RenderSettings::skyTopColor;
Color RenderSettings::ambientSkyColor;
Color RenderSettings::ambientGroundColor;
float RenderSettings::ambientIntensity;
bool RenderSettings::fog;
Color RenderSettings::fogColor;
float RenderSettings::fogStartDistance;
float RenderSettings::fogEndDistance;

namespace {
// Must stay below the definitions above: statics here initialise in order, and a colour
// constructed later could overwrite what Reset set.
struct Init {
    Init() { RenderSettings::Reset(); }
} g_init;
}  // namespace

void RenderSettings::Reset() {
    skyHorizonColor = Color::Bytes(196, 231, 250);
    skyTopColor = Color::Bytes(62, 146, 226);
    ambientSkyColor = Color::Bytes(170, 196, 230);
    ambientGroundColor = Color::Bytes(120, 110, 100);
    ambientIntensity = 1.f;
    fog = true;
    // A copy: changing skyHorizonColor later leaves the fog as it was.
    fogColor = skyHorizonColor;
    fogStartDistance = 30.f;
    fogEndDistance = 90.f;
}
