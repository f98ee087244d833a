/*
 * Holds the GLSL source for four kinds of drawing: lit surfaces, the shadow map, the sky, and
 * sprites with text. The lit pieces have no version line, so one must be put before them, and
 * kLitInputs must come before kLitVertex, which uses its attributes and uniforms. The other
 * strings are complete shaders, used in vertex and fragment pairs whose in and out variables must
 * match by name and type. Lit and shadow vertices read the instance matrix from the same
 * locations, 4 to 7, while the sprite program gives location 4 another meaning, so its vertex
 * layout cannot be shared with theirs.
 */
#include "platform/render/BuiltinShaders.h"

namespace BuiltinShaders {

// The lit program comes in variants, chosen per material by the lines put after the version
// line: WATER (waves, shore foam, glints), UNLIT (the colour as it is) and SHADOWS (the sun's
// shadow map is sampled). A software rasteriser runs both sides of every branch, so what a
// surface does not need is left out of its program rather than switched off by a uniform.
//
// Instanced: the model matrix comes per instance in attributes 4-7.
const char* const kLitInputs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
)";

// Waves are computed from the world position, so water meshes side by side meet without a step. dx
// and dz are the height's derivatives, each term being amplitude times frequency times cosine, so
// a change to a wave must be made in both places; the height stays within 0.26 of the mesh.
// Without WATER, an x axis scaled by 2 has squared length 4: the normal's x is divided by 4, then
// doubled by the matrix, which leaves the needed half. The shadow position is taken after the
// waves, so it belongs to the point actually drawn, and the bias keeps a surface from shadowing
// itself.
const char* const kLitVertex = R"(
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
#ifdef SHADOWS
uniform float uShadowBias;
// Where the point lies in the shadow map, in texture units, its depth less the bias: the sun's
// projection is orthographic, so this is linear across a triangle and needs no division.
out vec3 vShadow;
#endif
void main() {
    mat4 model = mat4(aM0, aM1, aM2, aM3);
    vec4 wp = model * vec4(aPos, 1.0);
#ifdef WATER
    // Three slow travelling waves; the normal follows their slopes.
    float t = uTime;
    float a1 = wp.x * 0.35 + t * 0.9, a2 = wp.z * 0.42 + wp.x * 0.1 + t * 1.1, a3 = (wp.x + wp.z) * 0.8 + t * 1.7;
    wp.y += 0.12 * sin(a1) + 0.10 * sin(a2) + 0.04 * sin(a3);
    float dx = 0.12 * 0.35 * cos(a1) + 0.10 * 0.1 * cos(a2) + 0.04 * 0.8 * cos(a3);
    float dz = 0.10 * 0.42 * cos(a2) + 0.04 * 0.8 * cos(a3);
    vec3 n = normalize(vec3(-dx, 1.0, -dz));
#else
    // Dividing by the squared axis lengths gives the inverse-transpose of a rotation-and-scale
    // matrix without an inverse per vertex.
    mat3 m3 = mat3(model);
    vec3 inv2 = 1.0 / vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    vec3 n = normalize(m3 * (aNormal * inv2));
#endif
    vWorld = wp.xyz;
    vNormal = n;
    vColor = aColor;
    vUV = aUV;
#ifdef SHADOWS
    vec3 inMap = (uShadowMatrix * wp).xyz * 0.5 + 0.5;
    vShadow = vec3(inMap.xy, inMap.z - uShadowBias);
#endif
    gl_Position = uViewProj * wp;
}
)";

// Light wraps round the surface: wrap is 1 facing the sun, 0.25 side-on and 0 facing away. The
// shadow map and the facing term are joined by min, not multiplied, so a side turned from the sun
// is not darkened twice. In uShore, xy is a centre on the xz plane and z a radius; w is not read.
// The foam's angle is multiplied by a whole number, 5, so its wobble closes without a seam.
// Emission is added before fog and fades with it: with fog from 10 to 50, a point 30 away is half
// fog.
const char* const kLitFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
#ifdef SHADOWS
in vec3 vShadow;
#endif
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform int uHasTex;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowFilter;  // the soft edge's radius, in shadow-map texture units
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
uniform vec3 uEmission;
uniform vec4 uShore[8];
uniform int uShoreCount;
uniform float uTime;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyTop;
out vec4 fragColor;

#ifdef SHADOWS
// The soft edge is the mean of four taps round the point, each a 2 x 2 comparison filtered by the
// sampler. Each pixel of a 2 x 2 quad takes one of the four taps round the quad's centre, and the
// quad adds them up through the derivatives (the differences across a quad's row and column):
// four taps for the fetch of one, a pixel's texture fetch being the dearest thing a software
// rasteriser does. A quad shares one value; the map's texels span two pixels or more, so its
// steps do not show. Quads start at even pixel coordinates (pixel centres at .5). Outside the
// map the sampler clamps to its rim, which the shadow pass leaves empty, and a depth beyond the
// map's end is compared as its end: both read as sunlit where nothing lies above.
float ShadowTerm() {
    // -0.5 or +0.5: the side of its quad the pixel lies on.
    vec2 side = fract(gl_FragCoord.xy * 0.5) * 2.0 - 1.0;
    vec3 centre = vShadow - side.x * dFdx(vShadow) - side.y * dFdy(vShadow);
    float s = texture(uShadowMap, vec3(centre.xy + side * uShadowFilter, centre.z));
    // The mean of the row's pair, then of the quad's two rows.
    s -= side.x * dFdx(s);
    s -= side.y * dFdy(s);
    // Where derivatives are coarse (one per quad) the sum is close, not exact.
    return clamp(s, 0.0, 1.0);
}
#endif

