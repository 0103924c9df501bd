#pragma once
// The renderer's shaders, written in the common ground of GLSL 3.30 core and GLSL ES 3.00;
// the backend puts the right #version line in front.
namespace engine::gl {

// Flat-shaded lit meshes, one instance per mesh renderer. A face's three corners share its
// normal, so the light is worked out per corner and is the same as per pixel; the pixels only
// take the texture and the fog. A software rasteriser (a browser without a GPU) pays for every
// instruction per pixel, so they are kept few.
// The backend compiles it twice: with TEXTURED 1 for textured materials, 0 for the rest,
// which skip the texture read.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aShade;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmissive;
layout(location = 10) in vec4 iParams;  // variation, unlit
uniform mat4 uViewProj;
uniform vec3 uLightDir;     // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec4 vBase;     // colour times light (plus the glow when untextured), alpha
out vec3 vWorld;
#if TEXTURED
out vec3 vEmissive;
out vec2 vUv;
#endif
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 world = m * vec4(aPos, 1.0);
    vWorld = world.xyz;
    // The normal matrix, transpose(inverse(m)), up to its scale: the columns' cross products
    // (the cofactors), turned back when the model is mirrored. Cheaper than an inverse.
    vec3 c0 = m[0].xyz, c1 = m[1].xyz, c2 = m[2].xyz;
    vec3 k0 = cross(c1, c2);
    vec3 n = normalize(mat3(k0, cross(c2, c0), cross(c0, c1)) * aNormal) * sign(dot(c0, k0));
    float shade = (aShade - 0.5) * 2.0 * iParams.x;
    vec3 color = clamp(iColor.rgb * (1.0 + shade), 0.0, 1.0);
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vBase = vec4(color * mix(ambient + uLightColor * ndl, vec3(1.0), iParams.y), iColor.a);
#if TEXTURED
    vEmissive = iEmissive.rgb;
    vUv = aUv;
#else
    vBase.rgb += iEmissive.rgb;
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec4 vBase;
in vec3 vWorld;
#if TEXTURED
in vec3 vEmissive;
in vec2 vUv;
uniform sampler2D uTex;
#endif
uniform vec3 uFogColor;
uniform vec2 uFog;          // start, end
uniform vec3 uCameraPos;
out vec4 oColor;
void main() {
#if TEXTURED
    vec4 albedo = texture(uTex, vUv);
    vec3 lit = vBase.rgb * albedo.rgb + vEmissive;
    float alpha = vBase.a * albedo.a;
#else
    vec3 lit = vBase.rgb;
    float alpha = vBase.a;
#endif
    if (uFog.y > uFog.x) {
        float f = clamp((distance(vWorld, uCameraPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        lit = mix(lit, uFogColor, f);
    }
    oColor = vec4(lit, alpha);
}
)";

// Quads spanned by two world axes around a point: camera-facing particles, or flat discs on
// the ground for blob shadows. Compiled twice: SOFT_DOT 1 draws a soft round dot (shadows,
// untextured particles), 0 the texture.
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec2 aCorner;   // -0.5 .. 0.5
layout(location = 1) in vec4 iPosSize;  // centre, size
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uAxisA;
uniform vec3 uAxisB;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 world = iPosSize.xyz + (uAxisA * aCorner.x + uAxisB * aCorner.y) * iPosSize.w;
    vUv = aCorner + 0.5;
    vColor = iColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    vec4 c = vColor;
#if SOFT_DOT
    float r = length(vUv * 2.0 - 1.0);
    float a = clamp(1.0 - r, 0.0, 1.0);
    c.a *= a * a * (3.0 - 2.0 * a);
#else
    c *= texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
#endif
    if (c.a <= 0.003) discard;
    oColor = c;
}
)";

// Trails: ribbons made on the CPU, soft across their width.
inline constexpr const char* kRibbonVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in float aAcross;  // -1 .. 1
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out float vAcross;
out vec4 vColor;
void main() {
    vAcross = aAcross;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Squaring makes the fade equal on both sides: full alpha in the middle, 0.75 halfway out, 0 at
// either edge. Only alpha fades, so the softness shows only with alpha blending.
inline constexpr const char* kRibbonFragment = R"(
in float vAcross;
in vec4 vColor;
out vec4 oColor;
void main() {
    float edge = 1.0 - vAcross * vAcross;
    oColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// The UI: screen-pixel quads, textured and tinted. Compiled twice: TEXTURED 0 for flat colour
// (panels, bars), which skips the texture read.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
#if TEXTURED
    oColor = texture(uTex, vUv) * vColor;
#else
    oColor = vColor;
#endif
}
)";

}  // namespace engine::gl
