#include "platform/render/Renderer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/BuiltinShaders.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/LitVariant.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLod.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MipChain.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderOverlay.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/ShadowMapRim.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/window/Screen.h"

// ---------------------------------------------------------------------------------------------
// Context generations: GPU handles made in an older context are never deleted through the new one.

namespace {
uint64_t g_liveGeneration = 0;
uint64_t g_nextGeneration = 1;
}  // namespace

uint64_t GpuContext::LiveGeneration() { return g_liveGeneration; }

namespace {
// A mesh or texture can outlive the window (an engine subsystem keeping icons goes after the
// window has closed): its GPU objects went with the context, and there is nothing to delete.
bool CanDelete(const GpuHandle& h) {
    return h.generation && h.generation == g_liveGeneration && SDL_GL_GetCurrentContext();
}
}  // namespace

void GpuContext::ReleaseMesh(GpuHandle& h) {
    if (CanDelete(h)) {
        if (h.a) glDeleteVertexArrays(1, &h.a);
        if (h.b) glDeleteBuffers(1, &h.b);
        if (h.c) glDeleteBuffers(1, &h.c);
    }
    h = {};
}

void GpuContext::ReleaseTexture(GpuHandle& h) {
    if (CanDelete(h)) {
        if (h.a) glDeleteTextures(1, &h.a);
        if (h.b) glDeleteFramebuffers(1, &h.b);
        if (h.c) glDeleteRenderbuffers(1, &h.c);
    }
    h = {};
}

namespace {

// Fitted to what the camera sees, 1024 texels put about as many on the ground at 540 x 960 as a
// 2048 map round the whole view did, at a quarter of the depth-writing cost.
constexpr int kShadowSize = 1024;
// Radius of the shadow's soft edge and the depth bias against acne, in world units.
constexpr float kShadowSoftness = 0.051f;
constexpr float kShadowBias = 0.26f;
// How far a coarser copy of a mesh may stray from its surface: in pixels where the camera sees
// it, in texels of the shadow map where the sun does. About a pixel: the low-poly art shows no
// difference at that, and its far bodies lose half their triangles or more.
constexpr float kLodPixels = 1.f;
constexpr float kLodTexels = 2.f;

// A caster whose bounding sphere is narrower than this many texels of the shadow map in radius
// (an eye, a button) is left out of it: its shadow would be a speck within the soft edge, and
// mostly inside the shadow of the body it sits on, for the cost of an instance all the same.
constexpr float kMinCasterTexels = 4.f;

// No copy strays less than this share of the mesh's size from it (the simplifier's steps are
// coarser than that).
constexpr float kLodMinShare = 0.005f;

// Coarser copies are made for this many meshes a frame at most (up to a millisecond each),
// and none in the first frame drawn, so that neither the wait for the first picture nor any
// frame grows with them. Until its turn a mesh is drawn as it is.
constexpr int kLodsMadePerFrame = 4;

float LargestAxis(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Wall time since the kernel started this process (its start is kept in clock ticks, so this is
// good to about 10 ms); -1 where /proc cannot tell.
long MillisecondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces; fields are counted after its closing one.
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) startTicks = std::stoull(field);
    timespec now{};
    long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!startTicks || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    double sinceBoot = double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    return long((sinceBoot - double(startTicks) / double(ticksPerSecond)) * 1000.0);
}

// Once per process: how long the player waited for the first picture.
void NoteFirstFrame() {
    static bool noted = false;
    if (noted) return;
    noted = true;
    long ms = MillisecondsSinceProcessStart();
    if (ms >= 0) Log::Info("First frame drawn after " + std::to_string(ms) + " ms");
}

struct Plane {
    float a, b, c, d;
};

struct Frustum {
    Plane p[6];
    explicit Frustum(const Matrix4x4& vp) {
        auto row = [&](int r, float out[4]) {
            for (int c = 0; c < 4; ++c) out[c] = vp.m[c * 4 + r];
        };
        float r0[4], r1[4], r2[4], r3[4];
        row(0, r0);
        row(1, r1);
        row(2, r2);
        row(3, r3);
        for (int i = 0; i < 6; ++i) {
            const float* rr = i < 2 ? r0 : (i < 4 ? r1 : r2);
            float s = (i % 2 == 0) ? 1.f : -1.f;
            Plane q{r3[0] + s * rr[0], r3[1] + s * rr[1], r3[2] + s * rr[2], r3[3] + s * rr[3]};
            float n = std::sqrt(q.a * q.a + q.b * q.b + q.c * q.c);
            if (n > 0) q = {q.a / n, q.b / n, q.c / n, q.d / n};
            p[i] = q;
        }
    }
    bool SphereVisible(const Vector3& c, float r) const {
        for (auto& q : p)
            if (q.a * c.x + q.b * c.y + q.c * c.z + q.d < -r) return false;
        return true;
    }
};

GLenum BlendFactor(int f) {
    switch (f) {
        case 0:
            return GL_ZERO;
        case 1:
            return GL_ONE;
        case 2:
            return GL_DST_COLOR;
        case 3:
            return GL_SRC_COLOR;
        case 4:
            return GL_ONE_MINUS_DST_COLOR;
        case 5:
            return GL_SRC_ALPHA;
        case 6:
            return GL_ONE_MINUS_SRC_COLOR;
        case 7:
            return GL_DST_ALPHA;
        case 8:
            return GL_ONE_MINUS_DST_ALPHA;
        case 9:
            return GL_SRC_ALPHA_SATURATE;
        case 10:
            return GL_ONE_MINUS_SRC_ALPHA;
        default:
            return GL_ONE;
    }
}

struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    bool receiveShadows;
    bool perVertex;  // lit per vertex (LitVariant::PerVertex)
    Matrix4x4 model;
    float distance;
    size_t instanceOffset;
};

