#pragma once
// Tweens: making tweens, and finding them by their target. Every tween is made in the current
// world and runs in its TweenSystem (see TweenSystem.h for when it advances). Durations are in
// seconds of game time unless SetRealTime is given; the default ease is OutQuad.
//
// Transform tweens write local or world values of the transform and belong to it (killed when
// it is destroyed, found by Tweens::Kill(transform)):
//   Move / LocalMove            position / local position to a point
//   MoveX|Y|Z / LocalMoveX|Y|Z  one axis of either
//   Scale (vector or uniform), ScaleX|Y|Z   local scale
//   LocalRotate(euler, mode)    local rotation by Euler angles in degrees; RotateMode::Fast takes
//                               the short way, FastBeyond360 turns by the full difference (with
//                               SetRelative, -360 on z is one whole turn)
//   LocalPath(points)           local position along straight lines from where it is through
//                               each point in turn, at constant speed (eased as a whole)
//   ShakePosition               local position jumps around its rest position: `vibrato` moves per
//                               second, each of length `strength` (per axis for a vector) in a
//                               direction turned by up to `randomness` degrees from straight
//                               back; `fadeOut` shrinks them to 0; `snapping` rounds to whole
//                               units; it ends exactly at the rest position (linear by default)
//   PunchScale                  local scale swings to rest + punch, back past rest by
//                               `elasticity` (0..1) of that, and so on `vibrato` times per
//                               second, shrinking to rest at the end (linear by default)
//
// Any value: To(getter, setter, end, duration) for float, int (rounded to nearest), Vector2,
// Vector3 and Vector4/Color; ToAlpha tweens only the alpha of a colour. This is the extension
// point for other modules' targets (materials, renderers, UI graphics): wrap the object's own
// getter and setter and give the object as the target, for example
//   inline Tween Fade(Renderer& r, float alpha, float d) {
//     return Tweens::ToAlpha([&r] { return r.Color(); }, [&r](const Color& c) { r.SetColor(c); },
//                            alpha, d).SetTarget(r);
//   }
// so the tween dies with the renderer and Tweens::Kill(renderer) finds it. A value tween with no
// target runs until it ends or is killed: give a target whenever the setter touches an object.
#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Object;
class Transform;

class Tweens {
 public:
  /// A value tween through a getter and a setter; V is float, int, Vector2, Vector3 or Vector4.
  template <class Get, class Set, class V>
  static Tween To(Get getter, Set setter, V end, float duration);
  /// The alpha of a colour from its current value to `alpha`; red, green and blue are kept.
  static Tween ToAlpha(const std::function<Color()>& getter, const std::function<void(const Color&)>& setter,
                       float alpha, float duration);

  static Tween Move(Transform& t, const Vector3& end, float duration);
  static Tween MoveX(Transform& t, float end, float duration);
  static Tween MoveY(Transform& t, float end, float duration);
  static Tween MoveZ(Transform& t, float end, float duration);
  static Tween LocalMove(Transform& t, const Vector3& end, float duration);
  static Tween LocalMoveX(Transform& t, float end, float duration);
  static Tween LocalMoveY(Transform& t, float end, float duration);
  static Tween LocalMoveZ(Transform& t, float end, float duration);
  static Tween Scale(Transform& t, const Vector3& end, float duration);
  static Tween Scale(Transform& t, float end, float duration);
  static Tween ScaleX(Transform& t, float end, float duration);
  static Tween ScaleY(Transform& t, float end, float duration);
  static Tween ScaleZ(Transform& t, float end, float duration);
  static Tween LocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalPath(Transform& t, std::vector<Vector3> points, float duration);
  static Tween ShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                             float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
  static Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
  static Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

  /// An empty sequence, to be filled at once (see Sequence.h).
  static Sequence NewSequence();

  /// Ends every running tween of `target` (Kill, or Complete with `complete`); how many ended.
  static int Kill(const Object& target, bool complete = false);
  static int Complete(const Object& target) { return Kill(target, true); }
  static bool IsTweening(const Object& target);
  static int KillAll(bool complete = false);

  /// Registers a tween made by hand (the factories above use it).
  static Tween Run(const std::shared_ptr<detail::TweenCore>& core);

 private:
  static Tween MakeValue(std::function<Vector4()> getter, std::function<void(const Vector4&)> setter,
                         const Vector4& end, float duration);
};

template <class Get, class Set, class V>
Tween Tweens::To(Get getter, Set setter, V end, float duration) {
  if constexpr (std::is_integral_v<V>) {
    return MakeValue([getter]() mutable { return Vector4(static_cast<float>(getter()), 0.0f, 0.0f, 0.0f); },
                     [setter](const Vector4& v) mutable {
                       using I = std::decay_t<decltype(getter())>;
                       setter(static_cast<I>(std::lround(v.x)));
                     },
                     Vector4(static_cast<float>(end), 0.0f, 0.0f, 0.0f), duration);
  } else if constexpr (std::is_floating_point_v<V>) {
    return MakeValue([getter]() mutable { return Vector4(static_cast<float>(getter()), 0.0f, 0.0f, 0.0f); },
                     [setter](const Vector4& v) mutable { setter(v.x); },
                     Vector4(static_cast<float>(end), 0.0f, 0.0f, 0.0f), duration);
  } else if constexpr (std::is_same_v<V, Vector2>) {
    return MakeValue([getter]() mutable { return Vector4(Vector2(getter()), 0.0f, 0.0f); },
                     [setter](const Vector4& v) mutable { setter(Vector2(v)); }, Vector4(end, 0.0f, 0.0f), duration);
  } else if constexpr (std::is_same_v<V, Vector3>) {
    return MakeValue([getter]() mutable { return Vector4(Vector3(getter()), 0.0f); },
                     [setter](const Vector4& v) mutable { setter(Vector3(v)); }, Vector4(end, 0.0f), duration);
  } else {
    static_assert(std::is_same_v<V, Vector4>, "tweened values are float, int, Vector2, Vector3 or Vector4/Color");
    return MakeValue([getter]() mutable { return Vector4(getter()); },
                     [setter](const Vector4& v) mutable { setter(v); }, end, duration);
  }
}

}  // namespace Engine
