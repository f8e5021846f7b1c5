/*
 * Emits, moves and draws particles on the CPU. Play rewinds the cycle and sorts the bursts;
 * Simulate then ages the live particles, drops the expired ones and emits new ones through
 * EmitOne, so everything it emits starts at age 0. CollectDraws turns the surviving particles into
 * one world-space mesh and one draw call. The flag for emitting and the particle list together
 * decide whether a system counts as playing, and Simulate runs the stop action once that turns
 * false.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"

namespace Engine {

namespace {

constexpr float GRAVITY = 9.81f;

// A white disc whose alpha falls off towards the rim: the look of a square particle.
const std::shared_ptr<Texture>& SoftDisc() {
  // Built on the first call and then shared by every system that needs it.
  static const std::shared_ptr<Texture> disc = [] {
    const int n = 32;
    auto t = std::make_shared<Texture>(n, n, Colors::Clear);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Alpha stays 1 up to two thirds of the radius, then falls linearly to 0 at the rim: d =
        // 0.8 gives 0.6. In the corners d exceeds 1 and the clamp keeps alpha at 0.
        const float a = Mathf::Clamp01((1.0f - d) * 3.0f);
        t->SetPixel(x, y, Color(1, 1, 1, a));
      }
    t->SetName("ParticleDisc");
    return t;
  }();
  return disc;
}

// Picks z and the angle around it evenly, which spreads directions evenly over the sphere; picking
// two angles evenly would crowd the poles.
Vector3 RandomDirection() {
  const float z = Random::Range(-1.0f, 1.0f);
  const float phi = Random::Range(0.0f, 2 * Mathf::PI);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return Vector3(r * Mathf::Cos(phi), r * Mathf::Sin(phi), z);
}

}  // namespace

ParticleSystem::ParticleSystem() {
  SetSimulated(true);
  SetSharedMaterial(Material::DefaultSprite());
}

ParticleSystem::ParticleSystem(const ParticleSettings& s) : ParticleSystem() { settings = s; }

// A system disabled in the middle of playing keeps its state and carries on when enabled again,
// without a restart.
void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // A pooled effect that disabled itself plays again when enabled again.
  if (settings.playOnAwake && (!startedOnce || !playing)) Play(false);
}

std::vector<ParticleSystem*> ParticleSystem::SelfAndChildren() const {
  return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

// The call for children passes false on, so each system resets only itself. Particles still alive
// are kept, and the stop action is armed again for this run.
void ParticleSystem::Play(bool withChildren) {
  if (withChildren) {
    for (ParticleSystem* p : SelfAndChildren()) p->Play(false);
    return;
  }
  startedOnce = true;
  stopActionPending = true;
  playing = true;
  emitting = true;
  cycleTime = 0;
  emitDebt = 0;
  nextBurst = 0;
  // Simulate walks the bursts with a single index and stops at the first one not yet due, so they
  // must be in time order. Bursts with equal times keep their listed order.
  std::stable_sort(settings.bursts.begin(), settings.bursts.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

// Never runs the stop action itself: that stays pending until a later Simulate finds the system
// finished.
void ParticleSystem::Stop(bool withChildren, bool clear) {
  if (withChildren) {
    for (ParticleSystem* p : SelfAndChildren()) p->Stop(false, clear);
    return;
  }
  emitting = false;
  if (clear) particles.clear();
  playing = !particles.empty();
}

void ParticleSystem::Clear(bool withChildren) {
  if (withChildren) {
    for (ParticleSystem* p : SelfAndChildren()) p->Clear(false);
    return;
  }
  particles.clear();
  playing = emitting;
}

// Marks the system as playing without arming the stop action, which only Play does.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
  if (!particles.empty()) playing = true;
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles.size()) >= settings.maxParticles) return;
  Vector3 position(0), direction(0, 0, 1);
  switch (settings.shape) {
    case ParticleShape::Point: direction = RandomDirection(); break;
    case ParticleShape::Sphere:
      direction = RandomDirection();
      // The cube root fills the ball evenly by volume: a random value of 0.125 lands at half the
      // radius, inside which lies an eighth of the volume.
      position = direction * settings.radius * Mathf::Cbrt(Random::Value());
      break;
    case ParticleShape::Cone: {
      const float cosMax = Mathf::Cos(std::clamp(settings.angle, 0.0f, 180.0f) * Mathf::Deg2Rad);
      // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap.
      // For 25 degrees it lies between about 0.906 and 1.
      const float cosTheta = Random::Range(cosMax, 1.0f);
      const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
      const float phi = Random::Range(0.0f, 2 * Mathf::PI);
      direction = Vector3(sinTheta * Mathf::Cos(phi), sinTheta * Mathf::Sin(phi), cosTheta);
      // The square root spreads starting points evenly over the disc: a random value of 0.25 gives
      // half the radius.
      const float r = settings.radius * std::sqrt(Random::Value());
      const float psi = Random::Range(0.0f, 2 * Mathf::PI);
      position = Vector3(r * Mathf::Cos(psi), r * Mathf::Sin(psi), 0);
      break;
    }
  }
  Particle p;
  const float speed = settings.startSpeed.Sample();
  if (settings.simulationSpace == SimulationSpace::World) {
    // World particles pass through the transform only here, at birth, so later movement of the
    // object leaves them alone.
    p.position = transform().TransformPoint(position);
    p.velocity = transform().TransformDirection(direction) * speed;
  } else {
    p.position = position;
    p.velocity = direction * speed;
  }
  p.startColor = settings.startColor.Sample();
  p.startSize = settings.startSize.Sample();
  // The lower limit keeps the division of age by lifetime in Simulate away from zero.
  p.lifetime = std::max(1e-4f, settings.startLifetime.Sample());
  p.age = 0;
  // Colour and size are set for age 0 here because a new particle can be drawn before its first
  // step.
  p.color =
      p.startColor * (settings.colorOverLifetime.Empty() ? Colors::White : settings.colorOverLifetime.Evaluate(0));
  p.size = p.startSize * (settings.sizeOverLifetime.Empty() ? 1.0f : settings.sizeOverLifetime.Evaluate(0));
  particles.push_back(p);
}

bool ParticleSystem::FinishedWithChildren() const {
  for (ParticleSystem* p : SelfAndChildren())
    if (p->IsPlaying()) return false;
  return true;
}

void ParticleSystem::Simulate(float dt) {
  // Live particles age and move first; particles born this frame start at age 0.
  if (!particles.empty()) {
    Vector3 gravity(0, -GRAVITY * settings.gravityModifier, 0);
    // Local velocities are in the object's axes, so gravity is turned into them to keep pulling
    // along world -y on a rotated object.
    if (settings.simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    const bool colorCurve = !settings.colorOverLifetime.Empty(), sizeCurve = !settings.sizeOverLifetime.Empty();
    for (Particle& p : particles) {
      p.age += dt;
      // Velocity changes before position, so the new velocity already counts in this step.
      p.velocity += gravity * dt;
      p.position += p.velocity * dt;
      const float t = Mathf::Clamp01(p.age / p.lifetime);
      p.color = colorCurve ? p.startColor * settings.colorOverLifetime.Evaluate(t) : p.startColor;
      p.size = sizeCurve ? p.startSize * settings.sizeOverLifetime.Evaluate(t) : p.startSize;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
  }

  if (emitting) {
    cycleTime += dt;
    const float duration = std::max(settings.duration, 1e-4f);
    // One pass per cycle touched by this step. With a duration of 1 and cycleTime at 2.5, a
    // looping system fires its bursts for two full cycles, then those due by 0.5. A burst later
    // than the duration is not reached.
    for (;;) {
      const float until = std::min(cycleTime, duration);
      while (nextBurst < settings.bursts.size() && settings.bursts[nextBurst].time <= until)
        Emit(settings.bursts[nextBurst++].count);
      if (cycleTime < duration) break;
      if (!settings.looping) {
        emitting = false;
        break;
      }
      cycleTime -= duration;
      nextBurst = 0;
    }
    // Carries fractions of a particle between frames: at 10 per second and steps of 0.016 s the
    // debt grows by 0.16, and the seventh step emits one and keeps 0.12. Particles refused at
    // maxParticles are still paid off, so no backlog builds up.
    emitDebt += settings.rateOverTime * dt;
    const int n = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) EmitOne();
  }

  playing = emitting || !particles.empty();
  // While a system below is still playing the action stays pending and is tried again on the next
  // step. Clearing the flag first limits it to one run per Play.
  if (!playing && stopActionPending && settings.stopAction != ParticleStopAction::None && FinishedWithChildren()) {
    stopActionPending = false;
    if (settings.stopAction == ParticleStopAction::Destroy)
      world().Destroy(gameObject());
    else
      gameObject().SetActive(false);
  }
}

Bounds ParticleSystem::WorldBounds() const {
  if (particles.empty()) return Bounds(transform().Position(), Vector3(0));
  const bool local = settings.simulationSpace == SimulationSpace::Local;
  const Matrix4& m = transform().LocalToWorldMatrix();
  Vector3 lo(0), hi(0);
  float pad = 0;
  // The first particle sets both corners, so the world origin is not drawn into the box.
  bool first = true;
  for (const Particle& p : particles) {
    const Vector3 w = local ? Vector3(m * Vector4(p.position, 1)) : p.position;
    lo = first ? w : glm::min(lo, w);
    hi = first ? w : glm::max(hi, w);
    first = false;
    pad = std::max(pad, p.size);
  }
  // With the halving below, the margin on each side becomes the largest particle size times the
  // length of the mesh's extents.
  if (settings.mesh) pad *= glm::length(settings.mesh->LocalBounds().Extents()) * 2;
  return Bounds::FromMinMax(lo - Vector3(pad * 0.5f), hi + Vector3(pad * 0.5f));
}

// Refills the mesh on each call, since the squares are turned towards the camera passed in.
void ParticleSystem::CollectDraws(const Camera& camera, std::vector<DrawCall>& out) {
  if (particles.empty()) return;
  const bool local = settings.simulationSpace == SimulationSpace::Local;
  const Matrix4& m = transform().LocalToWorldMatrix();
  const Transform& ct = camera.transform();
  const Vector3 right = ct.Right(), up = ct.Up(), facing = -ct.Forward();
  const Mesh* shape = settings.mesh.get();
  drawMesh.positions.clear();
  drawMesh.normals.clear();
  drawMesh.colors.clear();
  drawMesh.uvs.clear();
  drawMesh.indices.clear();
  for (const Particle& p : particles) {
    const Vector3 c = local ? Vector3(m * Vector4(p.position, 1)) : p.position;
    // Indices count from the particle's first vertex: the second square has base 4 and uses 4, 5,
    // 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(drawMesh.positions.size());
    if (shape) {
      for (size_t i = 0; i < shape->positions.size(); ++i) {
        drawMesh.positions.push_back(c + shape->positions[i] * p.size);
        // Missing normals, colours and uvs get defaults so that all vertex arrays keep the same
        // length.
        drawMesh.normals.push_back(i < shape->normals.size() ? shape->normals[i] : Vector3(0, 1, 0));
        drawMesh.colors.push_back(i < shape->colors.size() ? shape->colors[i] * p.color : p.color);
        drawMesh.uvs.push_back(i < shape->uvs.size() ? shape->uvs[i] : Vector2(0));
      }
      for (std::uint32_t index : shape->indices) drawMesh.indices.push_back(base + index);
    } else {
      const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      drawMesh.positions.insert(drawMesh.positions.end(), {c - r - u, c - r + u, c + r + u, c + r - u});
      drawMesh.normals.insert(drawMesh.normals.end(), 4, facing);
      drawMesh.colors.insert(drawMesh.colors.end(), 4, p.color);
      drawMesh.uvs.insert(drawMesh.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
      drawMesh.indices.insert(drawMesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  drawMesh.MarkModified();
  const Texture* texture = SharedMaterial()->MainTexture().get();
  if (!texture && !shape) texture = SoftDisc().get();
  // The identity matrix is right for both simulation spaces, because local positions were already
  // carried into world space above.
  DrawCall d = MakeDraw(&drawMesh, Matrix4(1.0f), texture);
  if (!shape) d.cullBack = false;
  out.push_back(d);
}

}  // namespace Engine
