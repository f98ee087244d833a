#pragma once

#include "platform/math/Color.h"

// The world's global look: sky gradient, hemisphere ambient light and distance fog. One set
// for the whole game; scenes set what they need when they are built.
struct RenderSettings {
    static Color skyHorizonColor;     // pale blue where the sky meets the sea
    static Color skyTopColor;         // deeper blue overhead
    static Color ambientSkyColor;     // ambient from above
    static Color ambientGroundColor;  // ambient from below (bounce)
    static float ambientIntensity;
    static bool fog;
    static Color fogColor;          // usually the horizon colour, so far things melt into the sky
    static float fogStartDistance;  // linear fog, world units from the camera
    static float fogEndDistance;
    // Back to the defaults above (tests, scene switches).
    static void Reset();
};
