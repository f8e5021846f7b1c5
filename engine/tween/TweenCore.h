#pragma once
// The state of one tween or sequence, shared between the TweenSystem (which owns it while it
// runs) and the weak Tween handles. Game code never touches it; see Tween.h and Tweens.h.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Transform;

/// How a looping tween starts each new loop.
enum class LoopType {
  Restart,      ///< jumps back to the start value
  Yoyo,         ///< plays backwards every second loop (the ease mirrored in time)
  Incremental,  ///< each loop continues from where the last one ended (start and end move on)
};

/// How a rotation by Euler angles travels.
enum class RotateMode {
  Fast,           ///< the shortest way on each axis (at most 180 degrees)
  FastBeyond360,  ///< the Euler values themselves: -360 on z is one full turn
};

namespace detail {

enum class TweenKind : std::uint8_t {
  Value,
  Position,
  LocalPosition,
  PositionAxis,
  LocalPositionAxis,
  LocalScale,
  LocalScaleAxis,
  LocalEuler,
  LocalPath,
  ShakeLocalPosition,
  PunchScale,
  Sequence,
};

struct TweenCore;

struct SequenceItem {
  double start = 0;
  std::shared_ptr<TweenCore> tween;  // or a callback
  std::function<void()> callback;
  bool fired = false;
  double lastTime = -1;  // the child's time at the last pass, to skip children at rest
};

struct TweenCore {
  static constexpr double EPSILON = 1e-6;
  static constexpr double ENDLESS = std::numeric_limits<double>::infinity();

  TweenKind kind = TweenKind::Value;
  // Life.
  bool active = true;  // false once killed or completed
  bool paused = false;
  bool started = false;  // the delay is over and the start value was taken
  bool inSequence = false;
  bool completeFired = false;
  // Options.
  bool realTime = false;
  bool relative = false;
  bool startFixed = false;  // From(...) decided the start value
  bool endFixed = false;    // From() decided the end value
  bool snapping = false;
  bool fadeOut = true;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  int loops = 1;  // -1: endless
  int axis = 0;
  Ease ease = Eases::DEFAULT;
  float duration = 0;
  float delay = 0;
  double elapsed = 0;  // time since the tween began, delay included (root tweens)
  // What it writes, and whom it belongs to (for kill-by-target). Both checked every frame.
  Transform* transform = nullptr;
  std::weak_ptr<Object> writeTarget;
  Object* writeTargetRaw = nullptr;
  std::weak_ptr<Object> target;
  Object* targetRaw = nullptr;
  // Values (every value type travels as four floats).
  Vector4 given{0.0f};
  Vector4 start{0.0f};
  Vector4 end{0.0f};
  std::function<Vector4()> getter;
  std::function<void(const Vector4&)> setter;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  // Shake, punch and path.
  Vector3 strength{0.0f};
  int vibrato = 10;
  float randomness = 90;
  float elasticity = 1;
  std::uint32_t seed = 1;
  std::vector<Vector3> points;  // path waypoints, or shake/punch offsets
  std::vector<float> pathLengths;
  // Sequences.
  std::vector<SequenceItem> items;
  double sequenceLength = 0;
  double lastInsertStart = 0;
  int lastLoop = -1;

  /// Delay plus every loop; ENDLESS for endless loops.
  double TotalDuration() const;
  /// The objects it writes to and belongs to are still alive.
  bool TargetsAlive() const;
  /// Moves the tween to `time` seconds since it began (delay included) and applies the value
  /// there; runs onUpdate. Returns true when that is the end of its last loop. Does not run the
  /// tween's own onComplete (the caller does, once).
  bool Goto(double time);
  /// Jumps to the end (of the current loop when endless) and applies it.
  void GotoEnd();
  void FireComplete();
  /// From(): the given end becomes the start, the current value the end; applied at once.
  void FromCurrent();
  /// From(value): starts at `value` (applied at once) and runs to the given end.
  void FromValue(const Vector4& value);

 private:
  void Start();
  Vector4 Read() const;
  void Write(const Vector4& value);
  void Apply(int loopIndex, double position);
  void ApplySequence(int loopIndex, double position);
  void RunItems(int loopIndex, double position);
  void RewindItems();
  void PrepareShake();
  void PreparePunch();
  void PreparePath();
  Vector3 Offsets(float t) const;
};

/// Calls `f`, logging an exception as the engine boundary does; `where` names the callback.
void GuardTweenCallback(const std::function<void()>& f, const char* where);

}  // namespace detail
}  // namespace Engine
