/*
 * Draws meshes, sky gradients and 2D geometry with OpenGL ES 3. Create() builds the programs and
 * shared buffers; after that a frame runs BeginFrame, then 3D passes (BeginPass, Draw, EndPass)
 * and 2D passes (Begin2D, draws, End2D), then EndFrame. Meshes and textures are uploaded on first
 * use and again when their version changes, and their GL objects are freed at the start of a frame
 * once the resource has been released. Impl also remembers blend, depth mask, culling and the
 * bound texture to skip repeated calls, so code that changes these directly must update or reset
 * that cache.
 */
#include "engine/render/GlesRenderBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderResource.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

// The attribute locations must match the pointers set in the mesh Upload(): position 0, normal 1,
// colour 2, uv 3. The world position is passed on for the fog distance.
const char* MESH_VS = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// Light scales the base colour first, then emission is added, then fog covers both, so emissive
// surfaces glow unlit but still fade with distance. Normals are flipped on back faces so that
// two-sided surfaces are lit from either side. uLightDir is the direction the light travels, hence
// the minus sign. Fog is linear: with a range of 10 to 50, a point 30 units away is half fog. The
// 0.0001 floor prevents division by zero when both ends are equal.
const char* MESH_FS = R"(#version 300 es
precision highp float;
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform int uUseTexture;
uniform sampler2D uTexture;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
  if (uUseTexture != 0) base *= texture(uTexture, vUv);
  vec3 rgb = base.rgb;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
    rgb *= uAmbient + uLightColor * diffuse;
  }
  rgb += uEmission;
  if (uFog != 0) {
    float d = distance(vWorldPos, uCameraPos);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  fragColor = vec4(rgb, base.a);
}
)";

// Needs no vertex data: the ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), one
// triangle that covers the whole viewport. vT comes out as 0 along the bottom edge of the view and
// 1 along the top.
const char* SKY_VS = R"(#version 300 es
out float vT;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vT = (p.y + 1.0) * 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* SKY_FS = R"(#version 300 es
precision highp float;
in float vT;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, clamp(vT, 0.0, 1.0)); }
)";

