#pragma once
// Tween: a weak handle to a running tween (or sequence, see Sequence.h). Every call is safe on
// a tween that has ended (completed or killed) or on a default-constructed handle: options and
// controls then do nothing and the queries answer false / 0.
//
// Options are set right after creation, in the same frame, before the tween's first step:
//   Tweens::LocalMoveY(rect, 100, 1.0f).SetRelative().SetEase(Ease::OutCubic);
//   Tweens::Scale(t, 1.0f, 0.25f).From(Vector3(0.0f));            // from 0 to 1, at once
//   Tweens::LocalMoveY(t, 5, 1.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
//
// Start and end values: the start value is read when the delay is over (its first step);
// SetRelative makes the given end an offset from that start; From() swaps them (the tween runs
// from the given value back to the current one) and From(v) starts at v; both apply their
// start value at once. Set SetRelative before From().
// Loops: SetLoops(n, type), n = -1 for endless. Restart jumps back, Yoyo plays every second
// loop backwards, Incremental moves on by the change each loop. At the end of the last loop
// the end value is applied exactly (for an even yoyo that is the start value).
// Callbacks: OnUpdate after every step (the value is already applied); OnComplete once, when
// the last loop ends or on Complete() / Kill(true), never on Kill(). An exception thrown by a
// callback is logged as an Exception and the tween goes on.
// Routines: `co_await tween;` resumes in the routine phase of the first frame after the tween
// ended (completed or killed); at once when it has already ended.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

class Object;
class Sequence;

class Tween {
 public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : core(core) {}

  Tween& SetEase(Ease ease);
  /// By name ("OutBack"); an unknown name logs a warning and keeps the ease as it was.
  Tween& SetEase(std::string_view name);
  /// Seconds before the tween starts (game or real time as the tween runs).
  Tween& SetDelay(float seconds);
  Tween& SetRelative(bool relative = true);
  Tween& From();
  Tween& From(float start);
  Tween& From(const Vector2& start);
  Tween& From(const Vector3& start);
  Tween& From(const Vector4& start);
  /// `count` loops in all (1 = play once), -1 for endless.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Advance by real (unscaled) time instead of game time.
  Tween& SetRealTime(bool realTime = true);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  /// The object the tween belongs to: found by Tweens::Kill(target) and killed (without
  /// completing) when the target is destroyed. Transform tweens belong to their transform.
  Tween& SetTarget(Object& target);

  /// Ends the tween; with `complete` it first jumps to its end and runs OnComplete.
  void Kill(bool complete = false) const;
  /// Jumps to the end (of the current loop when endless), runs OnComplete and ends.
  void Complete() const { Kill(true); }
  void Pause() const;
  void Play() const;

  /// Not yet completed or killed (a tween whose target was destroyed reads as killed at once).
  bool IsActive() const;
  /// Active and not paused (also while its delay runs).
  bool IsPlaying() const;
  /// Length of one loop, seconds.
  float Duration() const;
  /// Seconds since it began, delay included.
  float Elapsed() const;

  bool await_ready() const noexcept { return !IsActive(); }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}

 protected:
  std::shared_ptr<detail::TweenCore> Lock() const { return core.lock(); }
  std::weak_ptr<detail::TweenCore> core;
  friend class Sequence;
};

}  // namespace Engine
