#pragma once
// AnimationClip: keyframed local position, rotation and scale of named nodes of a hierarchy.
// Keys are (time in seconds, value); sampling interpolates linearly between neighbouring keys
// (rotations along the shortest arc) and holds the first and last values outside them. A
// looping clip wraps its time by Length(); a non-looping one holds its last pose.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class AnimationClip {
 public:
  struct VectorKey {
    float time;
    Vector3 value;
  };
  struct RotationKey {
    float time;
    Quaternion value;
  };
  /// The keys of one node (found by name under the animator's object).
  struct NodeCurves {
    std::string node;
    std::vector<VectorKey> position;
    std::vector<RotationKey> rotation;
    std::vector<VectorKey> scale;
  };
  /// A node's local pose at one time; only the channels the clip has keys for are set.
  struct NodePose {
    bool hasPosition = false, hasRotation = false, hasScale = false;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
  };

  explicit AnimationClip(std::string name, bool looping = true) : name(std::move(name)), looping(looping) {}

  const std::string& Name() const { return name; }
  /// Seconds; the time of the last key unless set.
  float Length() const;
  void SetLength(float seconds) { length = seconds; }
  bool Looping() const { return looping; }
  void SetLooping(bool value) { looping = value; }

  /// Keys may be added in any order.
  void AddPositionKey(const std::string& node, float time, const Vector3& value);
  void AddRotationKey(const std::string& node, float time, const Quaternion& value);
  /// Euler angles in degrees (Transform's convention).
  void AddEulerKey(const std::string& node, float time, const Vector3& localEulerDegrees);
  void AddScaleKey(const std::string& node, float time, const Vector3& value);

  const std::vector<NodeCurves>& Curves() const { return curves; }
  /// The pose of `curves` at `seconds` (not wrapped: see Wrap).
  static NodePose Sample(const NodeCurves& curves, float t);
  /// `seconds` of play brought into the clip: wrapped when looping, clamped otherwise.
  float Wrap(float seconds) const;

 private:
  NodeCurves& Curves(const std::string& node);
  std::string name;
  bool looping;
  float length = -1;
  std::vector<NodeCurves> curves;
};

}  // namespace Engine
