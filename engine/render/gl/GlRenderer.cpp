// The OpenGL backend. Every GL call of the engine lives in this folder.
//
// Space: the engine's world is left-handed (Y up, +Z forward) and Camera::projectionMatrix
// maps its +Z-forward camera space straight into GL's clip space, so no axis is flipped
// anywhere. What changes is the winding: a face whose corners turn anticlockwise seen from
// outside in the engine's space turns clockwise on GL's screen, so front faces are GL_CW.
// This file is the one place that knows it.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDraw.h"
#include "engine/render/gl/Shaders.h"

namespace engine {
namespace {

// ------------------------------------------------------------------ GL helpers

GLuint Compile(GLenum kind, const char* body, const char* defines, bool es, std::string& error) {
    // The header has to come first because GLSL accepts #version only ahead of everything but
    // blanks and comments, so `defines` goes second. ES fragment shaders have no default float
    // precision, hence the precision lines there.
    const char* header = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    const char* parts[3] = {header, defines, body};
    GLuint s = glCreateShader(kind);
    // With a null length array, GL reads each of the three strings up to its terminating zero and
    // treats them as one source, so `defines` has to end in a newline or be empty.
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

/// `defines`: lines of #define put in front of both stages (the variants of one shader).
GLuint Link(const char* vs, const char* fs, const char* defines, bool es, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, defines, es, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, defines, es, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting here only flags the shaders: they stay alive while attached and go away with the
    // program, so the program's id is the single thing left to own.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shaders do not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void SetVec3(GLint location, Vector3 v) { glUniform3f(location, v.x, v.y, v.z); }
void SetColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

// The programs with their uniforms' locations, looked up once: in a browser every GL call
// crosses into JavaScript.
struct MeshProgram {
    // A location of -1 is what GL gives for a uniform the linker dropped, and glUniform* ignores
    // it silently. A variant that doesn't use one of these can therefore share the same setup
    // code.
    GLuint id = 0;
    GLint viewProj = -1, lightDir = -1, lightColor = -1, ambientSky = -1, ambientGround = -1, fogColor = -1, fog = -1,
          cameraPos = -1;
};
struct QuadProgram {
    GLuint id = 0;
    GLint viewProj = -1, axisA = -1, axisB = -1;
};
struct RibbonProgram {
    GLuint id = 0;
    GLint viewProj = -1;
};
struct UiProgram {
    GLuint id = 0;
    GLint screen = -1;
};

/// Points the program's sampler at texture unit 0, for good.
void UseUnitZero(GLuint program) {
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTex"), 0);
}

constexpr const char* kUntextured = "#define TEXTURED 0\n";
constexpr const char* kTextured = "#define TEXTURED 1\n";
constexpr const char* kTextureQuads = "#define SOFT_DOT 0\n";
constexpr const char* kSoftDots = "#define SOFT_DOT 1\n";

/// Grows a streaming buffer to hold `bytes` and fills it (orphaning the old storage).
void Stream(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    // At least doubling keeps regrowth rare: from 1024, a need of 1500 bytes gives 2048, while
    // 5000 gives 5000.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    // Fresh storage on each call lets the driver keep the old block for draws still in flight,
    // instead of making the CPU wait for them.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// A point x lies on the inner side when Dot(n, x) + d is positive. With n of unit length that sum
// is the distance to the plane, which Visible relies on.
struct Plane {
    Vector3 n;
    float d;
};

// ------------------------------------------------------------------ per-frame data

struct MeshInstance {
    float model[16];
    float color[4];
    float emissive[4];
    float params[4];
};

// posSize holds the world position of the centre in xyz and the full edge length in w, since the
// corners of the unit quad run from -0.5 to 0.5. An instance takes 32 bytes.
struct QuadInstance {
    float posSize[4];
    float color[4];
};

struct RibbonVertex {
    Vector3 pos;
    // -1 on one edge of the ribbon and 1 on the other, so the value interpolates through 0 along
    // the middle.
    float across;
    float color[4];
};

struct DrawItem {
    // The mesh id fills the upper 32 bits and the texture id the lower, with 0 for no texture:
    // mesh 5 with texture 7 gives 0x0000000500000007. Sorting by it puts equal pairs side by side.
    uint64_t key;  // mesh id, texture id
    const MeshRenderer* renderer;
};

// A vao of 0 means the mesh has not been uploaded yet.
struct GpuMesh {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
};

struct GpuTexture {
    GLuint name = 0;
    // The version of the pixels last uploaded; TextureFor uploads again when the texture's own
    // version differs.
    uint32_t version = 0;
};

// Draws the whole scene from the engine's global lists of renderers, shadows, particle systems and
// trails. Both OnRender and Capture go through Draw, which sets the camera state and then runs the
// passes in a fixed order. The constructor makes no GL call, so Init must have succeeded before
// anything is drawn. Init, drawing and destruction all need the GL context current.
class GlRenderer final : public Renderer {
public:
    GlRenderer(Platform& platform, bool es) : _platform(platform), _es(es) {}
    ~GlRenderer() override { Release(); }

    // Stops at the first program that fails and returns false with `error` set. Whatever was
    // created by then is freed by Release when the object is destroyed; names never filled in are
    // still 0, which the delete calls ignore.
    bool Init(std::string& error) {
        // Index 0 of each pair draws without a texture, 1 with one.
        const char* meshKinds[2] = {kUntextured, kTextured};
        const char* quadKinds[2] = {kSoftDots, kTextureQuads};
        for (int i = 0; i < 2; ++i) {
            MeshProgram& m = _meshPrograms[i];
            if (!(m.id = Link(gl::kMeshVertex, gl::kMeshFragment, meshKinds[i], _es, error))) return false;
            m.viewProj = glGetUniformLocation(m.id, "uViewProj");
            m.lightDir = glGetUniformLocation(m.id, "uLightDir");
            m.lightColor = glGetUniformLocation(m.id, "uLightColor");
            m.ambientSky = glGetUniformLocation(m.id, "uAmbientSky");
            m.ambientGround = glGetUniformLocation(m.id, "uAmbientGround");
            m.fogColor = glGetUniformLocation(m.id, "uFogColor");
            m.fog = glGetUniformLocation(m.id, "uFog");
            m.cameraPos = glGetUniformLocation(m.id, "uCameraPos");
            UseUnitZero(m.id);
            QuadProgram& q = _quadPrograms[i];
            if (!(q.id = Link(gl::kQuadVertex, gl::kQuadFragment, quadKinds[i], _es, error))) return false;
            q.viewProj = glGetUniformLocation(q.id, "uViewProj");
            q.axisA = glGetUniformLocation(q.id, "uAxisA");
            q.axisB = glGetUniformLocation(q.id, "uAxisB");
            UseUnitZero(q.id);
            UiProgram& u = _uiPrograms[i];
            if (!(u.id = Link(gl::kUiVertex, gl::kUiFragment, meshKinds[i], _es, error))) return false;
            u.screen = glGetUniformLocation(u.id, "uScreen");
            UseUnitZero(u.id);
        }
        if (!(_ribbonProgram.id = Link(gl::kRibbonVertex, gl::kRibbonFragment, "", _es, error))) return false;
        _ribbonProgram.viewProj = glGetUniformLocation(_ribbonProgram.id, "uViewProj");
        glUseProgram(0);

        glGenBuffers(1, &_instanceBuffer);
        glGenBuffers(1, &_quadInstanceBuffer);
        glGenBuffers(1, &_ribbonBuffer);
        glGenBuffers(1, &_uiBuffer);

        // The unit quad particles and shadows are made of.
        const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
        glGenVertexArrays(1, &_quadVao);
        glBindVertexArray(_quadVao);
        glGenBuffers(1, &_quadCorners);
        glBindBuffer(GL_ARRAY_BUFFER, _quadCorners);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
        // glVertexAttribPointer records the buffer bound at that moment. Attribute 0 therefore
        // keeps reading the corners, while attributes 1 and 2 read the instance buffer bound here.
        glBindBuffer(GL_ARRAY_BUFFER, _quadInstanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, 1024, nullptr, GL_STREAM_DRAW);
        _quadInstanceCapacity = 1024;
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(QuadInstance), nullptr);
        // A divisor of 1 advances the attribute once per quad rather than once per corner, so all
        // six corners share one position, size and colour.
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadInstance),
                              reinterpret_cast<void*>(offsetof(QuadInstance, color)));
        glVertexAttribDivisor(2, 1);

        glGenVertexArrays(1, &_ribbonVao);
        glBindVertexArray(_ribbonVao);
        glBindBuffer(GL_ARRAY_BUFFER, _ribbonBuffer);
        glBufferData(GL_ARRAY_BUFFER, 1024, nullptr, GL_STREAM_DRAW);
        _ribbonCapacity = 1024;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                              reinterpret_cast<void*>(offsetof(RibbonVertex, across)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                              reinterpret_cast<void*>(offsetof(RibbonVertex, color)));

        glGenVertexArrays(1, &_uiVao);
        glBindVertexArray(_uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, _uiBuffer);
        glBufferData(GL_ARRAY_BUFFER, 1024, nullptr, GL_STREAM_DRAW);
        _uiCapacity = 1024;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        // The colour is four bytes per vertex, and GL_TRUE scales them to 0..1, so 255 arrives in
        // the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));
        glBindVertexArray(0);
        return true;
    }

    // Keeps the camera's idea of the screen in step with the window from the start of the frame.
    // Draw measures again, so a size change in between still gives a matching viewport. The
    // minimum of 1 avoids a zero height or width in an aspect ratio.
    void OnFrameStart() override {
        Vector2 size = _platform.drawableSize();
        Camera::SetScreenSize(std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y)));
    }

