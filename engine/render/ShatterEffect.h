#pragma once
// ShatterEffect: the flying pieces of a shattered mesh (made by MeshShatter). Each piece is a
// triangle of the source in world space that flies off with its own velocity and spin,
// falls with gravity, and fades out over the last FadeTime() seconds of Lifetime(); then the
// effect destroys its object. The pieces keep the source renderer's material and colour
// overrides. Simulated in the Render phase with the scaled delta time, also headless.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class ShatterEffect final : public Renderer {
 public:
  struct Piece {
    /// Corners relative to the centre, world units.
    Vector3 corners[3];
    Vector3 normal;
    Color color;
    Vector3 center;
    Vector3 velocity;
    /// Axis times radians per second.
    Vector3 spin;
    Quaternion rotation{1, 0, 0, 0};
  };

  ShatterEffect();

  float Lifetime() const { return lifetime; }
  void SetLifetime(float seconds) { lifetime = seconds; }
  float FadeTime() const { return fadeTime; }
  void SetFadeTime(float seconds) { fadeTime = seconds; }
  float Gravity() const { return gravity; }
  void SetGravity(float unitsPerSecondSquared) { gravity = unitsPerSecondSquared; }
  float Age() const { return age; }
  /// 1 until the fade starts, then down to 0 at the end of the lifetime.
  float Opacity() const;

  std::vector<Piece>& Pieces() { return pieces; }
  const std::vector<Piece>& Pieces() const { return pieces; }

  Bounds WorldBounds() const override;

 protected:
  void Simulate(float dt) override;
  void CollectDraws(const Camera& camera, std::vector<DrawCall>& out) override;

 private:
  std::vector<Piece> pieces;
  float lifetime = 1.5f;
  float fadeTime = 0.8f;
  float gravity = 9.81f;
  float age = 0;
  Mesh drawMesh;
};

}  // namespace Engine
