#pragma once

#include <string>

#include "platform/render/Material.h"

// The variants of the lit program: which one a surface is drawn with, and their sources.
namespace LitVariant {

// Bits of a variant's number. Water and unlit surfaces are never shaded per vertex, and an
// unlit one never reads the shadow map.
enum Bits { kPlain = 0, kWater = 1, kUnlit = 2, kShadows = 4, kPerVertex = 8 };
constexpr int kCount = 16;

// Bodies whose bounding sphere spans fewer pixels in radius than this, where a perspective camera
// sees them, are lit per vertex: their triangles are a few pixels each, too small for light to
// change across them, and the rasteriser's 4 x 4 blocks would shade several times their area.
// Set from screenshots at the follow camera (540 x 960), where a character is about 70 pixels
// tall and its parts stay below it.
constexpr float kPerVertexBelowPixels = 48.f;

// The radius on screen, in pixels, of a sphere of `radius` world units whose nearest point lies at
// clip w `nearest`, where a unit at distance 1 spans `pixelsPerUnit`. Infinite when that point is
// at or behind the camera (the body surrounds it, or is right in front of it).
float RadiusPixels(float radius, float nearest, float pixelsPerUnit);

// Whether a body of `radiusPixels` on screen is lit per vertex. Orthographic views (item icons,
// close-ups of one thing) keep per-pixel light at any size.
bool PerVertex(float radiusPixels, bool perspective);

// The variant for a material's shader, whether the surface takes the sun's shadow in this pass
// and whether it is lit per vertex.
int For(ShaderKind shader, bool shadows, bool perVertex);

// The vertex and fragment sources of `variant`, after `versionLine` (such as "#version 330 core",
// or "#version 300 es" for the GLES rules).
struct Sources {
    std::string vertex, fragment;
};
Sources SourcesOf(int variant, const char* versionLine);

}  // namespace LitVariant