// Locations 0 to 2 must match the Vertex2D pointers set in Create().
const char* UI_VS = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The texture is sampled unconditionally, so untextured shapes are drawn with the white texture,
// which leaves the vertex colour unchanged.
const char* UI_FS = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Returns 0 after logging the driver's message when compilation fails; the failed shader is
// already deleted by then.
GLuint Compile(GLenum type, const char* source, const char* name) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
    Log::Error(std::string("GlesRenderBackend: shader ") + name + " does not compile: " + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Returns a linked program owned by the caller, or 0 on failure. Both stages are compiled before
// either is checked, so errors in both reach the log in one run.
GLuint Link(const char* vs, const char* fs, const char* name) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, name);
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, name);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  // Deleting an attached shader only marks it: GL frees it together with the program, so no shader
  // handles need to be kept.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetProgramInfoLog(program, sizeof(info), nullptr, info);
    Log::Error(std::string("GlesRenderBackend: program ") + name + " does not link: " + info);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void SetColor3(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

// Holds all GL objects and cached state of the back end. Creation, use and destruction all need
// the GL context to be current.
struct GlesRenderBackend::Impl {
  struct MeshGpu {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    GLsizei indexCount = 0;
  };
  // fbo and depth stay 0 for ordinary textures; only render targets get a framebuffer, and a depth
  // buffer only if they ask for depth bits.
  struct TextureGpu {
    GLuint texture = 0, fbo = 0, depth = 0;
    std::uint64_t version = 0;
  };

  GLuint meshProgram = 0, skyProgram = 0, uiProgram = 0;
  struct {
    GLint model, normalMatrix, viewProjection, color, emission, lit, useTexture, texture, lightDir, lightColor, ambient,
        fog, fogColor, fogRange, cameraPos;
  } mu{};
  GLint skyTop = -1, skyBottom = -1, uiProjection = -1, uiTexture = -1;
  // The sky draw reads no attributes and uses emptyVao. uiVao records uiIbo as its index buffer,
  // while freeIbo is made on the first DrawIndexed2D() call.
  GLuint emptyVao = 0, uiVao = 0, uiVbo = 0, uiIbo = 0, freeIbo = 0;
  GLuint whiteTexture = 0;
  // Number of quads the shared index buffer can currently serve.
  int uiIboQuads = 0;

  // Both maps are keyed by ResourceId(), so an entry can outlive its resource until ReleaseGone()
  // removes it.
  std::unordered_map<std::uint64_t, MeshGpu> meshes;
  std::unordered_map<std::uint64_t, TextureGpu> textures;
  // Interleaving buffer kept between mesh uploads to reuse its allocation.
  std::vector<float> scratch;

  int screenWidth = 1, screenHeight = 1;
  // Cached state, so a frame of many draws does not repeat the same calls.
  int blend = -1, depthMask = -1, cull = -1;
  GLuint boundTexture = 0xFFFFFFFFu;
  bool inPass = false;
  // SetScreenShown(false), and whether the bound target is the screen: then nothing is drawn.
  bool screenHidden = false;
  bool toScreen = true;
  bool Skipping() const { return screenHidden && toScreen; }
  // The vertex array last uploaded by DrawIndexed2D in the current 2D pass.
  const Vertex2D* uploaded2D = nullptr;
  int uploaded2DCount = 0;
  bool fogOn = false;

  // GL ignores the name 0 in these delete calls, so this also cleans up after a Create() that
  // stopped early.
  ~Impl() {
    for (auto& [id, m] : meshes) FreeMesh(m);
    for (auto& [id, t] : textures) FreeTexture(t);
    GLuint vaos[2] = {emptyVao, uiVao};
    glDeleteVertexArrays(2, vaos);
    GLuint buffers[3] = {uiVbo, uiIbo, freeIbo};
    glDeleteBuffers(3, buffers);
    glDeleteTextures(1, &whiteTexture);
    glDeleteProgram(meshProgram);
    glDeleteProgram(skyProgram);
    glDeleteProgram(uiProgram);
  }

  static void FreeMesh(MeshGpu& m) {
    glDeleteVertexArrays(1, &m.vao);
    GLuint b[2] = {m.vbo, m.ibo};
    glDeleteBuffers(2, b);
  }
  static void FreeTexture(TextureGpu& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    glDeleteTextures(1, &t.texture);
  }

  // Frees the GL objects of resources reported as released. An id that was never uploaded is in
  // neither map and is skipped.
  void ReleaseGone() {
    for (std::uint64_t id : RenderResource::TakeReleased()) {
      if (auto it = meshes.find(id); it != meshes.end()) {
        FreeMesh(it->second);
        meshes.erase(it);
      } else if (auto jt = textures.find(id); jt != textures.end()) {
        // GL may hand the deleted name out again for a new texture; a stale cache entry would then
        // make BindTexture() skip a bind that is needed.
        if (boundTexture == jt->second.texture) boundTexture = 0xFFFFFFFFu;
        FreeTexture(jt->second);
        textures.erase(jt);
      }
    }
  }

  // The values set here match no real state, so the next setter call always reaches GL.
  void ResetStateCache() {
    blend = depthMask = cull = -1;
    boundTexture = 0xFFFFFFFFu;
  }
  void SetBlend(bool on) {
    if (blend == static_cast<int>(on)) return;
    blend = on;
    if (on) {
      glEnable(GL_BLEND);
      // Colour uses ordinary alpha blending, while alpha accumulates as coverage: 0.5 drawn over
      // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. With the colour factors, alpha would be multiplied by
      // itself and a render texture would end up too transparent.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
  }
  void SetDepthMask(bool on) {
    if (depthMask == static_cast<int>(on)) return;
    depthMask = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
  }
  void SetCull(bool on) {
    if (cull == static_cast<int>(on)) return;
    cull = on;
    if (on)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
  }
  // Texture unit 0 is the only one used; the sampler uniforms of both programs point to it.
  void BindTexture(GLuint texture) {
    if (boundTexture == texture) return;
    boundTexture = texture;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  }

  // Brings the GL copy of a mesh up to date and leaves its vertex array bound. The attribute
  // layout is set once; a later version change replaces only the buffer contents.
  MeshGpu* Upload(const Mesh& mesh) {
    MeshGpu& m = meshes[mesh.ResourceId()];
    if (m.version == mesh.Version() && m.vao) return &m;
    if (!m.vao) {
      glGenVertexArrays(1, &m.vao);
      glGenBuffers(1, &m.vbo);
      glGenBuffers(1, &m.ibo);
      // The vertex array must be bound first, because it records the index buffer binding and the
      // attribute pointers made below.
      glBindVertexArray(m.vao);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
      // One vertex is 12 floats, or 48 bytes: position at float 0, normal at 3, colour at 6 and uv
      // at 10.
      const GLsizei stride = 12 * sizeof(float);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(0));  // NOLINT(performance-no-int-to-ptr): a buffer offset
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(
          1, 3, GL_FLOAT, GL_FALSE, stride,
          reinterpret_cast<void*>(3 * sizeof(float)));  // NOLINT(performance-no-int-to-ptr): a buffer offset
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(
          2, 4, GL_FLOAT, GL_FALSE, stride,
          reinterpret_cast<void*>(6 * sizeof(float)));  // NOLINT(performance-no-int-to-ptr): a buffer offset
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(
          3, 2, GL_FLOAT, GL_FALSE, stride,
          reinterpret_cast<void*>(10 * sizeof(float)));  // NOLINT(performance-no-int-to-ptr): a buffer offset
    } else {
      glBindVertexArray(m.vao);
      // Binding the vertex array restores the index buffer but not GL_ARRAY_BUFFER, which
      // glBufferData below writes to.
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    }
    const size_t n = mesh.positions.size();
    scratch.resize(n * 12);
    // The positions decide the vertex count. Where another array is shorter, the vertex gets an up
    // normal, white or a zero uv, so a mesh may leave these arrays empty.
    for (size_t i = 0; i < n; ++i) {
      float* v = &scratch[i * 12];
      const Vector3& p = mesh.positions[i];
      const Vector3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
      const Color c = i < mesh.colors.size() ? mesh.colors[i] : Colors::White;
      const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0);
      v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
      v[6] = c.r, v[7] = c.g, v[8] = c.b, v[9] = c.a, v[10] = uv.x, v[11] = uv.y;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_DYNAMIC_DRAW);
    m.indexCount = static_cast<GLsizei>(mesh.indices.size());
    m.version = mesh.Version();
    return &m;
  }

  // Brings the GL copy of a texture up to date. An ordinary texture has its pixels sent again on
  // every version change; a render target gets its storage once, and later changes reapply only
  // filter and wrap.
  TextureGpu& Upload(const Texture& texture) {
    TextureGpu& t = textures[texture.ResourceId()];
    if (t.texture && t.version == texture.Version()) return t;
    const bool fresh = t.texture == 0;
    if (fresh) glGenTextures(1, &t.texture);
    // The bind below bypasses BindTexture(), so the cached name is dropped and the next
    // BindTexture() call binds for certain.
    boundTexture = 0xFFFFFFFFu;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    const GLint filter = texture.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // No mipmaps are made, and GL's default minifying filter expects them; without this setting
    // the texture would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (texture.IsRenderTarget()) {
      if (fresh) {
        // Made on first use, which may be in the middle of a pass that draws it as a texture:
        // the pass's framebuffer, scissor and depth mask are put back afterwards.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
        if (static_cast<const RenderTexture&>(texture).DepthBits() > 0) {
          glGenRenderbuffers(1, &t.depth);
          glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
          glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.Width(), texture.Height());
          glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
          Log::Error("GlesRenderBackend: render texture " + std::to_string(texture.Width()) + " x " +
                     std::to_string(texture.Height()) + " is not a complete framebuffer");
        // The clear must reach the whole texture, and both the scissor and the depth mask would
        // limit it. It gives a target that is sampled before being drawn to a defined, transparent
        // black content.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Only a cached 0 means that depth writes were off; 1 and the unknown state -1 both
        // restore them to on.
        glDepthMask(depthMask == 0 ? GL_FALSE : GL_TRUE);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
      }
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture.Pixels().data());
    }
    t.version = texture.Version();
    return t;
  }

  // Binds the framebuffer for a target, null meaning the screen, and records which it was for
  // Skipping(). The bind after Upload() is needed even for a new target, because Upload() puts the
  // previous framebuffer back.
  void BindTarget(const RenderTexture* target) {
    toScreen = target == nullptr;
    if (!target) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
    TextureGpu& t = Upload(*target);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  }

  // Grows the shared index buffer to cover at least this many quads, starting at 1024 so that
  // small batches do not rebuild it. Since the pattern is the same for any quad, it is written
  // only when the buffer grows.
  void EnsureQuadIndices(int quads) {
    if (quads <= uiIboQuads) return;
    uiIboQuads = std::max(quads, 1024);
    std::vector<std::uint32_t> idx(static_cast<size_t>(uiIboQuads) * 6);
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(uiIboQuads); ++q) {
      const std::uint32_t b = q * 4;
      // Corners are expected in order around the quad, split along the 0-2 diagonal: quad 1 gives
      // 4, 5, 6 and 4, 6, 7.
      const std::uint32_t six[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::memcpy(&idx[q * 6], six, sizeof(six));
    }
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
  }
};

