/*
 * Puts a tween at a given point of its timeline. Goto takes an absolute time, removes the delay
 * and splits the rest into a loop index and a position in that loop; Apply turns those into a
 * value, and Write hands it to the transform or the setter. The first Goto past the delay calls
 * Start, which fixes the end points or builds the point table of a shake, punch or path. A
 * sequence instead passes the time on to its children through their own Goto. Goto only reports
 * that the end was reached: firing OnComplete is left to the caller.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine::detail {

namespace {

// A small generator of its own, so that shakes never move the game's random sequence.
struct ShakeRandom {
  // Must not be 0: the shifts and xors would then yield 0 forever.
  std::uint32_t state;
  float Next() {  // [0, 1)
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Keeps 24 bits, as many as a float holds exactly, so the result can't round up to 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  Vector3 UnitVector() {
    const float z = Next() * 2.0f - 1.0f;
    const float a = Next() * 2.0f * Mathf::PI;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * Mathf::Cos(a), r * Mathf::Sin(a), z);
  }
};

// Brings an angle difference into (-180, 180]: 340 becomes -20, and -180 becomes 180.
float WrapDelta(float degrees) {
  float d = Mathf::Fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// `vibrato` counts segments per second: 10 over 0.25 s is 2.5, rounded to 3. The minimum of 2
// leaves at least one point between the fixed ends and keeps the n - 1 divisor in PreparePunch
// above zero.
int SegmentCount(int vibrato, float duration) {
  return std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
}

}  // namespace

void GuardTweenCallback(const std::function<void()>& f, const char* where) {
  if (!f) return;
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(e.what(), where);
  } catch (...) {
    Log::Exception("unknown exception", where);
  }
}

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
double TweenCore::TotalDuration() const {
  if (loops < 0) return ENDLESS;
  return static_cast<double>(delay) + static_cast<double>(duration) * std::max(1, loops);
}

// A target that was never set counts as alive. The weak pointer is tested first, so the raw
// pointer isn't followed once the object is gone.
bool TweenCore::TargetsAlive() const {
  if (writeTargetRaw && (writeTarget.expired() || !writeTargetRaw->IsAlive())) return false;
  if (targetRaw && (target.expired() || !targetRaw->IsAlive())) return false;
  return true;
}

// Packs every kind into a Vector4, a single axis in x, so that Apply can blend them all with the
// same arithmetic. Transform kinds use `transform` unchecked; RunItems therefore tests
// TargetsAlive before it steps a child.
Vector4 TweenCore::Read() const {
  switch (kind) {
    case TweenKind::Value: return getter ? getter() : Vector4(0.0f);
    case TweenKind::Position: return Vector4(transform->Position(), 0.0f);
    case TweenKind::LocalPosition:
    case TweenKind::LocalPath:
    case TweenKind::ShakeLocalPosition: return Vector4(transform->LocalPosition(), 0.0f);
    case TweenKind::PositionAxis: return Vector4(transform->Position()[axis], 0.0f, 0.0f, 0.0f);
    case TweenKind::LocalPositionAxis: return Vector4(transform->LocalPosition()[axis], 0.0f, 0.0f, 0.0f);
    case TweenKind::LocalScale:
    case TweenKind::PunchScale: return Vector4(transform->LocalScale(), 0.0f);
    case TweenKind::LocalScaleAxis: return Vector4(transform->LocalScale()[axis], 0.0f, 0.0f, 0.0f);
    case TweenKind::LocalEuler: return Vector4(transform->LocalEulerAngles(), 0.0f);
    case TweenKind::Sequence: break;
  }
  return Vector4(0.0f);
}

void TweenCore::Write(const Vector4& v) {
  const Vector3 v3(v);
  switch (kind) {
    case TweenKind::Value:
      if (setter) setter(v);
      return;
    case TweenKind::Position: transform->SetPosition(v3); return;
    case TweenKind::LocalPosition:
    case TweenKind::LocalPath: transform->SetLocalPosition(v3); return;
    case TweenKind::ShakeLocalPosition: transform->SetLocalPosition(snapping ? glm::round(v3) : v3); return;
    case TweenKind::PositionAxis: {
      // The other two axes are read afresh on each write, so tweens on different axes of one
      // transform can run together.
      Vector3 p = transform->Position();
      p[axis] = v.x;
      transform->SetPosition(p);
      return;
    }
    case TweenKind::LocalPositionAxis: {
      Vector3 p = transform->LocalPosition();
      p[axis] = v.x;
      transform->SetLocalPosition(p);
      return;
    }
    case TweenKind::LocalScale:
    case TweenKind::PunchScale: transform->SetLocalScale(v3); return;
    case TweenKind::LocalScaleAxis: {
      Vector3 s = transform->LocalScale();
      s[axis] = v.x;
      transform->SetLocalScale(s);
      return;
    }
    case TweenKind::LocalEuler: transform->SetLocalEulerAngles(v3); return;
    case TweenKind::Sequence: return;
  }
}

void TweenCore::FromCurrent() {
  const Vector4 current = Read();
  // With current 10 and given 5, a relative tween runs from 15 to 10, others from 5 to 10. Both
  // ends are now fixed, so Start won't read them again.
  start = relative ? current + given : given;
  end = current;
  startFixed = endFixed = true;
  Write(start);
}

void TweenCore::FromValue(const Vector4& value) {
  start = value;
  startFixed = true;
  // The end stays open until Start, which then measures a relative end from this new start value.
  endFixed = false;
  Write(start);
}

// Must run once per tween: PreparePath replaces the waypoints in `points` with its own table, and
// a second run would add the origin again.
void TweenCore::Start() {
  started = true;
  switch (kind) {
    case TweenKind::Sequence: lastLoop = 0; return;
    case TweenKind::ShakeLocalPosition:
      start = Read();
      PrepareShake();
      return;
    case TweenKind::PunchScale:
      start = Read();
      PreparePunch();
      return;
    case TweenKind::LocalPath:
      start = Read();
      PreparePath();
      return;
    default: break;
  }
  if (!startFixed) start = Read();
  if (!endFixed) end = relative ? start + given : given;
  // Fast rotation takes the short way round: from 10 to 350 the difference of 340 becomes -20, so
  // the end is stored as -10.
  if (kind == TweenKind::LocalEuler && rotateMode == RotateMode::Fast)
    for (int i = 0; i < 3; ++i) end[i] = start[i] + WrapDelta(end[i] - start[i]);
}

void TweenCore::PrepareShake() {
  const int n = SegmentCount(vibrato, duration);
  ShakeRandom random{seed ? seed : 1u};
  // The first and last offsets stay zero, so the shake leaves from and returns to the start
  // position.
  std::vector<Vector3> offsets(static_cast<size_t>(n) + 1, Vector3(0.0f));
  Vector3 direction = random.UnitVector();
  for (int k = 1; k < n; ++k) {
    if (k > 1) {
      // Each new direction turns away from the opposite of the last by up to `randomness`.
      const Vector3 back = -direction;
      Vector3 axisOfTurn = glm::cross(back, random.UnitVector());
      // A random vector nearly parallel to `back` gives a cross product too short to normalize, so
      // a fixed vector takes its place.
      if (glm::length(axisOfTurn) < 1e-4f) axisOfTurn = glm::cross(back, Vector3(0, 1, 0.5f));
      const float angle = (random.Next() * 2.0f - 1.0f) * randomness;
      direction = glm::normalize(AngleAxis(angle, glm::normalize(axisOfTurn)) * back);
    }
    // With 4 segments the three inner offsets fade to 0.75, 0.5 and 0.25 of the strength.
    const float fade = fadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
    offsets[static_cast<size_t>(k)] = direction * strength * fade;
  }
  points = std::move(offsets);
}

void TweenCore::PreparePunch() {
  const int n = SegmentCount(vibrato, duration);
  std::vector<Vector3> offsets(static_cast<size_t>(n) + 1, Vector3(0.0f));
  const float e = std::clamp(elasticity, 0.0f, 1.0f);
  for (int k = 1; k < n; ++k) {
    // Dividing by n - 1 gives the first swing full strength. With 4 segments and elasticity 0.5
    // the swings are 1, -1/3 and 1/3; elasticity 0 removes the swings to the opposite side.
    const float amplitude = static_cast<float>(n - k) / static_cast<float>(n - 1);
    offsets[static_cast<size_t>(k)] = (k % 2 == 1) ? strength * amplitude : -strength * amplitude * e;
  }
  points = std::move(offsets);
}

void TweenCore::PreparePath() {
  const Vector3 origin(start);
  std::vector<Vector3> path{origin};
  // Relative waypoints are offsets from the origin, not from the waypoint before.
  for (const Vector3& w : points) path.push_back(relative ? origin + w : w);
  points = std::move(path);
  pathLengths.assign(points.size(), 0.0f);
  // Running totals: segments of length 3 and 4 give 0, 3, 7.
  for (size_t i = 1; i < points.size(); ++i)
    pathLengths[i] = pathLengths[i - 1] + glm::length(points[i] - points[i - 1]);
}

Vector3 TweenCore::Offsets(float t) const {
  const int n = static_cast<int>(points.size()) - 1;
  if (n <= 0) return Vector3(0.0f);
  const float segment = t * static_cast<float>(n);
  const int k = std::clamp(static_cast<int>(std::floor(segment)), 0, n - 1);
  const float u = segment - static_cast<float>(k);
  // At t = 1 the clamp keeps k on the last segment with u = 1, so the last point is returned
  // exactly; an ease that overshoots 1 holds there too.
  if (u >= 1.0f) return points[static_cast<size_t>(k) + 1];
  return points[static_cast<size_t>(k)] * (1.0f - u) + points[static_cast<size_t>(k) + 1] * u;
}

void TweenCore::Apply(int loopIndex, double position) {
  if (kind == TweenKind::Sequence) {
    ApplySequence(loopIndex, position);
    return;
  }
  double fraction = duration > 0 ? position / static_cast<double>(duration) : 1.0;
  // Time is mirrored before easing, so a backward loop retraces the forward curve.
  if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) fraction = 1.0 - fraction;
  const float e = Eases::Evaluate(ease, static_cast<float>(fraction));
  const float steps = loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
  switch (kind) {
    case TweenKind::ShakeLocalPosition:
    case TweenKind::PunchScale: Write(start + Vector4(Offsets(e), 0.0f)); return;
    case TweenKind::LocalPath: {
      const float total = pathLengths.empty() ? 0.0f : pathLengths.back();
      Vector3 p = points.empty() ? Vector3(start) : points.back();
      // A positive total implies at least two points, so index 1 exists. From e = 1 on, the last
      // point is used as it is.
      if (total > 0 && e < 1.0f) {
        const float at = e * total;
        // Finds the segment by distance, so speed depends on the ease and not on waypoint spacing:
        // with totals 0, 3, 7 and e = 0.5, `at` is 3.5, which is 0.125 into the second segment.
        size_t i = 1;
        while (i + 1 < points.size() && pathLengths[i] < at) ++i;
        const float length = pathLengths[i] - pathLengths[i - 1];
        const float u = length > 0 ? (at - pathLengths[i - 1]) / length : 1.0f;
        p = points[i - 1] * (1.0f - u) + points[i] * u;
      }
      if (steps != 0 && points.size() > 1) p += (points.back() - points.front()) * steps;
      Write(Vector4(p, 0.0f));
      return;
    }
    default: {
      // This form gives the start and the end values exactly at 0 and 1.
      Vector4 v = start * (1.0f - e) + end * e;
      // From 0 to 10, loop index 2 at e = 0.5 gives 5 + 20 = 25.
      if (steps != 0) v += (end - start) * steps;
      Write(v);
      return;
    }
  }
}

bool TweenCore::Goto(double time) {
  // Returns before Start, so the start value isn't read while the delay runs. EPSILON lets a time
  // that falls just short through rounding count as reached.
  if (time + EPSILON < delay) return false;
  if (!started) Start();
  const double local = std::max(0.0, time - static_cast<double>(delay));
  const int loopCount = loops == 0 ? 1 : loops;
  int loopIndex = 0;
  double position = 0;
  bool finished = false;
  if (duration <= 0) {
    // With no length, the tween lands on its last loop at once, so Incremental and Yoyo end on the
    // right value; an endless one never reports finished.
    loopIndex = loopCount < 0 ? 0 : loopCount - 1;
    finished = loopCount >= 0;
  } else if (loopCount >= 0 && local + EPSILON >= static_cast<double>(duration) * loopCount) {
    // The final moment belongs to the last loop, not to a new one: duration 2 with 3 loops at
    // local 6 gives loop 2, position 2.
    loopIndex = loopCount - 1;
    position = duration;
    finished = true;
  } else {
    loopIndex = static_cast<int>(std::floor((local + EPSILON) / duration));
    // EPSILON can pick the next loop slightly early, which would make the position negative.
    position = std::max(0.0, local - static_cast<double>(duration) * loopIndex);
  }
  Apply(loopIndex, position);
  GuardTweenCallback(onUpdate, "OnUpdate of a tween");
  return finished;
}

void TweenCore::GotoEnd() {
  if (loops >= 0) {
    Goto(TotalDuration());
    return;
  }
  if (!started) Start();
  // An endless tween has no final time, so it goes to the end of the loop that `elapsed` is in, or
  // of loop 0 during the delay.
  const double local = std::max(0.0, elapsed - static_cast<double>(delay));
  const int loopIndex = duration > 0 ? static_cast<int>(std::floor((local + EPSILON) / duration)) : 0;
  Apply(loopIndex, duration);
  GuardTweenCallback(onUpdate, "OnUpdate of a tween");
}

void TweenCore::FireComplete() { GuardTweenCallback(onComplete, "OnComplete of a tween"); }

void TweenCore::ApplySequence(int loopIndex, double position) {
  // A long step may cross several loops. Each one left behind is first played to its end, so its
  // callbacks and child completions aren't lost: from loop 0 to 2, loops 0 and 1 finish before
  // loop 2 is positioned.
  while (lastLoop < loopIndex) {
    RunItems(lastLoop, duration);
    ++lastLoop;
    // A yoyo continues from where the last loop ended, so its children stay put.
    if (loopType != LoopType::Yoyo) RewindItems();
    for (auto& item : items) {
      item.fired = false;
      if (item.tween) item.tween->completeFired = false;
    }
  }
  RunItems(loopIndex, position);
}

void TweenCore::RunItems(int loopIndex, double position) {
  const bool backward = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
  const double p = backward ? static_cast<double>(duration) - position : position;
  auto run = [&](SequenceItem& item) {
    if (!item.tween) {
      if (!backward && !item.fired && p + EPSILON >= item.start) {
        item.fired = true;
        GuardTweenCallback(item.callback, "callback of a tween sequence");
      }
      return;
    }
    TweenCore& child = *item.tween;
    if (!child.active || !child.TargetsAlive()) return;
    double t = p - item.start;
    // A child whose turn hasn't come isn't started, so it reads its start value only after earlier
    // children have moved the property. Once started, it is clamped to 0 instead, which lets a
    // backward pass return it to its start.
    if (t + EPSILON < 0 && !child.started) return;
    t = std::clamp(t, 0.0, child.TotalDuration());
    // A child resting at either end isn't stepped again, which avoids repeated OnUpdate calls and
    // a second OnComplete after ApplySequence has cleared the flags.
    if (t == item.lastTime) return;
    item.lastTime = t;
    const bool done = child.Goto(t);
    if (done && !child.completeFired) {
      child.completeFired = true;
      child.FireComplete();
    }
  };
  // Index loops: a callback may kill the sequence, but items are never added once it runs.
  if (!backward) {
    for (size_t i = 0; i < items.size(); ++i) run(items[i]);
  } else {
    // Later items are undone first, so where two children move the same property, the earlier one
    // has the last word.
    for (size_t i = items.size(); i-- > 0;) run(items[i]);
  }
}

void TweenCore::RewindItems() {
  // Reverse order matters: if one child moved x from 0 to 5 and the next from 5 to 8, rewinding
  // the second writes 5 and then the first writes 0. Forward order would leave x at 5.
  for (size_t i = items.size(); i-- > 0;) {
    auto& item = items[i];
    if (!item.tween || !item.tween->started || !item.tween->active || !item.tween->TargetsAlive()) continue;
    item.tween->Goto(0);
    item.lastTime = 0;
  }
}

}  // namespace Engine::detail
