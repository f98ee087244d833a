#pragma once

// Sources of the renderer's programs. GLSL 3.30 written within what GLSL ES 3.00 also allows,
// so the same text serves a later GLES / WebGL 2 build with only the version line changed.
namespace BuiltinShaders {
// Without their version line: the renderer puts it first, then its variant's defines.
// kLitInputs, the mesh's and the instance's attributes, goes before either lit vertex program.
extern const char* const kLitInputs;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
}  // namespace BuiltinShaders
