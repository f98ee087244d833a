#include "platform/render/VertexLitShaders.h"

namespace VertexLitShaders {

// The colour leaves the vertex in two parts so that a texture can still scale the albedo per
// pixel: vLit is albedo times the light (and the surface's alpha), vAdd what comes on top (the
// rim, emission and the fog's share of the colour). With fog f the per-pixel program's
//     mix(albedo * tex * light + add, fog, f)
// is vLit * tex + vAdd with vLit = albedo * light * (1 - f) and vAdd = add * (1 - f) + fog * f.
const char* const kVertex = R"(
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowBias;
#endif
uniform float uShadowStrength;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
uniform vec3 uEmission;
uniform vec3 uSkyHorizon;
out vec4 vLit;
out vec3 vAdd;
out vec2 vUV;

#ifdef SHADOWS
float ShadowTerm(vec4 s) {
    vec3 p = s.xyz / s.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One tap, a 2 x 2 comparison filtered by the sampler: the per-pixel program's wider soft edge
    // is narrower than the distance between vertices, and the interpolation softens it anyway.
    return texture(uShadowMap, vec3(p.xy, p.z - uShadowBias));
}
#endif

void main() {
    mat4 model = mat4(aM0, aM1, aM2, aM3);
    vec4 wp = model * vec4(aPos, 1.0);
    // The inverse-transpose of a rotation-and-scale matrix, as in the per-pixel program.
    mat3 m3 = mat3(model);
    vec3 inv2 = 1.0 / vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    // Back faces are culled, so the normal needs no turning toward the viewer.
    vec3 n = normalize(m3 * (aNormal * inv2));
    vec3 toCam = uCamPos - wp.xyz;
    vec3 v = normalize(toCam);
    float ndl = dot(n, uToLight);
    float wrap = clamp(ndl * 0.5 + 0.5, 0.0, 1.0);
    wrap = wrap * wrap;
    float sh = 1.0;
#ifdef SHADOWS
    sh = mix(1.0 - uShadowStrength, 1.0, ShadowTerm(uShadowMatrix * wp));
#endif
    sh = min(sh, mix(1.0 - uShadowStrength * 0.6, 1.0, smoothstep(-0.05, 0.25, ndl)));
    vec3 amb = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
    vec4 albedo = uColor * aColor;
    vec3 lit = albedo.rgb * (amb * 0.62 + uLightColor * wrap * sh * 0.78);
    float edge = 1.0 - max(dot(n, v), 0.0);
    vec3 add = edge * edge * edge * 0.16 * uSkyHorizon * sh + uEmission;
    float f = 0.0;
    if (uFog.z > 0.5) f = clamp((length(toCam) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vLit = vec4(lit * (1.0 - f), albedo.a);
    vAdd = add * (1.0 - f) + uFogColor * f;
    vUV = aUV;
    gl_Position = uViewProj * wp;
}
)";

const char* const kFragment = R"(
precision highp float;
in vec4 vLit;
in vec3 vAdd;
in vec2 vUV;
uniform sampler2D uMainTex;
uniform int uHasTex;
out vec4 fragColor;
void main() {
    vec4 c = vLit;
    if (uHasTex == 1) c *= texture(uMainTex, vUV);
    fragColor = vec4(c.rgb + vAdd, c.a);
}
)";

}  // namespace VertexLitShaders
