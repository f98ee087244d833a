/*
 * Picks the lit program's variant for a surface and assembles its sources. RadiusPixels feeds
 * PerVertex, whose answer goes into For, and the resulting bits tell SourcesOf which defines and
 * shader texts to join.
 */
#include "platform/render/LitVariant.h"

#include <limits>

#include "platform/render/BuiltinShaders.h"
#include "platform/render/VertexLitShaders.h"

namespace LitVariant {

float RadiusPixels(float radius, float nearest, float pixelsPerUnit) {
    // Written as a negation so that a NaN also gives infinity, which PerVertex rejects.
    if (!(nearest > 0)) return std::numeric_limits<float>::infinity();
    // Radius 0.5 at distance 10 with 800 pixels per unit gives 40, under the limit of 48.
    return radius * pixelsPerUnit / nearest;
}

bool PerVertex(float radiusPixels, bool perspective) {
    // Not a number (a degenerate view) keeps the per-pixel program.
    return perspective && radiusPixels < kPerVertexBelowPixels;
}

int For(ShaderKind shader, bool shadows, bool perVertex) {
    if (shader == ShaderKind::Unlit) return kUnlit;
    int variant = shader == ShaderKind::Water ? kWater : kPlain;
    if (shadows) variant |= kShadows;
    if (perVertex && shader == ShaderKind::Lit) variant |= kPerVertex;
    return variant;
}

Sources SourcesOf(int variant, const char* versionLine) {
    // GLSL wants the version line ahead of the defines and code.
    std::string defines = std::string(versionLine) + "\n";
    if (variant & kWater) defines += "#define WATER\n";
    if (variant & kUnlit) defines += "#define UNLIT\n";
    if (variant & kShadows) defines += "#define SHADOWS\n";
    const std::string inputs = defines + BuiltinShaders::kLitInputs;
    if (variant & kPerVertex) return {inputs + VertexLitShaders::kVertex, defines + VertexLitShaders::kFragment};
    return {inputs + BuiltinShaders::kLitVertex, defines + BuiltinShaders::kLitFragment};
}

}  // namespace LitVariant