// Opaque parts that draw as one instanced call.
// Meshes in the order they were made (see Mesh::id).
struct MeshOrder {
    bool operator()(const Mesh* a, const Mesh* b) const { return a->id() < b->id(); }
};

// Bodies lit per vertex come after every other opaque surface (see OpaquePass for why).
struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    bool receive;
    bool perVertex;
    bool operator<(const BatchKey& o) const {
        if (perVertex != o.perVertex) return perVertex < o.perVertex;
        if (material->shader != o.material->shader) return material->shader < o.material->shader;
        if (material != o.material) return material->id() < o.material->id();
        if (mesh != o.mesh) return mesh->id() < o.mesh->id();
        return receive < o.receive;
    }
};

// A mesh's instances, consecutive in the instance buffer from `offset` (bytes).
struct InstanceRun {
    const Mesh* mesh;
    size_t offset;
    int count;
};

}  // namespace

struct Renderer::Impl {
    bool ready = false;
    // The driver rasterises on the CPU, on threads of its own (see OpaquePass).
    bool softwareRasteriser = false;
    uint64_t generation = 0;
    std::function<void()> present;
    // The lit program's variants by LitVariant bits, built when first drawn with; and the camera
    // pass each last had its per-camera uniforms for.
    std::array<ShaderProgram, LitVariant::kCount> lit;
    std::array<uint64_t, LitVariant::kCount> litCameraPass{};
    std::array<bool, LitVariant::kCount> litFailed{};
    uint64_t cameraPass = 0;
    int litInUse = -1;
    ShaderProgram shadow, sky, sprite;
    GLuint skyVao = 0, skyVbo = 0;
    GLuint spriteVao = 0, spriteVbo = 0, spriteIbo = 0;
    GLuint instanceVbo = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    GLuint captureFbo = 0, captureColor = 0, captureDepth = 0;
    int captureW = 0, captureH = 0;
    Stats stats, last;
    std::vector<float> instanceData;
    std::vector<RenderPart> parts;  // what the renderer being gathered draws (reused)
    SpriteBatch batch;

    // Per camera draw state.
    Matrix4x4 viewProj, shadowMatrix;
    Vector3 camPos;
    bool shadowsOn = false;
    // Set when this camera's shadow map has been drawn and not yet waited for. Vertex programs
    // run on the calling thread when the software driver takes the draw, while the map may still
    // be rasterising on its threads: a per-vertex shadow read waits for it first.
    GLsync shadowMapDrawn = nullptr;
    bool skyPending = false;                 // the camera clears to the sky, drawn after the opaque pass
    bool opaqueWritesDepth = true;           // every opaque surface gathered writes depth
    float shadowFilter = 0, shadowBias = 0;  // in the shadow map's texture units
    float pixelsPerUnit = 0;                 // on screen at clip w = 1 (distance 1 for a perspective)
    bool perspective = true;
    uint64_t framesDrawn = 0;
    int lodBudget = 0;                        // meshes whose copies may still be made this frame
    float receiversY0 = 0, receiversY1 = -1;  // heights of what the camera sees that takes shadows
    Light* light = nullptr;
    // What the passes draw (kept between frames for their storage).
    std::map<const Mesh*, std::vector<Matrix4x4>, MeshOrder> casters;
    std::vector<InstanceRun> casterRuns;
    std::map<BatchKey, std::vector<Matrix4x4>> opaque;
    std::vector<InstanceRun> opaqueRuns;
    std::vector<DrawItem> transparent;
    std::vector<std::pair<float, size_t>> sortKeys;
    std::vector<Matrix4x4> sorted;

    ~Impl() { Destroy(); }