GlesRenderBackend::GlesRenderBackend() : impl(std::make_unique<Impl>()) {}

GlesRenderBackend::~GlesRenderBackend() = default;

// Needs a current GL ES 3 context. Returns nullptr if any program fails to build, in which case
// the partly built back end is destroyed on return.
std::unique_ptr<GlesRenderBackend> GlesRenderBackend::Create() {
  std::unique_ptr<GlesRenderBackend> b(new GlesRenderBackend());
  Impl& d = *b->impl;
  d.meshProgram = Link(MESH_VS, MESH_FS, "mesh");
  d.skyProgram = Link(SKY_VS, SKY_FS, "sky");
  d.uiProgram = Link(UI_VS, UI_FS, "2d");
  if (!d.meshProgram || !d.skyProgram || !d.uiProgram) return nullptr;
  auto u = [&](const char* name) { return glGetUniformLocation(d.meshProgram, name); };
  // The values are assigned by position, so this list must keep the order in which the members of
  // mu are declared.
  d.mu = {u("uModel"),   u("uNormalMatrix"), u("uViewProjection"), u("uColor"),    u("uEmission"),
          u("uLit"),     u("uUseTexture"),   u("uTexture"),        u("uLightDir"), u("uLightColor"),
          u("uAmbient"), u("uFog"),          u("uFogColor"),       u("uFogRange"), u("uCameraPos")};
  d.skyTop = glGetUniformLocation(d.skyProgram, "uTop");
  d.skyBottom = glGetUniformLocation(d.skyProgram, "uBottom");
  d.uiProjection = glGetUniformLocation(d.uiProgram, "uProjection");
  d.uiTexture = glGetUniformLocation(d.uiProgram, "uTexture");
  glUseProgram(d.meshProgram);
  glUniform1i(d.mu.texture, 0);
  glUseProgram(d.uiProgram);
  glUniform1i(d.uiTexture, 0);
  glUseProgram(0);

  glGenVertexArrays(1, &d.emptyVao);
  glGenVertexArrays(1, &d.uiVao);
  glGenBuffers(1, &d.uiVbo);
  glGenBuffers(1, &d.uiIbo);
  glBindVertexArray(d.uiVao);
  // Each attribute pointer captures the buffer bound here, so later draws only refill uiVbo and
  // bind uiVao.
  glBindBuffer(GL_ARRAY_BUFFER, d.uiVbo);
  const GLsizei stride = sizeof(Vertex2D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(
      0, 2, GL_FLOAT, GL_FALSE, stride,
      reinterpret_cast<void*>(offsetof(Vertex2D, position)));  // NOLINT(performance-no-int-to-ptr): a buffer offset
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(
      1, 2, GL_FLOAT, GL_FALSE, stride,
      reinterpret_cast<void*>(offsetof(Vertex2D, uv)));  // NOLINT(performance-no-int-to-ptr): a buffer offset
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(
      2, 4, GL_FLOAT, GL_FALSE, stride,
      reinterpret_cast<void*>(offsetof(Vertex2D, color)));  // NOLINT(performance-no-int-to-ptr): a buffer offset
  glBindVertexArray(0);

  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &d.whiteTexture);
  glBindTexture(GL_TEXTURE_2D, d.whiteTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // Rows are taken as tightly packed, both when uploading and when reading back.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (glGetError() != GL_NO_ERROR) Log::Warning("GlesRenderBackend: a GL error was raised while starting");
  return b;
}

// Released resources are freed here, before any draw of the frame. The cache is reset as well,
// since other code may have changed GL state between frames.
void GlesRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
  stats = RenderStats();
  impl->screenWidth = std::max(1, screenWidth);
  impl->screenHeight = std::max(1, screenHeight);
  impl->ReleaseGone();
  impl->ResetStateCache();
}

