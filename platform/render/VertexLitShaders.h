#pragma once

// The lit program's per-vertex variant, for bodies small on screen: the light, the ambient, the
// rim, the shadow read and the fog are worked out at the vertices, and each pixel only scales
// the interpolated colour by the texture. A software rasteriser shades whole 4 x 4 blocks, so a
// body whose triangles cover a few pixels each pays for many more pixels than it shows; at
// vertex rate that work is done once per corner instead. Same inputs, uniforms and result as the
// per-pixel program, up to interpolation across a triangle and a single filtered shadow tap;
// within GLSL ES 3.00 as well. The shadow map is read by the vertex program, so it must be
// finished before these draws are taken (the renderer waits for it).
namespace VertexLitShaders {
// Without their version line and inputs, like the per-pixel sources.
extern const char* const kVertex;
extern const char* const kFragment;
}  // namespace VertexLitShaders