    void Destroy() {
        if (!ready) return;
        ready = false;
        if (g_liveGeneration == generation) g_liveGeneration = 0;
        // The window may already have taken the context with it; then there is nothing to free.
        if (!SDL_GL_GetCurrentContext()) return;
        GLuint vaos[] = {skyVao, spriteVao};
        glDeleteVertexArrays(2, vaos);
        GLuint bufs[] = {skyVbo, spriteVbo, spriteIbo, instanceVbo};
        glDeleteBuffers(4, bufs);
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTex);
        if (captureFbo) {
            glDeleteFramebuffers(1, &captureFbo);
            glDeleteTextures(1, &captureColor);
            glDeleteRenderbuffers(1, &captureDepth);
        }
    }

    // -- resources -------------------------------------------------------------------------

    void EnsureMesh(const Mesh& mesh) {
        GpuHandle& h = mesh.gpu;
        if (h.generation == generation && h.version == mesh.version()) return;
        if (h.generation != generation) h = {};
        if (!h.a) {
            glGenVertexArrays(1, &h.a);
            glGenBuffers(1, &h.b);
            glGenBuffers(1, &h.c);
        }
        h.generation = generation;
        h.version = mesh.version();
        const size_t n = mesh.vertices.size();
        std::vector<Vector3> computedNormals;
        const std::vector<Vector3>* normals = &mesh.normals;
        if (mesh.normals.size() != n) {
            Mesh tmp;
            tmp.vertices = mesh.vertices;
            tmp.triangles = mesh.triangles;
            tmp.RecalculateNormals();
            computedNormals = std::move(tmp.normals);
            normals = &computedNormals;
        }
        struct V {
            float p[3], n[3];
            uint32_t c;
            float uv[2];
        };
        std::vector<V> data(n);
        for (size_t i = 0; i < n; ++i) {
            const Vector3& p = mesh.vertices[i];
            const Vector3& nn = (*normals)[i];
            data[i] = {{p.x, p.y, p.z},
                       {nn.x, nn.y, nn.z},
                       i < mesh.colors.size() ? PackColor(mesh.colors[i]) : 0xFFFFFFFFu,
                       {i < mesh.uv.size() ? mesh.uv[i].x : 0.f, i < mesh.uv.size() ? mesh.uv[i].y : 0.f}};
        }
        glBindVertexArray(h.a);
        glBindBuffer(GL_ARRAY_BUFFER, h.b);
        glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(V), data.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), (void*)offsetof(V, p));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V), (void*)offsetof(V, n));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), (void*)offsetof(V, c));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(V), (void*)offsetof(V, uv));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, h.c);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.triangles.size() * 4, mesh.triangles.data(), GL_STATIC_DRAW);
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribDivisor(4 + i, 1);
        }
        glBindVertexArray(0);
    }

    GLuint EnsureTexture(const Texture* t) {
        if (!t) return 0;
        GpuHandle& h = t->gpu;
        if (auto* rt = dynamic_cast<const RenderTexture*>(t)) {
            if (h.generation == generation && h.a) return h.a;
            h = {};
            h.generation = generation;
            glGenTextures(1, &h.a);
            glBindTexture(GL_TEXTURE_2D, h.a);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt->width(), rt->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glGenRenderbuffers(1, &h.c);
            glBindRenderbuffer(GL_RENDERBUFFER, h.c);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt->width(), rt->height());
            glGenFramebuffers(1, &h.b);
            glBindFramebuffer(GL_FRAMEBUFFER, h.b);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, h.a, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, h.c);
            return h.a;
        }
        auto* t2 = static_cast<const Texture2D*>(t);
        bool r8 = t2->format() == Texture2D::Format::R8;
        GLenum fmt = r8 ? GL_RED : GL_RGBA;
        GLenum ifmt = r8 ? GL_R8 : GL_RGBA8;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (h.generation != generation || !h.a) {
            h = {};
            h.generation = generation;
            glGenTextures(1, &h.a);
            glBindTexture(GL_TEXTURE_2D, h.a);
            glTexImage2D(GL_TEXTURE_2D, 0, ifmt, t2->width(), t2->height(), 0, fmt, GL_UNSIGNED_BYTE,
                         t2->pixels().data());
            GLint minF = t2->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : (t2->filterLinear ? GL_LINEAR : GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t2->filterLinear ? GL_LINEAR : GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            if (t2->mipmaps) UploadMipLevels(*t2, 0, t2->height(), true);
            h.version = t2->version();
            const_cast<Texture2D*>(t2)->dirtyY0 = const_cast<Texture2D*>(t2)->dirtyY1 = 0;
        } else if (h.version != t2->version()) {
            glBindTexture(GL_TEXTURE_2D, h.a);
            int y0 = std::clamp(t2->dirtyY0, 0, t2->height()), y1 = std::clamp(t2->dirtyY1, 0, t2->height());
            if (y1 <= y0) {
                y0 = 0;
                y1 = t2->height();
            }
            size_t stride = size_t(t2->width()) * (r8 ? 1 : 4);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, t2->width(), y1 - y0, fmt, GL_UNSIGNED_BYTE,
                            t2->pixels().data() + stride * y0);
            if (t2->mipmaps) UploadMipLevels(*t2, y0, y1, false);
            h.version = t2->version();
            const_cast<Texture2D*>(t2)->dirtyY0 = const_cast<Texture2D*>(t2)->dirtyY1 = 0;
        }
        return h.a;
    }

    // Levels 1 and down of the bound texture; only the rows under level 0's rows y0..y1 when
    // `allocate` is false (the levels exist already).
    void UploadMipLevels(const Texture2D& t, int y0, int y1, bool allocate) {
        bool r8 = t.format() == Texture2D::Format::R8;
        GLenum fmt = r8 ? GL_RED : GL_RGBA;
        int channels = r8 ? 1 : 4;
        MipChain chain(t.pixels().data(), t.width(), t.height(), channels);
        int level = 0;
        for (const MipChain::Level& l : chain.levels()) {
            ++level;
            if (allocate) {
                glTexImage2D(GL_TEXTURE_2D, level, r8 ? GL_R8 : GL_RGBA8, l.width, l.height, 0, fmt, GL_UNSIGNED_BYTE,
                             l.pixels.data());
                continue;
            }
            int ly0 = std::min(y0 >> level, l.height - 1);
            int ly1 = std::clamp((y1 + (1 << level) - 1) >> level, ly0 + 1, l.height);
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, ly0, l.width, ly1 - ly0, fmt, GL_UNSIGNED_BYTE,
                            l.pixels.data() + size_t(l.width) * channels * ly0);
        }
    }

    bool Init(std::string* error) {
        Destroy();
        // The plain variant now, to learn at once whether the driver takes the lit program; the
        // others when first needed, as a scene may never draw them.
        for (auto& p : lit) p.Release();
        litFailed = {};
        if (!BuildLit(LitVariant::kPlain, error)) return false;
        if (!shadow.Build("shadow", BuiltinShaders::kShadowVertex, BuiltinShaders::kShadowFragment, error))
            return false;
        if (!sky.Build("sky", BuiltinShaders::kSkyVertex, BuiltinShaders::kSkyFragment, error)) return false;
        if (!sprite.Build("sprite", BuiltinShaders::kSpriteVertex, BuiltinShaders::kSpriteFragment, error))
            return false;
        generation = g_nextGeneration++;
        g_liveGeneration = generation;
        const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        softwareRasteriser =
            rendererName && (std::strstr(rendererName, "llvmpipe") || std::strstr(rendererName, "softpipe") ||
                             std::strstr(rendererName, "SwiftShader"));

        const float tri[] = {-1, -1, 3, -1, -1, 3};
        glGenVertexArrays(1, &skyVao);
        glGenBuffers(1, &skyVbo);
        glBindVertexArray(skyVao);
        glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);

        glGenVertexArrays(1, &spriteVao);
        glGenBuffers(1, &spriteVbo);
        glGenBuffers(1, &spriteIbo);
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo);
        const GLsizei st = sizeof(SpriteVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, st, (void*)offsetof(SpriteVertex, x));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, st, (void*)offsetof(SpriteVertex, u));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, st, (void*)offsetof(SpriteVertex, color));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, st, (void*)offsetof(SpriteVertex, outline));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, st, (void*)offsetof(SpriteVertex, mode));
        glBindVertexArray(0);

        glGenBuffers(1, &instanceVbo);

        glGenTextures(1, &shadowTex);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            if (error) *error = "the shadow map framebuffer is incomplete";
            return false;
        }
        ready = true;
        return true;
    }

    void EnsureCapture(int w, int h) {
        if (captureFbo && captureW == w && captureH == h) return;
        if (captureFbo) {
            glDeleteFramebuffers(1, &captureFbo);
            glDeleteTextures(1, &captureColor);
            glDeleteRenderbuffers(1, &captureDepth);
        }
        captureW = w;
        captureH = h;
        glGenTextures(1, &captureColor);
        glBindTexture(GL_TEXTURE_2D, captureColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenRenderbuffers(1, &captureDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, captureDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &captureFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, captureFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, captureColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, captureDepth);
    }

    // -- drawing ---------------------------------------------------------------------------

    void UploadInstances() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, instanceData.size() * sizeof(float), instanceData.data(), GL_STREAM_DRAW);
    }

    // Byte offset of the instance in the instance buffer.
    size_t PushInstance(const Matrix4x4& m) {
        size_t offset = instanceData.size() * sizeof(float);
        instanceData.insert(instanceData.end(), m.m, m.m + 16);
        return offset;
    }
    size_t PushInstances(const std::vector<Matrix4x4>& models) {
        size_t offset = instanceData.size() * sizeof(float);
        for (const Matrix4x4& m : models) PushInstance(m);
        return offset;
    }

    void DrawMesh(const Mesh& mesh, size_t instanceOffset, int count) {
        glBindVertexArray(mesh.gpu.a);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (int i = 0; i < 4; ++i)
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 64, (void*)(instanceOffset + size_t(i) * 16));
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(mesh.triangles.size()), GL_UNSIGNED_INT, nullptr, count);
        ++stats.drawCalls;
        stats.triangles += int(mesh.triangles.size() / 3) * count;
        stats.instances += count;
    }

    bool Visible(const Component* c, uint32_t mask) const {
        const GameObject* go = c->gameObject();
        return go && go->activeInHierarchy() && (mask & (1u << go->layer())) && !c->IsDestroying();
    }

    // -- shadow pass -----------------------------------------------------------------------

    // Renders the sun's depth map for this camera, or leaves shadows off (no sun, no shadows, or
    // nothing in view takes them). Needs GatherMeshes first: it fits the map to what was gathered.
    void ShadowPass(const Camera& cam) {
        light = Light::main();
        shadowsOn = false;
        ForgetShadowMapFence();
        if (!light || light->shadows == Light::Shadows::None || light->intensity <= 0) return;
        if (receiversY0 > receiversY1) return;
        ShadowFit fit(light->transform()->rotation());
        // Heights in whole units, so the region keeps its shape while bodies bob and jump.
        fit.FitToView(viewProj.inverse(), cam.nearClipPlane, cam.farClipPlane,
                      std::min(light->shadowDistance, cam.farClipPlane), std::floor(receiversY0),
                      std::ceil(receiversY1));
        if (fit.empty()) return;
        // With no caster that can shade what is in view, the map would hold nothing: neither it
        // is drawn nor do the surfaces read it (they look the same without).
        if (!GatherCasters(fit, kLodTexels * fit.Side(kShadowSize) / float(kShadowSize))) return;
        shadowMatrix = fit.ViewProj(kShadowSize);
        DrawCasters(shadowMatrix);
        ShadowMapRim::Clear(kShadowSize);
        shadowMapDrawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // Clip space to texture space happens in the shader.
        shadowFilter = kShadowSoftness / fit.Side(kShadowSize);
        shadowBias = kShadowBias / fit.DepthRange();
        shadowsOn = true;
    }

    // Every opaque caster that can throw a shadow into the fitted region, instanced by mesh (its
    // coarsest copy that strays less than `tolerance` world units); false when there is none.
    bool GatherCasters(ShadowFit& fit, float tolerance) {
        instanceData.clear();
        casters.clear();
        const float minRadius = kMinCasterTexels * tolerance / kLodTexels;
        for (MeshRenderer* r : RenderWorld::Get().renderers) {
            if (!r->castShadows || !Visible(r, 0xFFFFFFFFu)) continue;
            auto m = r->sharedMaterial();
            if (m && (m->IsTransparent() || !m->castShadows)) continue;
            parts.clear();
            r->AppendParts(parts);
            for (const RenderPart& part : parts) {
                const Transform* t = part.transform;
                const Bounds bounds = MeshRenderer::TransformBounds(part.mesh->bounds(), t);
                if (bounds.extents.magnitude() < minRadius || !fit.AddCaster(bounds)) continue;
                const Vector3 scale = t->lossyScale();
                const float units = LargestAxis(scale);
                const MeshLod* lod = units > 0 ? LodOf(*part.mesh) : nullptr;
                const Mesh* mesh = lod ? &lod->Caster(*part.mesh, tolerance / units) : part.mesh;
                casters[mesh].push_back(Matrix4x4::TRS(t->position(), t->rotation(), scale));
            }
        }
        casterRuns.clear();
        for (auto& [mesh, mats] : casters) {
            EnsureMesh(*mesh);
            casterRuns.push_back({mesh, PushInstances(mats), int(mats.size())});
        }
        UploadInstances();
        return !casterRuns.empty();
    }

    void DrawCasters(const Matrix4x4& lightViewProj) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, kShadowSize, kShadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.f);
        // Faces turned toward the sun only: for closed shapes the nearest surface is one of
        // them anyway, and the rasteriser skips the other half.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        shadow.Use();
        shadow.Set("uViewProj", lightViewProj);
        for (const InstanceRun& run : casterRuns) {
            DrawMesh(*run.mesh, run.offset, run.count);
            stats.shadowInstances += run.count;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // -- camera passes ---------------------------------------------------------------------

    // Selects the material's variant of the lit program and sets what the material holds; false
    // when that variant cannot be built (the draw is skipped).
    bool SetMaterial(const Material& m, bool receiveShadows, bool perVertex) {
        const int variant = LitVariant::For(m.shader, shadowsOn && receiveShadows, perVertex);
        if ((variant & LitVariant::kPerVertex) && (variant & LitVariant::kShadows)) WaitForShadowMap();
        ShaderProgram* program = UseLit(variant);
        if (!program) return false;
        ShaderProgram& lit = *program;
        lit.Set("uColor", m.color());
        GLuint tex = m.mainTexture ? EnsureTexture(m.mainTexture.get()) : 0;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        lit.Set("uHasTex", tex ? 1 : 0);
        Color e = m.GetColor("_EmissionColor");
        lit.SetRgb("uEmission", Color(e.r * e.a, e.g * e.a, e.b * e.a));
        int shoreCount = 0;
        if (const auto* shore = m.GetVectorArray("_Shore")) {
            float buf[32] = {};
            shoreCount = int(std::min<size_t>(shore->size(), 8));
            for (int i = 0; i < shoreCount; ++i) {
                buf[i * 4] = (*shore)[i].r;
                buf[i * 4 + 1] = (*shore)[i].g;
                buf[i * 4 + 2] = (*shore)[i].b;
                buf[i * 4 + 3] = (*shore)[i].a;
            }
            lit.SetVec4Array("uShore", buf, shoreCount);
        }
        lit.Set("uShoreCount", shoreCount);
        if (m.BlendEnabled()) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(BlendFactor(m.GetInt("_SrcBlend")), BlendFactor(m.GetInt("_DstBlend")), GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        glDepthMask(m.ZWrite() ? GL_TRUE : GL_FALSE);
        return true;
    }

    void WaitForShadowMap() {
        if (!shadowMapDrawn) return;
        glClientWaitSync(shadowMapDrawn, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        ForgetShadowMapFence();
    }
    void ForgetShadowMapFence() {
        if (shadowMapDrawn) glDeleteSync(shadowMapDrawn);
        shadowMapDrawn = nullptr;
    }

    bool BuildLit(int variant, std::string* error) {
        const LitVariant::Sources src = LitVariant::SourcesOf(variant, "#version 330 core");
        return lit[variant].Build("lit", src.vertex.c_str(), src.fragment.c_str(), error);
    }

    // The variant in use, its per-camera uniforms set for this camera pass.
    ShaderProgram* UseLit(int variant) {
        ShaderProgram& p = lit[variant];
        if (!p.valid()) {
            if (litFailed[variant]) return nullptr;
            std::string error;
            if (!BuildLit(variant, &error)) {
                litFailed[variant] = true;
                Log::Error("A variant of the lit program does not build: " + error);
                return nullptr;
            }
        }
        if (litInUse != variant) {
            p.Use();
            litInUse = variant;
        }
        if (litCameraPass[variant] != cameraPass) {
            SetCameraUniforms(p);
            litCameraPass[variant] = cameraPass;
        }
        return &p;
    }

    Vector3 ToLight() const {
        return light ? -(light->transform()->rotation() * Vector3::forward()) : Vector3(0, 1, 0);
    }
    Color LightColor() const { return light ? light->color * light->intensity : Color::Black(); }

    // The sky gradient and the sun's disc: behind the opaque world, only where the depth buffer
    // still holds the far plane; otherwise over the whole target.
    void SkyPass(bool behindWorld) {
        if (behindWorld) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        sky.Use();
        litInUse = -1;
        sky.Set("uInvViewProj", viewProj.inverse());
        sky.Set("uCamPos", camPos);
        sky.SetRgb("uTop", RenderSettings::skyTopColor);
        sky.SetRgb("uHorizon", RenderSettings::skyHorizonColor);
        sky.Set("uToLight", ToLight());
        sky.SetRgb("uLightColor", LightColor());
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        glEnable(GL_CULL_FACE);
    }

    void DrawBatch(const SpriteBatch& b, const Matrix4x4& vp, bool depthTest) {
        if (b.empty()) return;
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        glBufferData(GL_ARRAY_BUFFER, b.vertices.size() * sizeof(SpriteVertex), b.vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, b.indices.size() * 4, b.indices.data(), GL_STREAM_DRAW);
        sprite.Use();
        sprite.Set("uViewProj", vp);
        sprite.Set("uTex", 0);
        sprite.Set("uFont", 1);
        if (depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        for (const auto& d : b.draws) {
            if (!d.indexCount) continue;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, EnsureTexture(d.sprite ? d.sprite : WhiteTexture()));
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, EnsureTexture(d.font ? d.font : WhiteTexture()));
            if (d.additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glBindVertexArray(spriteVao);
            glDrawElements(GL_TRIANGLES, GLsizei(d.indexCount), GL_UNSIGNED_INT, (void*)(size_t(d.firstIndex) * 4));
            ++stats.drawCalls;
            stats.triangles += int(d.indexCount / 3);
        }
        glActiveTexture(GL_TEXTURE0);
    }

    // One camera's picture: what it sees gathered, the sun's shadow map fitted to that, the
    // cleared target, the world's opaque meshes, its transparent ones back to front, then the
    // flat things drawn over them.
    void RenderCamera(Camera& cam, GLuint fbo, int w, int h) {
        camPos = cam.transform()->position();
        viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
        GatherMeshes(cam, h);
        ShadowPass(cam);
        ClearTarget(cam, fbo, w, h);
        UploadMeshQueues();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, w, h);
        BeginLitPass();
        OpaquePass();
        if (skyPending) SkyPass(true);
        TransparentPass();
        ForgetShadowMapFence();
        WorldOverlayPass(cam);
    }

    void ClearTarget(const Camera& cam, GLuint fbo, int w, int h) {
        skyPending = false;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, w, h);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        switch (cam.clearFlags) {
            case Camera::ClearFlags::Skybox:
                // The sky comes after the opaque pass, where the world leaves it room; first, as
                // a background, when an opaque surface would not mark its pixels as taken.
                glClear(GL_DEPTH_BUFFER_BIT);
                if (opaqueWritesDepth) {
                    skyPending = true;
                } else {
                    SkyPass(false);
                }
                break;
            case Camera::ClearFlags::SolidColor: {
                Color c = cam.backgroundColor;
                glClearColor(c.r, c.g, c.b, c.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            case Camera::ClearFlags::Depth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case Camera::ClearFlags::Nothing:
                break;
        }
    }

    // What this camera sees on a target `height` pixels high: opaque parts grouped by shader,
    // material and mesh (one instanced draw each), transparent ones one by one, farthest first.
    // Each part is drawn as the coarsest copy of its mesh that the picture cannot tell apart, and
    // lit per vertex when it is small on screen (LitVariant::PerVertex).
    void GatherMeshes(const Camera& cam, int height) {
        Frustum frustum(viewProj);
        const float focal = cam.projectionMatrix().m[5];
        pixelsPerUnit = focal * float(height) * 0.5f;
        perspective = !cam.orthographic;
        opaque.clear();
        transparent.clear();
        receiversY0 = 0;
        receiversY1 = -1;
        opaqueWritesDepth = true;
        for (MeshRenderer* r : RenderWorld::Get().renderers) {
            if (!Visible(r, cam.cullingMask)) continue;
            parts.clear();
            r->AppendParts(parts);
            for (const RenderPart& part : parts) {
                const Transform* t = part.transform;
                Bounds b = MeshRenderer::TransformBounds(part.mesh->bounds(), t);
                if (!frustum.SphereVisible(b.center, b.extents.magnitude())) continue;
                if (r->receiveShadows) {
                    bool first = receiversY0 > receiversY1;
                    receiversY0 = first ? b.min().y : std::min(receiversY0, b.min().y);
                    receiversY1 = first ? b.max().y : std::max(receiversY1, b.max().y);
                }
                const Vector3 scale = t->lossyScale();
                Matrix4x4 model = Matrix4x4::TRS(t->position(), t->rotation(), scale);
                const float nearest = NearestDepth(b);
                const Mesh* mesh = DrawnCopy(*part.mesh, nearest, LargestAxis(scale));
                const bool perVertex = LitVariant::PerVertex(
                    LitVariant::RadiusPixels(b.extents.magnitude(), nearest, pixelsPerUnit), perspective);
                for (const auto& m : r->sharedMaterials()) {
                    if (!m) continue;
                    if (m->IsTransparent())
                        transparent.push_back({mesh, m.get(), r->receiveShadows, perVertex, model,
                                               Vector3::Distance(b.center, camPos), 0});
                    else
                        opaque[{mesh, m.get(), r->receiveShadows, perVertex}].push_back(model);
                    if (!m->IsTransparent() && !m->ZWrite()) opaqueWritesDepth = false;
                }
            }
        }
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    }

    // The mesh's coarser copies when they are made or may be made now.
    const MeshLod* LodOf(const Mesh& mesh) {
        if (!mesh.lodReady()) {
            if (lodBudget <= 0) return nullptr;
            --lodBudget;
        }
        return &mesh.lod();
    }

    // The clip w of what lies nearest the camera in world box `b`: it sets the size of a pixel
    // there (1 in an orthographic view, whose pixels are the same size everywhere).
    float NearestDepth(const Bounds& b) const {
        if (!perspective) return 1;
        const float* m = viewProj.m;
        return m[3] * b.center.x + m[7] * b.center.y + m[11] * b.center.z + m[15] - b.extents.magnitude();
    }

    // The copy of `mesh` to draw for a part whose nearest point lies at clip w `nearest`, scaled by
    // `units` at most.
    const Mesh* DrawnCopy(const Mesh& mesh, float nearest, float units) {
        if (pixelsPerUnit <= 0 || units <= 0) return &mesh;
        const float tolerance = kLodPixels * nearest / pixelsPerUnit / units;
        // Up close no copy can do; the copies are not even made for what is only ever seen so.
        if (!(tolerance > kLodMinShare * mesh.bounds().extents.magnitude())) return &mesh;
        const MeshLod* lod = LodOf(mesh);
        return lod ? &lod->Drawn(mesh, tolerance) : &mesh;
    }

    // Nearest first, so the depth test turns away what lies behind before it is shaded; the
    // picture is the same in any order.
    void SortNearestFirst(std::vector<Matrix4x4>& models) {
        if (models.size() < 2) return;
        sortKeys.clear();
        for (size_t i = 0; i < models.size(); ++i) {
            Vector3 d{models[i].m[12] - camPos.x, models[i].m[13] - camPos.y, models[i].m[14] - camPos.z};
            sortKeys.push_back({Vector3::Dot(d, d), i});
        }
        std::stable_sort(sortKeys.begin(), sortKeys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        sorted.clear();
        for (const auto& k : sortKeys) sorted.push_back(models[k.second]);
        models.swap(sorted);
    }

    void UploadMeshQueues() {
        instanceData.clear();
        opaqueRuns.clear();
        for (auto& [key, mats] : opaque) {
            EnsureMesh(*key.mesh);
            SortNearestFirst(mats);
            opaqueRuns.push_back({key.mesh, PushInstances(mats), int(mats.size())});
        }
        for (auto& item : transparent) {
            EnsureMesh(*item.mesh);
            item.instanceOffset = PushInstance(item.model);
        }
        UploadInstances();
    }

    // The lit program's per-camera state: view, sun, ambient, sky, fog and the shadow map.
    void SetCameraUniforms(ShaderProgram& lit) {
        lit.Set("uViewProj", viewProj);
        lit.Set("uShadowMatrix", shadowMatrix);
        lit.Set("uTime", Time::unscaledTime());
        lit.Set("uCamPos", camPos);
        lit.Set("uToLight", ToLight());
        lit.SetRgb("uLightColor", LightColor());
        float amb = RenderSettings::ambientIntensity;
        lit.SetRgb("uAmbSky", RenderSettings::ambientSkyColor * amb);
        lit.SetRgb("uAmbGround", RenderSettings::ambientGroundColor * amb);
        lit.SetRgb("uSkyHorizon", RenderSettings::skyHorizonColor);
        lit.SetRgb("uSkyTop", RenderSettings::skyTopColor);
        lit.SetRgb("uFogColor", RenderSettings::fogColor);
        lit.Set("uFog", Vector3(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                                RenderSettings::fog ? 1.f : 0.f));
        lit.Set("uShadowStrength", light ? light->shadowStrength : 0.f);
        lit.Set("uShadowFilter", shadowFilter);
        lit.Set("uShadowBias", shadowBias);
        lit.Set("uMainTex", 0);
        lit.Set("uShadowMap", 2);
    }

    // GL state of the opaque and transparent passes; programs get this camera's uniforms as
    // they are first used in it.
    void BeginLitPass() {
        ++cameraPass;
        litInUse = -1;
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glActiveTexture(GL_TEXTURE0);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Meshes wind clockwise seen from outside; the view's mirror keeps them clockwise on screen.
        glFrontFace(GL_CW);
    }

    // The software driver runs vertex programs on this thread as each draw is made, and its
    // rasteriser threads start on the draws only when they are handed over (a flush, or the end
    // of the frame). The many small bodies lit per vertex cost this thread the most, so what comes
    // before them (the ground, the sea, the large surfaces) is handed over first, to be shaded
    // while their vertices are worked out. The picture is the same in any order. A GPU gets no
    // such flush: on a tiling one it would end the pass and store and reload the whole target.
    void OpaquePass() {
        size_t i = 0;
        bool handedOver = false;
        for (auto& [key, mats] : opaque) {
            if (key.perVertex && i > 0 && !handedOver && softwareRasteriser) {
                glFlush();
                handedOver = true;
            }
            const InstanceRun& run = opaqueRuns[i++];
            if (SetMaterial(*key.material, key.receive, key.perVertex)) DrawLit(*run.mesh, run.offset, run.count);
        }
    }

    // A draw with the lit variant SetMaterial chose.
    void DrawLit(const Mesh& mesh, size_t instanceOffset, int count) {
        DrawMesh(mesh, instanceOffset, count);
        if (litInUse & LitVariant::kPerVertex) stats.perVertexInstances += count;
    }

    void TransparentPass() {
        for (const DrawItem& item : transparent)
            if (SetMaterial(*item.material, item.receiveShadows, item.perVertex))
                DrawLit(*item.mesh, item.instanceOffset, 1);
        glDepthMask(GL_TRUE);
    }

    // Particles, labels, lines and trails far to near, then world-space UI: one sprite batch.
    void WorldOverlayPass(const Camera& cam) {
        batch.Clear();
        struct Flat {
            float distance;
            const Component* c;
            int kind;
        };
        std::vector<Flat> flats;
        auto& world = RenderWorld::Get();
        for (auto* p : world.particleSystems)
            if (Visible(p, cam.cullingMask) && p->particleCount() > 0)
                flats.push_back({Vector3::Distance(p->transform()->position(), camPos), p, 0});
        for (auto* t : world.textMeshes)
            if (Visible(t, cam.cullingMask))
                flats.push_back({Vector3::Distance(t->transform()->position(), camPos), t, 1});
        for (auto* l : world.lines)
            if (Visible(l, cam.cullingMask))
                flats.push_back({Vector3::Distance(l->transform()->position(), camPos), l, 2});
        for (auto* t : world.trails)
            if (Visible(t, cam.cullingMask))
                flats.push_back({Vector3::Distance(t->transform()->position(), camPos), t, 3});
        std::stable_sort(flats.begin(), flats.end(),
                         [](const Flat& a, const Flat& b) { return a.distance > b.distance; });
        for (auto& f : flats) {
            if (f.kind == 0) static_cast<const ParticleSystem*>(f.c)->AppendGeometry(batch, cam);
            if (f.kind == 1) static_cast<const TextMesh*>(f.c)->AppendGeometry(batch, cam);
            if (f.kind == 2) static_cast<const LineRenderer*>(f.c)->AppendGeometry(batch, cam);
            if (f.kind == 3) static_cast<const TrailRenderer*>(f.c)->AppendGeometry(batch, cam);
        }
        batch.SetAdditive(false);
        for (auto* o : world.overlays) o->DrawWorld(batch, cam);
        DrawBatch(batch, viewProj, true);
    }

    // The screen UI over every camera's picture.
    void ScreenOverlayPass(GLuint fbo, int w, int h) {
        batch.Clear();
        for (auto* o : RenderWorld::Get().overlays) o->DrawScreen(batch, w, h);
        PaintPending();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, w, h);
        DrawBatch(batch, Matrix4x4::Ortho(0, float(w), 0, float(h), -100.f, 100.f), false);
    }

    // The pictures painted on demand that the screen's batch shows, painted now; what their
    // cameras draw counts in no frame's figures.
    void PaintPending() {
        std::vector<std::function<void()>> paints;
        for (const auto& d : batch.draws) {
            if (!d.sprite || !d.sprite->paintBeforeFirstDraw) continue;
            paints.push_back(std::move(d.sprite->paintBeforeFirstDraw));
            d.sprite->paintBeforeFirstDraw = nullptr;
        }
        if (paints.empty()) return;
        // Their cameras draw their flat things with the same batch.
        SpriteBatch shown = std::move(batch);
        batch = SpriteBatch();
        const Stats kept = stats;
        for (auto& paint : paints) paint();
        stats = kept;
        batch = std::move(shown);
    }

    std::vector<Camera*> SortedCameras() {
        std::vector<Camera*> cams;
        for (Camera* c : RenderWorld::Get().cameras)
            if (c->isActiveAndEnabled() && !c->IsDestroying()) cams.push_back(c);
        std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
        return cams;
    }

    void RenderToTexture(Camera& c) {
        EnsureTexture(c.targetTexture.get());
        RenderCamera(c, c.targetTexture->gpu.b, c.targetTexture->width(), c.targetTexture->height());
    }

    void RenderFrame(GLuint fbo, int w, int h) {
        stats = {};
        lodBudget = framesDrawn++ ? kLodsMadePerFrame : 0;
        auto cams = SortedCameras();
        for (Camera* c : cams)
            if (c->targetTexture) RenderToTexture(*c);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, w, h);
        Color bg = RenderSettings::skyHorizonColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (Camera* c : cams)
            if (!c->targetTexture) RenderCamera(*c, fbo, w, h);
        ScreenOverlayPass(fbo, w, h);
        glBindVertexArray(0);
        last = stats;
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init(std::string* error) {
    if (!SDL_GL_GetCurrentContext()) {
        if (error) *error = "no GL context";
        return false;
    }
    RenderWorld::Get();  // made now, not from inside the frame's render hook
    return impl_->Init(error);
}

bool Renderer::ready() const { return impl_->ready; }
void Renderer::SetPresent(std::function<void()> present) { impl_->present = std::move(present); }
const Renderer::Stats& Renderer::lastStats() const { return impl_->last; }

void Renderer::Render() {
    if (!impl_->ready || !impl_->present) return;
    impl_->RenderFrame(0, Screen::width(), Screen::height());
    impl_->present();
    NoteFirstFrame();
}

void Renderer::RenderCameraNow(Camera& camera) {
    if (!impl_->ready) return;
    impl_->stats = {};
    if (camera.targetTexture)
        impl_->RenderToTexture(camera);
    else
        impl_->RenderCamera(camera, 0, Screen::width(), Screen::height());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::DrawOffscreen() {
    if (!impl_->ready) return;
    int w = Screen::width(), h = Screen::height();
    impl_->EnsureCapture(w, h);
    impl_->RenderFrame(impl_->captureFbo, w, h);
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

PixelImage Renderer::CaptureFrame() {
    if (!impl_->ready) return {};
    int w = Screen::width(), h = Screen::height();
    impl_->EnsureCapture(w, h);
    impl_->RenderFrame(impl_->captureFbo, w, h);
    PixelImage img(w, h);
    std::vector<uint8_t> rows(size_t(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->captureFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (int y = 0; y < h; ++y) std::memcpy(img.At(0, h - 1 - y), &rows[size_t(y) * w * 4], size_t(w) * 4);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    NoteFirstFrame();
    return img;
}