// Leaves the screen bound with scissor off and depth writes on; a later clear by other code would
// otherwise be clipped or miss the depth buffer.
void GlesRenderBackend::EndFrame() {
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDepthMask(GL_TRUE);
  impl->ResetStateCache();
}

// Binds the target, clears the viewport area and sets the uniforms shared by all draws of the
// pass. The scissor and depth mask must be set before the switch, because glClear ignores the
// viewport but obeys both of them.
void GlesRenderBackend::BeginPass(const PassDesc& pass) {
  Impl& d = *impl;
  d.ResetStateCache();
  ++stats.passes;
  d.BindTarget(pass.target);
  const RectInt& v = pass.viewport;
  glViewport(v.x, v.y, v.width, v.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(v.x, v.y, v.width, v.height);
  glDepthMask(GL_TRUE);
  d.depthMask = 1;
  glDisable(GL_BLEND);
  d.blend = 0;
  // A hidden screen is not cleared either, so its earlier content stays untouched.
  switch (d.Skipping() ? ClearKind::Nothing : pass.clear) {
    case ClearKind::SolidColor:
      glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearKind::SkyGradient:
      glClear(GL_DEPTH_BUFFER_BIT);
      // With the depth test off GL writes no depth either, so the sky leaves the freshly cleared
      // depth values alone. Colour needs no clear, as the triangle covers the viewport.
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glUseProgram(d.skyProgram);
      glUniform4f(d.skyTop, pass.skyTop.r, pass.skyTop.g, pass.skyTop.b, pass.skyTop.a);
      glUniform4f(d.skyBottom, pass.skyBottom.r, pass.skyBottom.g, pass.skyBottom.b, pass.skyBottom.a);
      glBindVertexArray(d.emptyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      break;
    case ClearKind::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case ClearKind::Nothing: break;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Clockwise triangles count as front faces. Both back-face culling and the normal flip in
  // MESH_FS depend on this.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // The sky branch may have turned culling off without SetCull(), so the cached value is dropped.
  d.cull = -1;
  glUseProgram(d.meshProgram);
  const Matrix4 vp = pass.projection * pass.view;
  glUniformMatrix4fv(d.mu.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
  glUniform1i(d.mu.texture, 0);
  if (pass.hasLight) {
    glUniform3f(d.mu.lightDir, pass.lightDirection.x, pass.lightDirection.y, pass.lightDirection.z);
    SetColor3(d.mu.lightColor, pass.lightColor);
  } else {
    // Without a light the black light colour leaves only ambient; the direction is just a valid
    // filler.
    glUniform3f(d.mu.lightDir, 0, -1, 0);
    glUniform3f(d.mu.lightColor, 0, 0, 0);
  }
  SetColor3(d.mu.ambient, pass.ambient);
  glUniform1i(d.mu.fog, pass.fog ? 1 : 0);
  SetColor3(d.mu.fogColor, pass.fogColor);
  glUniform2f(d.mu.fogRange, pass.fogStart, pass.fogEnd);
  glUniform3f(d.mu.cameraPos, pass.cameraPosition.x, pass.cameraPosition.y, pass.cameraPosition.z);
  d.inPass = true;
  // Draw() sets the fog uniform for each call, so the pass setting is kept here to be combined
  // with it.
  d.fogOn = pass.fog;
}

// Draws one mesh of the current pass. Calls outside a pass, without a mesh or with an empty index
// list are ignored and not counted. When the screen is hidden, uploads and statistics still happen
// and only the GL draw is left out.
void GlesRenderBackend::Draw(const DrawCall& draw) {
  Impl& d = *impl;
  if (!d.inPass || !draw.mesh || draw.mesh->indices.empty()) return;
  Impl::MeshGpu* m = d.Upload(*draw.mesh);
  d.SetBlend(draw.blended);
  // Blended surfaces never write depth, whatever the call asks for; otherwise they would hide
  // transparent things behind them that are drawn later.
  d.SetDepthMask(draw.depthWrite && !draw.blended);
  d.SetCull(draw.cullBack);
  GLuint tex = d.whiteTexture;
  if (draw.texture) tex = d.Upload(*draw.texture).texture;
  d.BindTexture(tex);
  glUniformMatrix4fv(d.mu.model, 1, GL_FALSE, glm::value_ptr(draw.model));
  // The inverse transpose keeps normals perpendicular under uneven scale: a model scaled by 2
  // along x has its normals' x halved. The length is put right by normalize() in the fragment
  // shader.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
  glUniformMatrix3fv(d.mu.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4f(d.mu.color, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
  SetColor3(d.mu.emission, draw.emission);
  glUniform1i(d.mu.lit, draw.lit ? 1 : 0);
  glUniform1i(d.mu.useTexture, draw.texture ? 1 : 0);
  glUniform1i(d.mu.fog, draw.fog && d.fogOn ? 1 : 0);
  glBindVertexArray(m->vao);
  if (!d.Skipping()) glDrawElements(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  stats.triangles += m->indexCount / 3;
}

void GlesRenderBackend::EndPass() {
  impl->inPass = false;
  glDisable(GL_SCISSOR_TEST);
}

// Starts a 2D pass over the whole target, in pixel units. With topLeftOrigin, y 0 maps to the top
// edge and y = height to the bottom. That flip reverses the winding of triangles, which is
// harmless because culling is off. Shapes cover each other in call order, since there is no depth
// test.
void GlesRenderBackend::Begin2D(const RenderTexture* target, int width, int height, bool topLeftOrigin) {
  Impl& d = *impl;
  d.ResetStateCache();
  d.inPass = false;
  d.uploaded2D = nullptr;
  d.BindTarget(target);
  width = std::max(1, width);
  height = std::max(1, height);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  d.depthMask = 0;
  d.SetCull(false);
  d.SetBlend(true);
  glUseProgram(d.uiProgram);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const Matrix4 projection =
      topLeftOrigin ? glm::ortho(0.0f, w, h, 0.0f, -1.0f, 1.0f) : glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f);
  glUniformMatrix4fv(d.uiProjection, 1, GL_FALSE, glm::value_ptr(projection));
  glUniform1i(d.uiTexture, 0);
  glBindVertexArray(d.uiVao);
}

// Null removes the clip. The rectangle goes to GL unchanged, so its origin is the bottom-left of
// the target even in a top-left pass. Negative sizes become 0, which GL accepts and which clips
// everything.
void GlesRenderBackend::SetScissor(const RectInt* rect) {
  if (!rect) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect->x, rect->y, std::max(0, rect->width), std::max(0, rect->height));
}

// Expects four vertices for each quad, in the corner order used by EnsureQuadIndices().
void GlesRenderBackend::DrawQuads2D(const Texture* texture, const Vertex2D* vertices, int quadCount) {
  Impl& d = *impl;
  if (quadCount <= 0 || !vertices) return;
  d.BindTexture(texture ? d.Upload(*texture).texture : d.whiteTexture);
  d.EnsureQuadIndices(quadCount);
  glBindVertexArray(d.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex2D) * 4 * static_cast<size_t>(quadCount)),
               vertices, GL_STREAM_DRAW);
  // uiVbo now holds these quads, so DrawIndexed2D() must not take its own earlier vertices as
  // still uploaded.
  d.uploaded2D = nullptr;
  if (!d.Skipping()) glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_INT, nullptr);
  stats.quads2D += quadCount;
  ++stats.drawCalls;
}

// Draws with the caller's own triangle indices. Consecutive calls with the same vertex array
// upload it once, which suits one vertex list drawn in several index ranges.
void GlesRenderBackend::DrawIndexed2D(const Texture* texture, const Vertex2D* vertices, int vertexCount,
                                      const std::uint32_t* indices, int indexCount) {
  Impl& d = *impl;
  if (vertexCount <= 0 || indexCount <= 0 || !vertices || !indices) return;
  d.BindTexture(texture ? d.Upload(*texture).texture : d.whiteTexture);
  glBindVertexArray(d.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.uiVbo);
  // Compares address and count, not contents, so the vertices must stay unchanged between calls
  // that share an array within a pass.
  if (d.uploaded2D != vertices || d.uploaded2DCount != vertexCount) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex2D) * static_cast<size_t>(vertexCount)),
                 vertices, GL_STREAM_DRAW);
    d.uploaded2D = vertices;
    d.uploaded2DCount = vertexCount;
  }
  // The quad index buffer belongs to the vertex array: use a separate one for free indices.
  if (!d.freeIbo) glGenBuffers(1, &d.freeIbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.freeIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(sizeof(std::uint32_t) * static_cast<size_t>(indexCount)), indices,
               GL_STREAM_DRAW);
  if (!d.Skipping()) glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
  // Puts the quad indices back into uiVao; EnsureQuadIndices() binds them only when it grows, so
  // the next DrawQuads2D() would otherwise read the free indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.uiIbo);
  // Counted as quads of six indices: 18 indices add 3.
  stats.quads2D += indexCount / 6;
  ++stats.drawCalls;
}

