/*
 * Keeps each node's keys sorted by time and reads poses back from them. The Add functions find or
 * create the node's curves and insert in time order, which Length, Locate and Sample all depend
 * on. Play time goes through Wrap first, and the result is passed to Sample for one node's curves
 * at a time, as Animator::Apply does.
 */
#include "engine/render/AnimationClip.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

template <class Key>
void Insert(std::vector<Key>& keys, const Key& key) {
  // upper_bound places a key after those of equal time, so keys sharing a time keep the order they
  // were added in.
  auto it = std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const Key& k) { return t < k.time; });
  keys.insert(it, key);
}

// Index of the last key at or before t, and the blend factor towards the next one.
template <class Key>
bool Locate(const std::vector<Key>& keys, float t, size_t& i, float& f) {
  if (keys.empty()) return false;
  if (t <= keys.front().time) {
    i = 0;
    f = 0;
    return true;
  }
  if (t >= keys.back().time) {
    i = keys.size() - 1;
    f = 0;
    return true;
  }
  // The early returns leave t strictly between the first and last times, so keys[i + 1] exists.
  // With keys at 0, 1 and 3, t = 1.5 gives i = 1 and f = 0.5 / 2 = 0.25.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  i = static_cast<size_t>(it - keys.begin()) - 1;
  const float span = keys[i + 1].time - keys[i].time;
  f = span > 0 ? (t - keys[i].time) / span : 0;
  return true;
}

Vector3 SampleVector(const std::vector<AnimationClip::VectorKey>& keys, float t, bool& has) {
  size_t i;
  float f;
  has = Locate(keys, t, i, f);
  if (!has) return Vector3(0);
  // Has to come before the mix: at the last key, i + 1 would be past the end.
  if (f == 0) return keys[i].value;
  return glm::mix(keys[i].value, keys[i + 1].value, f);
}

}  // namespace

float AnimationClip::Length() const {
  // A negative length means none was set; an explicit 0 counts as set and makes Wrap return 0.
  if (length >= 0) return length;
  float last = 0;
  for (const NodeCurves& c : curves) {
    if (!c.position.empty()) last = std::max(last, c.position.back().time);
    if (!c.rotation.empty()) last = std::max(last, c.rotation.back().time);
    if (!c.scale.empty()) last = std::max(last, c.scale.back().time);
  }
  return last;
}

// The returned reference holds only until another node is added, because push_back may move the
// elements.
AnimationClip::NodeCurves& AnimationClip::Curves(const std::string& node) {
  for (NodeCurves& c : curves)
    if (c.node == node) return c;
  curves.push_back(NodeCurves{node, {}, {}, {}});
  return curves.back();
}

void AnimationClip::AddPositionKey(const std::string& node, float time, const Vector3& value) {
  Insert(Curves(node).position, VectorKey{time, value});
}

void AnimationClip::AddRotationKey(const std::string& node, float time, const Quaternion& value) {
  Insert(Curves(node).rotation, RotationKey{time, glm::normalize(value)});
}

void AnimationClip::AddEulerKey(const std::string& node, float time, const Vector3& degrees) {
  AddRotationKey(node, time, EulerToQuaternion(degrees));
}

void AnimationClip::AddScaleKey(const std::string& node, float time, const Vector3& value) {
  Insert(Curves(node).scale, VectorKey{time, value});
}

AnimationClip::NodePose AnimationClip::Sample(const NodeCurves& c, float t) {
  NodePose pose;
  pose.position = SampleVector(c.position, t, pose.hasPosition);
  Vector3 s = SampleVector(c.scale, t, pose.hasScale);
  // Without scale keys SampleVector returns zero, so the pose must keep its default scale of 1.
  if (pose.hasScale) pose.scale = s;
  size_t i;
  float f;
  if ((pose.hasRotation = Locate(c.rotation, t, i, f))) {
    if (f == 0) {
      pose.rotation = c.rotation[i].value;
    } else {
      Quaternion a = c.rotation[i].value, b = c.rotation[i + 1].value;
      if (glm::dot(a, b) < 0) b = -b;  // the shorter way round
      pose.rotation = glm::normalize(Slerp(a, b, f));
    }
  }
  return pose;
}

float AnimationClip::Wrap(float seconds) const {
  const float len = Length();
  if (len <= 0) return 0;
  if (!looping) return std::clamp(seconds, 0.0f, len);
  float t = Mathf::Fmod(seconds, len);
  // A negative remainder is moved up one length: -0.5 in a 2 second clip becomes 1.5.
  if (t < 0) t += len;
  return t;
}

}  // namespace Engine
