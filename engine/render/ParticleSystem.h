#pragma once
// ParticleSystem: emits, moves and draws particles. It simulates once per frame in the Render
// phase with the scaled delta time (before any camera draws, also headless), so a slow motion
// slows it and a time scale of 0 freezes it.
//
// Emission: `rateOverTime` particles per second plus `bursts` at given times of each cycle of
// `duration` seconds; a looping system repeats its cycle, another stops emitting after one.
// Each particle draws its lifetime, speed, size and colour from the ranges, starts in the
// shape (a point, a sphere, or a cone along the object's forward +z) and flies outwards from
// it, pulled down by `gravityModifier` x 9.81 units/s². Colour and size over lifetime
// multiply the start values by the particle's age / lifetime (0..1). World simulation keeps
// particles where they were emitted; local simulation moves them with the object.
//
// Drawing: a camera-facing square per particle, or a copy of `mesh` per particle, all in
// one draw, with the renderer's material (the sprite material by default: unlit, blended)
// and a soft round texture for squares.
//
// Play/Stop act on this system and every ParticleSystem below it. A system is playing from
// Play until it has stopped emitting (Stop, or the end of a non-looping cycle) and its last
// particle has died. `stopAction` then disables or destroys the object (once the systems
// below it have finished too).
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/EffectRanges.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

enum class ParticleShape { Point, Sphere, Cone };
enum class SimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleBurst {
  /// Seconds into the cycle.
  float time = 0;
  int count = 10;
};

struct ParticleSettings {
  /// Length of one emission cycle, seconds.
  float duration = 1.0f;
  bool looping = true;
  /// Starts playing when the object is enabled for the first time.
  bool playOnAwake = true;
  FloatRange startLifetime{1.0f};
  /// Units per second, along the shape's direction.
  FloatRange startSpeed{5.0f};
  /// Width of a particle in world units.
  FloatRange startSize{0.2f};
  ColorRange startColor{Colors::White};
  /// x 9.81 units/s² downwards (world -y).
  float gravityModifier = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  /// Emission beyond this many live particles is dropped.
  int maxParticles = 1000;
  /// Particles per second while emitting.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  /// Sphere radius, or the radius of the cone's base disc (0 emits from its tip).
  float radius = 0.0f;
  /// Cone half-angle in degrees.
  float angle = 25.0f;
  /// Multiplies the start colour over the particle's life (empty: none).
  Gradient colorOverLifetime;
  /// Multiplies the start size over the particle's life (empty: none).
  Curve sizeOverLifetime;
  ParticleStopAction stopAction = ParticleStopAction::None;
  /// Drawn per particle instead of a square (scaled by its size, unrotated).
  std::shared_ptr<Mesh> mesh;
};

class ParticleSystem final : public Renderer {
 public:
  struct Particle {
    /// World or local space, as the simulation space says.
    Vector3 position;
    Vector3 velocity;
    Color startColor;
    float startSize;
    float age;
    float lifetime;
    Color color;
    float size;
  };

  ParticleSystem();
  explicit ParticleSystem(const ParticleSettings& settings);

  ParticleSettings& Settings() { return settings; }
  const ParticleSettings& Settings() const { return settings; }

  /// Starts (or restarts) emitting from the beginning of a cycle; `withChildren` also plays
  /// the systems below this object.
  void Play(bool withChildren = true);
  /// Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  /// Removes every live particle.
  void Clear(bool withChildren = true);
  /// Emits `count` particles now (even when not playing).
  void Emit(int count);

  bool IsPlaying() const { return playing; }
  bool IsEmitting() const { return emitting; }
  int ParticleCount() const { return static_cast<int>(particles.size()); }
  const std::vector<Particle>& Particles() const { return particles; }
  /// Seconds into the current cycle.
  float PlaybackTime() const { return cycleTime; }

  /// Around every live particle in world space (the object's position when there is none).
  Bounds WorldBounds() const override;

  void OnEnable() override;

 protected:
  void Simulate(float deltaTime) override;
  void CollectDraws(const Camera& camera, std::vector<DrawCall>& out) override;

 private:
  void EmitOne();
  bool FinishedWithChildren() const;
  std::vector<ParticleSystem*> SelfAndChildren() const;

  ParticleSettings settings;
  std::vector<Particle> particles;
  bool playing = false;
  bool emitting = false;
  bool startedOnce = false;
  bool stopActionPending = false;
  float cycleTime = 0;
  float emitDebt = 0;
  size_t nextBurst = 0;
  Mesh drawMesh;
};

}  // namespace Engine
