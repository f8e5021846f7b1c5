#pragma once
// TrailRenderer: a ribbon behind a moving object. While emitting, the object's position is
// recorded (a new point once it has moved MinVertexDistance()); each point lives Duration()
// seconds of game time, so the ribbon is about speed x duration long. The ribbon faces the
// camera; its width and colour run from the start values at the object (newest) to the end
// values at the tail (oldest), fading when the end colour's alpha is 0. Points are recorded
// and aged in the Render phase (after LateUpdate and tweens), also headless.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer final : public Renderer {
 public:
  struct Point {
    Vector3 position;
    /// Game time of the trail's own clock when recorded.
    float time;
  };

  TrailRenderer();

  /// Seconds a point lives; changing it while running applies to the points already there.
  float Duration() const { return duration; }
  void SetDuration(float seconds) { duration = seconds < 0 ? 0 : seconds; }
  float StartWidth() const { return startWidth; }
  void SetStartWidth(float value) { startWidth = value; }
  float EndWidth() const { return endWidth; }
  void SetEndWidth(float value) { endWidth = value; }
  Color StartColor() const { return startColor; }
  void SetStartColor(const Color& value) { startColor = value; }
  /// Transparent white by default: the trail fades out along its length.
  Color EndColor() const { return endColor; }
  void SetEndColor(const Color& value) { endColor = value; }
  float MinVertexDistance() const { return minVertexDistance; }
  void SetMinVertexDistance(float value) { minVertexDistance = value; }
  /// Recording new points (true by default); the old ones still fade when false.
  bool Emitting() const { return emitting; }
  void SetEmitting(bool value) { emitting = value; }
  /// Removes every point.
  void Clear() {
    points.clear();
    hasLast = false;
  }

  /// Recorded points, oldest first.
  const std::vector<Point>& Points() const { return points; }
  int PointCount() const { return static_cast<int>(points.size()); }

  Bounds WorldBounds() const override;

  void OnEnable() override;

 protected:
  void Simulate(float dt) override;
  void CollectDraws(const Camera& camera, std::vector<DrawCall>& out) override;

 private:
  float duration = 0.5f;
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  Color startColor = Colors::White;
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;
  float clock = 0;
  std::vector<Point> points;
  Vector3 lastRecorded{0, 0, 0};
  bool hasLast = false;
  Mesh drawMesh;
  std::vector<Point> line;  // the points drawn this frame (kept to reuse its storage)
};

}  // namespace Engine