void main() {
    vec4 albedo = uColor * vColor;
    if (uHasTex == 1) albedo *= texture(uMainTex, vUV);
#ifdef UNLIT
    vec3 col = albedo.rgb;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCamPos - vWorld);
    float ndl = dot(n, uToLight);
    float wrap = clamp(ndl * 0.5 + 0.5, 0.0, 1.0);
    wrap = wrap * wrap;
    float sh = 1.0;
#ifdef SHADOWS
    sh = mix(1.0 - uShadowStrength, 1.0, ShadowTerm());
#endif
    sh = min(sh, mix(1.0 - uShadowStrength * 0.6, 1.0, smoothstep(-0.05, 0.25, ndl)));
    vec3 amb = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
    vec3 col = albedo.rgb * (amb * 0.62 + uLightColor * wrap * sh * 0.78);
    // Powers as products: a software rasteriser's pow is a logarithm and an exponential.
    float edge = 1.0 - max(dot(n, v), 0.0), edge2 = edge * edge;
    col += edge2 * edge * 0.16 * uSkyHorizon * sh;
#ifdef WATER
    float shore = 0.0, band = 0.0;
    for (int i = 0; i < 8; ++i) {
        if (i >= uShoreCount) break;
        float d = length(vWorld.xz - uShore[i].xy) - uShore[i].z;
        shore = max(shore, 1.0 - smoothstep(0.0, 3.0, d));
        float wob = 0.18 + 0.12 * sin(uTime * 1.3 + atan(vWorld.z - uShore[i].y, vWorld.x - uShore[i].x) * 5.0);
        band = max(band, 1.0 - smoothstep(wob, wob + 0.25, abs(d - 0.15)));
    }
    col = mix(col, col * 1.2 + vec3(0.06, 0.14, 0.12), shore);
    col = mix(col, uSkyHorizon, edge2 * edge2 * 0.25);
    vec3 h = normalize(uToLight + v);
    float g = max(dot(n, h), 0.0), g2 = g * g, g8 = g2 * g2 * g2 * g2, g16 = g8 * g8, g32 = g16 * g16, g64 = g32 * g32;
    col += uLightColor * (g64 * g16 * g8 * g2) * 0.55;  // the sun's glint, g^90
    col = mix(col, vec3(0.97, 0.99, 1.0), band * 0.7);
#endif
#endif
    col += uEmission;
    if (uFog.z > 0.5) {
        float f = clamp((length(vWorld - uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        col = mix(col, uFogColor, f);
    }
    fragColor = vec4(col, albedo.a);
}
)";

// uViewProj must hold the matrix that the lit program gets as uShadowMatrix, or the depths
// compared there would belong to other points. The waves of WATER are not applied here, so a water
// mesh drawn with this casts its undisplaced shape.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0); }
)";

// The colour carries no information; the depth written by the rasteriser is what a shadow
// comparison needs.
const char* const kShadowFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Positions are already in clip space and take no camera matrix. With z equal to w the depth comes
// out as exactly 1, so against a buffer cleared to 1 the depth test must accept equal values, or
// no sky appears.
const char* const kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out vec2 vNdc;
void main() {
    vNdc = aPos;
    // On the far plane: drawn after the opaque world, it shades only the pixels left uncovered.
    gl_Position = vec4(aPos, 1.0, 1.0);
}
)";

// Each pixel's far-plane point is taken back to world space, and its direction from the camera
// picks the colour, so uInvViewProj and uCamPos must come from the same camera. Up to a dir.y of
// -0.02 the sky is pure uHorizon, and from 0.55 it is pure uTop. The dot product is cut at 0
// before it is raised: the powers are even, so a negative value would paint a second sun opposite
// the first.
const char* const kSkyFragment = R"(#version 330 core
precision highp float;
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uToLight;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
    vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uCamPos);
    float t = smoothstep(-0.02, 0.55, dir.y);
    vec3 col = mix(uHorizon, uTop, pow(t, 0.8));
    // Powers as products (sun^300 and sun^12): a software rasteriser's pow is costly.
    float sun = max(dot(dir, uToLight), 0.0), s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    float s32 = s16 * s16, s64 = s32 * s32, s128 = s64 * s64, s256 = s128 * s128;
    col += uLightColor * (s256 * s32 * s8 * s4 * 0.6 + s8 * s4 * 0.12);
    fragColor = vec4(col, 1.0);
}
)";

// UI, text, particles and lines: textured or signed-distance glyph quads.
const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aParams;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec4 vOutline;
out vec2 vParams;
void main() {
    vUV = aUV;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kSpriteFragment = R"(#version 330 core
precision highp float;
in vec2 vUV;
in vec4 vColor;
in vec4 vOutline;
in vec2 vParams;
uniform sampler2D uTex;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    vec4 c;
    if (vParams.x < 0.5) {
        c = texture(uTex, vUV) * vColor;
    } else {
        float d = texture(uFont, vUV).r;
        float w = clamp(fwidth(d) * 0.75, 0.004, 0.25);
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        if (vParams.y > 0.0) {
            float o = smoothstep(0.5 - vParams.y - w, 0.5 - vParams.y + w, d);
            c = vec4(mix(vOutline.rgb, vColor.rgb, fill), mix(vOutline.a * o, vColor.a, fill));
        } else {
            c = vec4(vColor.rgb, vColor.a * fill);
        }
    }
    if (c.a < 0.003) discard;
    fragColor = c;
}
)";

}  // namespace BuiltinShaders