    void OnRender() override { Draw(); }

    // Renders a fresh frame and reads it from the back buffer, so it does not depend on what an
    // earlier frame left there. `out` is written only after the read has succeeded; on failure it
    // is untouched and `error` is set.
    bool Capture(Image& out, std::string& error) override {
        Draw();
        glFinish();
        int w = _width, h = _height;
        if (w <= 0 || h <= 0) {
            error = "the window has no size";
            return false;
        }
        std::vector<uint8_t> raw(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        if (GLenum e = glGetError(); e != GL_NO_ERROR) {
            error = "cannot read the back buffer (GL error " + std::to_string(e) + ")";
            return false;
        }
        out.width = w;
        out.height = h;
        out.rgba.resize(raw.size());
        const size_t row = static_cast<size_t>(w) * 4;
        // Copies the rows in reverse so that row 0 of the image is the top one: with h = 3, output
        // rows 0, 1, 2 come from raw rows 2, 1, 0.
        for (int y = 0; y < h; ++y)  // GL's rows start at the bottom
            std::memcpy(out.rgba.data() + static_cast<size_t>(y) * row, raw.data() + static_cast<size_t>(h - 1 - y) * row, row);
        // Blending also changes the alpha stored in the back buffer: a shadow of opacity 0.5 over
        // alpha 1 leaves 0.5 * 0.5 + 1 * 0.5 = 0.75. The picture should be opaque, so every fourth
        // byte is set to 255.
        for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
        return true;
    }

    const RenderStats& stats() const override { return _stats; }

private:
    // -------------------------------------------------------------- resources

    GpuMesh& MeshFor(const Mesh& mesh) {
        GpuMesh& g = _meshes[mesh.id()];
        if (g.vao) return g;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                     mesh.vertices().data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, shade)));
        // The seven per-instance attributes are only enabled here. Their pointers depend on where
        // a batch starts in the instance buffer, so DrawMeshes has to set them before each draw
        // with this vertex array.
        for (GLuint a = 4; a <= 10; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        g.count = static_cast<GLsizei>(mesh.vertices().size());
        glBindVertexArray(0);
        return g;
    }

    // Returns the GL name for a texture, uploading it when it is new or its version has changed.
    // An upload leaves the texture bound on the active unit while a cache hit binds nothing, so
    // callers bind the result themselves and must have selected unit 0 beforehand.
    GLuint TextureFor(const Texture* texture) {
        if (!texture) texture = Texture::White();
        GpuTexture& g = _textures[texture->id()];
        // Both tests are needed: a new map entry has version 0, which could equal the texture's
        // version although nothing was uploaded.
        if (g.name && g.version == texture->version()) return g.name;
        if (!g.name) glGenTextures(1, &g.name);
        glBindTexture(GL_TEXTURE_2D, g.name);
        GLint filter = texture->filter == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
        // Only level 0 is ever uploaded. GL's default minifying filter expects mipmaps, and
        // without this setting the texture would count as incomplete and not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->image().rgba.data());
        g.version = texture->version();
        return g.name;
    }

    // Deletes the GL copies of textures whose ids were reported as released since the last call.
    // An id that was never drawn has no entry here and is skipped.
    void FreeReleasedTextures() {
        _released.clear();
        Texture::TakeReleased(_released);
        for (uint32_t id : _released) {
            auto it = _textures.find(id);
            if (it == _textures.end()) continue;
            glDeleteTextures(1, &it->second.name);
            _textures.erase(it);
        }
    }

    // The entries in the maps own their GL names, so these are deleted before the maps are
    // cleared. This also works after an Init that stopped halfway.
    void Release() {
        for (auto& [id, m] : _meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
        }
        for (auto& [id, t] : _textures) glDeleteTextures(1, &t.name);
        _meshes.clear();
        _textures.clear();
        GLuint buffers[] = {_instanceBuffer, _quadInstanceBuffer, _ribbonBuffer, _uiBuffer, _quadCorners};
        glDeleteBuffers(5, buffers);
        GLuint vaos[] = {_quadVao, _ribbonVao, _uiVao};
        glDeleteVertexArrays(3, vaos);
        for (int i = 0; i < 2; ++i)
            for (GLuint p : {_meshPrograms[i].id, _quadPrograms[i].id, _uiPrograms[i].id})
                if (p) glDeleteProgram(p);
        if (_ribbonProgram.id) glDeleteProgram(_ribbonProgram.id);
    }

    // -------------------------------------------------------------- the frame

    void Draw() {
        _stats = {};
        FreeReleasedTextures();
        Vector2 size = _platform.drawableSize();
        _width = std::max(1, static_cast<int>(size.x));
        _height = std::max(1, static_cast<int>(size.y));
        Camera::SetScreenSize(_width, _height);

        Light* light = Light::Main();
        Color sky = light ? light->skyColor : Color{0.53f, 0.72f, 0.86f, 1};
        glViewport(0, 0, _width, _height);
        glDisable(GL_SCISSOR_TEST);
        // glClear obeys the depth mask and the scissor box. The blended passes and the UI leave
        // depth writes off, so without this line the depth of the last frame would survive the
        // clear.
        glDepthMask(GL_TRUE);
        glClearColor(sky.r, sky.g, sky.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        // Without a main camera the frame is only the sky colour and the UI. The fields set here
        // are what the passes below read, so they must be filled before the first of them runs.
        if (Camera* cam = Camera::main()) {
            // The right-hand matrix applies first: world to camera, then camera to clip space.
            _viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
            _cameraPos = cam->transform()->position();
            _cameraRight = cam->transform()->right();
            _cameraUp = cam->transform()->up();
            ExtractPlanes();
            DrawMeshes(light);
            DrawShadows();
            DrawParticles();
            DrawTrails();
        }
        DrawUi();
        glBindVertexArray(0);
    }

    // Derives the six planes of the view volume from the combined matrix. A point is inside when
    // -w <= x, y, z <= w in clip space; since each clip coordinate is a matrix row times the
    // point, w + x >= 0 becomes the plane row 3 + row 0, and so on for the other five. The normals
    // point inwards and are in world space.
    void ExtractPlanes() {
        const Matrix4x4& m = _viewProj;
        auto row = [&](int r) { return Vector4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
        Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) {
            // Dividing all four numbers by the normal's length keeps the same plane but makes
            // Visible's sum a true distance that can be compared with a radius.
            float len = p[i].xyz().magnitude();
            _planes[i] = {p[i].xyz() / len, p[i].w / len};
        }
    }

    // Rejects a sphere only when it lies wholly behind one plane: a centre 3 units outside is
    // dropped with radius 2 and kept with radius 4. A sphere near an edge of the volume can pass
    // while being out of view, which costs a draw but never hides anything visible.
    bool Visible(Vector3 center, float radius) const {
        for (const Plane& p : _planes)
            if (Vector3::Dot(p.n, center) + p.d < -radius) return false;
        return true;
    }

    // Draws all opaque meshes in three steps: cull and collect, sort by key, then stream every
    // instance at once and issue one draw per run of equal keys. `light` may be null, in which
    // case fixed defaults are used.
    void DrawMeshes(Light* light) {
        // Gather what the camera sees, then group by mesh and texture: one instanced draw each.
        _items.clear();
        for (MeshRenderer* r : MeshRenderer::All()) {
            const Mesh& mesh = r->sharedMesh();
            if (mesh.vertices().empty()) continue;
            if (!r->alwaysVisible) {
                const Matrix4x4& m = r->transform()->localToWorldMatrix();
                Vector3 c = m.MultiplyPoint3x4(mesh.bounds().center);
                // The length of each of the first three columns is the scale along that axis. The
                // bounding sphere grows by the largest one, so uneven scaling stays covered:
                // radius 0.5 with scales 1, 2, 3 is tested as 1.5.
                float sx = Vector3{m.at(0, 0), m.at(1, 0), m.at(2, 0)}.magnitude();
                float sy = Vector3{m.at(0, 1), m.at(1, 1), m.at(2, 1)}.magnitude();
                float sz = Vector3{m.at(0, 2), m.at(1, 2), m.at(2, 2)}.magnitude();
                if (!Visible(c, mesh.bounds().radius() * std::max({sx, sy, sz}))) {
                    ++_stats.meshesCulled;
                    continue;
                }
            }
            const Texture* tex = r->material.textureObject();
            uint64_t key = (static_cast<uint64_t>(mesh.id()) << 32) | (tex ? tex->id() : 0u);
            _items.push_back({key, r});
        }
        if (_items.empty()) return;
        std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });

        _instances.resize(_items.size());
        // The instances are written in sorted order, so the items of one batch occupy one unbroken
        // range of the buffer and the same index works for both vectors.
        for (size_t i = 0; i < _items.size(); ++i) {
            const MeshRenderer* r = _items[i].renderer;
            MeshInstance& inst = _instances[i];
            std::memcpy(inst.model, r->transform()->localToWorldMatrix().m, sizeof inst.model);
            const Material& mat = r->material;
            inst.color[0] = mat.color.r;
            inst.color[1] = mat.color.g;
            inst.color[2] = mat.color.b;
            inst.color[3] = mat.color.a;
            inst.emissive[0] = mat.emissive.r;
            inst.emissive[1] = mat.emissive.g;
            inst.emissive[2] = mat.emissive.b;
            inst.emissive[3] = 0;
            inst.params[0] = mat.variation;
            inst.params[1] = mat.unlit ? 1.0f : 0.0f;
            inst.params[2] = inst.params[3] = 0;
        }
        Stream(GL_ARRAY_BUFFER, _instanceBuffer, _instanceCapacity, _instances.data(),
               _instances.size() * sizeof(MeshInstance));

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);

        Vector3 dir = light ? light->transform()->forward() : Vector3{0.3f, -1, 0.5f}.normalized();
        Color lc = light ? light->color * light->intensity : Color::white();
        // Uniforms belong to a program and survive switching away from it, so each variant needs
        // the frame's values just once, the first time it is used.
        bool ready[2] = {false, false};
        // GL never hands out 0 as a program or texture name, so the first comparison always
        // differs and binds, whatever an earlier pass left bound.
        GLuint current = 0, bound = 0;
        glActiveTexture(GL_TEXTURE0);

        for (size_t begin = 0; begin < _items.size();) {
            size_t end = begin;
            while (end < _items.size() && _items[end].key == _items[begin].key) ++end;
            // The first item can stand for the whole batch: an equal key means the same mesh and
            // the same texture. Everything else that may differ between the renderers travels in
            // the instance data.
            const MeshRenderer* first = _items[begin].renderer;
            GpuMesh& gm = MeshFor(first->sharedMesh());
            const Texture* texture = first->material.textureObject();
            const int kind = texture ? 1 : 0;
            const MeshProgram& p = _meshPrograms[kind];
            if (p.id != current) {
                glUseProgram(p.id);
                current = p.id;
            }
            if (!ready[kind]) {
                ready[kind] = true;
                glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, _viewProj.m);
                SetVec3(p.lightDir, dir);
                SetColor3(p.lightColor, lc);
                SetColor3(p.ambientSky, light ? light->ambientSky : Color{0.5f, 0.55f, 0.65f});
                SetColor3(p.ambientGround, light ? light->ambientGround : Color{0.3f, 0.3f, 0.3f});
                SetColor3(p.fogColor, light ? light->skyColor : Color::white());
                glUniform2f(p.fog, light ? light->fogStart : 0, light ? light->fogEnd : 0);
                SetVec3(p.cameraPos, _cameraPos);
            }
            if (texture) {
                const GLuint name = TextureFor(texture);
                if (name != bound) {
                    glBindTexture(GL_TEXTURE_2D, name);
                    bound = name;
                }
            }
            glBindVertexArray(gm.vao);
            // The pointers below take their buffer from this binding, and MeshFor may just have
            // bound the mesh's own buffer. Without it they would read vertices as instances.
            glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
            const GLsizei stride = sizeof(MeshInstance);
            // Neither GL 3.3 nor ES 3.0 can start a draw at a given instance, so the pointers are
            // moved to the batch instead. For begin = 3 the base is 3 * 112 = 336, and the colours
            // start at 336 + 64 = 400.
            const size_t base = begin * sizeof(MeshInstance);
            for (GLuint c = 0; c < 4; ++c)
                glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + c * 16));
            glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
            glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, emissive)));
            glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, params)));
            glDrawArraysInstanced(GL_TRIANGLES, 0, gm.count, static_cast<GLsizei>(end - begin));
            ++_stats.drawCalls;
            _stats.meshesDrawn += static_cast<int>(end - begin);
            begin = end;
        }
        // The flat quads and ribbons that follow can face either way and must not be culled.
        glDisable(GL_CULL_FACE);
    }

    // Prepares the quad program and vertex array; DrawQuadRange depends on both still being bound.
    // The axes are the world directions the quad spans: the camera's right and up turn it to the
    // viewer, world X and Z lay it on the ground.
    void BeginQuads(Vector3 axisA, Vector3 axisB, bool softDot) {
        const QuadProgram& p = _quadPrograms[softDot ? 0 : 1];
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, _viewProj.m);
        SetVec3(p.axisA, axisA);
        SetVec3(p.axisB, axisB);
        glBindVertexArray(_quadVao);
    }

    // Draws `count` quads starting at instance `first` by moving the two per-instance pointers of
    // the bound quad array. For first = 10 the positions start at byte 320 and the colours at 336.
    void DrawQuadRange(size_t first, size_t count) {
        glBindBuffer(GL_ARRAY_BUFFER, _quadInstanceBuffer);
        const size_t base = first * sizeof(QuadInstance);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(QuadInstance), reinterpret_cast<void*>(base));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadInstance),
                              reinterpret_cast<void*>(base + offsetof(QuadInstance, color)));
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
        ++_stats.drawCalls;
    }

    // Lays a black, see-through disc on the ground under each shadow caster. Only x and z of the
    // caster count: the disc stays at ground height however high the object is.
    void DrawShadows() {
        _quads.clear();
        for (BlobShadow* s : BlobShadow::All()) {
            Vector3 p = s->transform()->position();
            float d = s->radius * 2.0f;
            if (!Visible({p.x, 0, p.z}, s->radius)) continue;
            _quads.push_back({{p.x, 0.06f, p.z, d}, {0, 0, 0, s->opacity}});  // above ground decals
        }
        if (_quads.empty()) return;
        Stream(GL_ARRAY_BUFFER, _quadInstanceBuffer, _quadInstanceCapacity, _quads.data(), _quads.size() * sizeof(QuadInstance));
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // A negative offset pulls the quads slightly towards the viewer in depth, so they win
        // against a ground surface at nearly the same depth instead of flickering through it.
        glPolygonOffset(-1, -1);
        BeginQuads({1, 0, 0}, {0, 0, 1}, true);
        DrawQuadRange(0, _quads.size());
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void DrawParticles() {
        // One run of instances per system; systems sharing blend and texture go together.
        _quads.clear();
        _particleRuns.clear();
        for (ParticleSystem* ps : ParticleSystem::All()) {
            int n = ps->particleCount();
            if (n == 0) continue;
            const Texture* tex = ps->drawMaterial().textureObject();
            size_t first = _quads.size();
            for (int i = 0; i < n; ++i) {
                Vector3 p = ps->WorldPosition(i);
                const Color& c = ps->colors()[i];
                _quads.push_back({{p.x, p.y, p.z, ps->sizes()[i]}, {c.r, c.g, c.b, c.a}});
            }
            // Remembers which slice of _quads belongs to this system. The slices are laid end to
            // end in the order of the systems, so `first` alone tells the original order, which
            // the sort below uses.
            _particleRuns.push_back({tex, ps->blend, first, static_cast<size_t>(n)});
            _stats.particles += n;
        }
        if (_quads.empty()) return;
        // Ties go by buffer offset, which keeps the systems' own order as a stable sort
        // would, without the scratch buffer std::stable_sort takes from the heap every frame.
        std::sort(_particleRuns.begin(), _particleRuns.end(), [](const ParticleRun& a, const ParticleRun& b) {
            if (a.blend != b.blend) return a.blend < b.blend;  // alpha first, glow over it
            if (a.texture != b.texture) return a.texture < b.texture;
            return a.first < b.first;
        });
        Stream(GL_ARRAY_BUFFER, _quadInstanceBuffer, _quadInstanceCapacity, _quads.data(), _quads.size() * sizeof(QuadInstance));
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        for (size_t i = 0; i < _particleRuns.size();) {
            const ParticleRun& run = _particleRuns[i];
            if (run.blend == ParticleBlend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            BeginQuads(_cameraRight, _cameraUp, run.texture == nullptr);
            if (run.texture) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, TextureFor(run.texture));
            }
            // Runs are contiguous in the instance buffer only one system at a time.
            size_t j = i;
            while (j < _particleRuns.size() && _particleRuns[j].blend == run.blend && _particleRuns[j].texture == run.texture) {
                size_t k = j + 1;
                size_t first = _particleRuns[j].first, count = _particleRuns[j].count;
                while (k < _particleRuns.size() && _particleRuns[k].blend == run.blend &&
                       _particleRuns[k].texture == run.texture && _particleRuns[k].first == first + count) {
                    count += _particleRuns[k].count;
                    ++k;
                }
                DrawQuadRange(first, count);
                j = k;
            }
            i = j;
        }
    }

    // Turns each trail into a strip of quads that faces the camera, built on the CPU. Since they
    // are separate triangles, all trails fit into one buffer and one draw without being joined to
    // each other.
    void DrawTrails() {
        _ribbon.clear();
        for (TrailRenderer* t : TrailRenderer::All()) {
            // The ribbon's points, newest first: the object itself while emitting, then the laid ones.
            _trailPoints.clear();
            if (t->emitting && t->pointCount() > 0) _trailPoints.push_back({t->transform()->position(), 0.0f});
            for (int i = 0; i < t->pointCount(); ++i) _trailPoints.push_back({t->PointPosition(i), t->PointAge(i)});
            const int n = static_cast<int>(_trailPoints.size());
            // One point has no direction. The check also guarantees that every index has a
            // neighbour, which `corner` needs when it looks at i + 1 or i - 1.
            if (n < 2) continue;
            ++_stats.trails;
            auto corner = [&](int i, float side, Vector3& outPos, Color& outColor) {
                Vector3 p = _trailPoints[static_cast<size_t>(i)].position;
                // Both branches point from the older point to the newer one, so the last point,
                // which has no older neighbour, keeps its sides the same way round and the ribbon
                // does not twist at the end.
                Vector3 along = i + 1 < n ? p - _trailPoints[static_cast<size_t>(i + 1)].position
                                          : _trailPoints[static_cast<size_t>(i - 1)].position - p;
                // Perpendicular to both the trail and the line to the camera, so the ribbon shows
                // its full width from wherever it is seen.
                Vector3 across = Vector3::Cross(along, _cameraPos - p).normalized();
                // 0 for a fresh point, 1 at the end of its life. With age 0.5 and time 2 this is
                // 0.25, and a width going from 1 to 0 becomes 0.75, so each edge lies 0.375 from
                // the middle. The lower limit on time prevents a division by zero.
                float life = Mathf::Clamp01(_trailPoints[static_cast<size_t>(i)].age / std::max(t->time, 1e-3f));
                float w = Mathf::Lerp(t->startWidth, t->endWidth, life) * 0.5f;
                outPos = p + across * (w * side);
                outColor = Color::Lerp(t->startColor, t->endColor, life);
            };
            for (int i = 0; i + 1 < n; ++i) {
                Vector3 a0, a1, b0, b1;
                Color ca, cb;
                corner(i, -1, a0, ca);
                corner(i, 1, a1, ca);
                corner(i + 1, -1, b0, cb);
                corner(i + 1, 1, b1, cb);
                auto v = [&](Vector3 p, float s, Color c) { _ribbon.push_back({p, s, {c.r, c.g, c.b, c.a}}); };
                // Two triangles per segment, a0 a1 b1 and a0 b1 b0. A trail of n points adds 6 *
                // (n - 1) vertices.
                v(a0, -1, ca);
                v(a1, 1, ca);
                v(b1, 1, cb);
                v(a0, -1, ca);
                v(b1, 1, cb);
                v(b0, -1, cb);
            }
        }
        if (_ribbon.empty()) return;
        Stream(GL_ARRAY_BUFFER, _ribbonBuffer, _ribbonCapacity, _ribbon.data(), _ribbon.size() * sizeof(RibbonVertex));
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Additive: the ribbon's light is summed onto the picture. The sum does not depend on the
        // order, so the trails need no sorting.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glUseProgram(_ribbonProgram.id);
        glUniformMatrix4fv(_ribbonProgram.viewProj, 1, GL_FALSE, _viewProj.m);
        glBindVertexArray(_ribbonVao);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_ribbon.size()));
        ++_stats.drawCalls;
    }

    // Builds the vertices and batches of the screen's draw list, uploads them once and draws the
    // batches in the order given, since later ones cover earlier ones.
    void DrawUi() {
        const UiDrawList& list = UiDrawList::Screen();
        if (list.empty()) return;
        list.BuildBatches(_uiVertices, _uiBatches);
        if (_uiVertices.empty()) return;
        _stats.uiVertices = static_cast<int>(_uiVertices.size());
        Stream(GL_ARRAY_BUFFER, _uiBuffer, _uiCapacity, _uiVertices.data(), _uiVertices.size() * sizeof(UiVertex));
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha gets its own factors so that drawing over an opaque picture keeps it opaque:
        // source alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(_uiVao);
        bool ready[2] = {false, false};
        GLuint current = 0, bound = 0;
        for (const UiBatch& b : _uiBatches) {
            const int kind = b.texture ? 1 : 0;
            const UiProgram& p = _uiPrograms[kind];
            if (p.id != current) {
                glUseProgram(p.id);
                current = p.id;
            }
            if (!ready[kind]) {
                ready[kind] = true;
                glUniform2f(p.screen, static_cast<float>(_width), static_cast<float>(_height));
            }
            // The scissor state carries over between draws, so each batch switches it on or off.
            // The rectangle goes to GL unflipped and must therefore be in pixels counted from the
            // bottom left of the window.
            if (b.scissored) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(std::floor(b.scissor.x)), static_cast<GLint>(std::floor(b.scissor.y)),
                          static_cast<GLsizei>(std::ceil(b.scissor.width)), static_cast<GLsizei>(std::ceil(b.scissor.height)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            if (b.texture) {
                const GLuint name = TextureFor(b.texture);
                if (name != bound) {
                    glBindTexture(GL_TEXTURE_2D, name);
                    bound = name;
                }
            }
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
            ++_stats.drawCalls;
        }
        glDisable(GL_SCISSOR_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    // A slice of the instance buffer, `count` quads from index `first`. A null texture selects the
    // soft dot variant.
    struct ParticleRun {
        const Texture* texture;
        ParticleBlend blend;
        size_t first, count;
    };

    Platform& _platform;
    bool _es;
    int _width = 1, _height = 1;
    RenderStats _stats;

    MeshProgram _meshPrograms[2];
    QuadProgram _quadPrograms[2];
    UiProgram _uiPrograms[2];
    RibbonProgram _ribbonProgram;
    GLuint _instanceBuffer = 0, _quadInstanceBuffer = 0, _ribbonBuffer = 0, _uiBuffer = 0, _quadCorners = 0;
    GLuint _quadVao = 0, _ribbonVao = 0, _uiVao = 0;
    // The allocated sizes in bytes, kept up to date by Stream. The mesh instance buffer has no
    // storage until its first use, hence 0.
    size_t _instanceCapacity = 0, _quadInstanceCapacity = 0, _ribbonCapacity = 0, _uiCapacity = 0;
    // Both caches are keyed by the engine's ids, not by pointers. Mesh entries stay until Release;
    // texture entries also go when the texture is reported released.
    std::unordered_map<uint32_t, GpuMesh> _meshes;
    std::unordered_map<uint32_t, GpuTexture> _textures;
    std::vector<uint32_t> _released;

    // Written by Draw for the current camera and only valid during that frame's passes.
    Matrix4x4 _viewProj;
    Vector3 _cameraPos, _cameraRight, _cameraUp;
    Plane _planes[6];

    // Reused every frame: steady frames allocate nothing.
    std::vector<DrawItem> _items;
    std::vector<MeshInstance> _instances;
    std::vector<QuadInstance> _quads;
    std::vector<ParticleRun> _particleRuns;
    std::vector<RibbonVertex> _ribbon;
    struct TrailPoint {
        Vector3 position;
        float age;
    };
    std::vector<TrailPoint> _trailPoints;
    std::vector<UiVertex> _uiVertices;
    std::vector<UiBatch> _uiBatches;
};

}  // namespace

// The context must already be current, because the version checks ask GL itself. Returns null with
// `error` set if there is no window, the context is too old, or a shader fails to build.
std::unique_ptr<Renderer> CreateGlRenderer(Platform& platform, std::string& error) {
    if (!platform.hasWindow()) {
        error = "no window to draw in";
        return nullptr;
    }
    bool es = !epoxy_is_desktop_gl();
    int version = epoxy_gl_version();
    // epoxy gives the version as major * 10 + minor, so desktop GL 3.2 arrives as 32, fails the
    // test against 33 and is printed back as "3.2".
    if ((es && version < 30) || (!es && version < 33)) {
        error = "OpenGL 3.3 or OpenGL ES 3.0 is needed (this context has " + std::to_string(version / 10) + "." +
                std::to_string(version % 10) + ")";
        return nullptr;
    }
    auto renderer = std::make_unique<GlRenderer>(platform, es);
    if (!renderer->Init(error)) return nullptr;
    return renderer;
}

}  // namespace engine