// Affects only the screen; render textures are still cleared and drawn while it is hidden.
void GlesRenderBackend::SetScreenShown(bool shown) { impl->screenHidden = !shown; }

void GlesRenderBackend::End2D() {
  // The caller may reuse the same array with new contents in the next pass, so the remembered
  // address must not survive this one.
  impl->uploaded2D = nullptr;
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  impl->ResetStateCache();
}

// Copies the target, or the screen when null, into an RGBA image with the top row first.
// Framebuffer 0 is bound afterwards, so a pass has to be begun again before more drawing into a
// render texture.
std::optional<PixelImage> GlesRenderBackend::ReadPixels(const RenderTexture* target) {
  Impl& d = *impl;
  const int w = target ? target->Width() : Screen::Width();
  const int h = target ? target->Height() : Screen::Height();
  d.BindTarget(target);
  std::vector<std::uint8_t> bottomUp(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  PixelImage image;
  image.width = w;
  image.height = h;
  image.rgba.resize(bottomUp.size());
  const size_t stride = static_cast<size_t>(w) * 4;
  // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, image row
  // 0 comes from row 2.
  for (int y = 0; y < h; ++y)
    std::memcpy(&image.rgba[static_cast<size_t>(y) * stride], &bottomUp[static_cast<size_t>(h - 1 - y) * stride],
                stride);
  return image;
}

}  // namespace Engine
