#pragma once
// MeshShatter: breaks the mesh of a renderer on its object into triangle pieces that fly
// apart from the renderer's centre, tumble, fall and fade (a ShatterEffect on a new root
// object, so the pieces outlive the broken object, which the caller usually deactivates).
// Large triangles are split until there are at least MinPieces() pieces.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

class GameObject;
class MeshRenderer;

class MeshShatter final : public Component {
 public:
  /// Outward speed of the pieces, units per second (each draws 50..100 % of it).
  float Force() const { return force; }
  void SetForce(float value) { force = value; }
  /// Extra upward speed, units per second (each draws 0..100 % of it).
  float UpwardSpeed() const { return upward; }
  void SetUpwardSpeed(float value) { upward = value; }
  /// Largest spin, degrees per second.
  float Spin() const { return spinDegrees; }
  void SetSpin(float degreesPerSecond) { spinDegrees = degreesPerSecond; }
  float Lifetime() const { return lifetime; }
  void SetLifetime(float seconds) { lifetime = seconds; }
  float FadeTime() const { return fadeTime; }
  void SetFadeTime(float seconds) { fadeTime = seconds; }
  int MinPieces() const { return minPieces; }
  void SetMinPieces(int value) { minPieces = value; }

  /// Shatters the MeshRenderer on this object (nullptr without one, with a logged warning).
  /// The pieces use its material and `overrides` (nullptr: the renderer's own overrides), so
  /// a tinted box breaks into tinted pieces. Returns the effect's object.
  GameObject* Shatter(const MaterialPropertyBlock* overrides = nullptr);
  /// The same for another renderer.
  GameObject* Shatter(MeshRenderer& renderer, const MaterialPropertyBlock* overrides = nullptr);

 private:
  float force = 4.0f;
  float upward = 3.0f;
  float spinDegrees = 540.0f;
  float lifetime = 1.5f;
  float fadeTime = 0.8f;
  int minPieces = 24;
};

}  // namespace Engine
