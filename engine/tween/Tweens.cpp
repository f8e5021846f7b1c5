/*
 * Builds tween cores and hands them to the current world's TweenSystem. Each factory fills in the
 * kind, the target and the given end, and Run adds the core and returns a weak handle. Nothing is
 * read from the target here: the start value is taken at the first step, which leaves the caller
 * time to set options on the handle. Kill, IsTweening and KillAll pass through to the system if
 * there is one.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

namespace {

using detail::TweenCore;
using detail::TweenKind;

// A negative or NaN duration fails the comparison and becomes 0, which takes the tween to its end
// on its first step.
std::shared_ptr<TweenCore> NewCore(TweenKind kind, float duration) {
  auto c = std::make_shared<TweenCore>();
  c->kind = kind;
  c->duration = duration > 0 ? duration : 0;
  return c;
}

// The transform is recorded twice: as the object written to, which must be alive for each step,
// and as the target that Kill and IsTweening compare with.
std::shared_ptr<TweenCore> OnTransform(TweenKind kind, Transform& t, const Vector4& given, float duration,
                                       int axis = 0) {
  auto c = NewCore(kind, duration);
  c->transform = &t;
  c->writeTarget = t.weak_from_this();
  c->writeTargetRaw = &t;
  c->target = c->writeTarget;
  c->targetRaw = &t;
  c->given = given;
  c->axis = axis;
  return c;
}

Vector4 V(const Vector3& v) { return Vector4(v, 0.0f); }
Vector4 V(float x) { return Vector4(x, 0.0f, 0.0f, 0.0f); }

}  // namespace

// Needs a current world. The system's list keeps the core alive after the caller's pointer is
// gone.
Tween Tweens::Run(const std::shared_ptr<TweenCore>& core) {
  World::Current().GetSystem<TweenSystem>().Add(core);
  return Tween(core);
}

// No target is set, so until one is given TargetsAlive is true and Kill(target) passes this tween
// by.
Tween Tweens::MakeValue(std::function<Vector4()> getter, std::function<void(const Vector4&)> setter, const Vector4& end,
                        float duration) {
  auto c = NewCore(TweenKind::Value, duration);
  c->getter = std::move(getter);
  c->setter = std::move(setter);
  c->given = end;
  return Run(std::move(c));
}

// Alpha travels in x, the slot used for single numbers.
Tween Tweens::ToAlpha(const std::function<Color()>& getter, const std::function<void(const Color&)>& setter,
                      float alpha, float duration) {
  // The colour's own red, green and blue are read again at every step, so another tween of
  // the colour (or the game) may change them meanwhile.
  return MakeValue([getter] { return Vector4(getter().a, 0.0f, 0.0f, 0.0f); },
                   [getter, setter](const Vector4& v) {
                     Color c = getter();
                     c.a = v.x;
                     setter(c);
                   },
                   V(alpha), duration);
}

Tween Tweens::Move(Transform& t, const Vector3& end, float d) {
  return Run(OnTransform(TweenKind::Position, t, V(end), d));
}
// The last argument picks the axis: 0 is x, 1 is y, 2 is z. `given` carries the single number in x
// whichever axis it is.
Tween Tweens::MoveX(Transform& t, float end, float d) {
  return Run(OnTransform(TweenKind::PositionAxis, t, V(end), d, 0));
}
Tween Tweens::MoveY(Transform& t, float end, float d) {
  return Run(OnTransform(TweenKind::PositionAxis, t, V(end), d, 1));
}
Tween Tweens::MoveZ(Transform& t, float end, float d) {
  return Run(OnTransform(TweenKind::PositionAxis, t, V(end), d, 2));
}
Tween Tweens::LocalMove(Transform& t, const Vector3& end, float d) {
  return Run(OnTransform(TweenKind::LocalPosition, t, V(end), d));
}
Tween Tweens::LocalMoveX(Transform& t, float end, float d) {
  return Run(OnTransform(TweenKind::LocalPositionAxis, t, V(end), d, 0));
}
Tween Tweens::LocalMoveY(Transform& t, float end, float d) {
  return Run(OnTransform(TweenKind::LocalPositionAxis, t, V(end), d, 1));
}
Tween Tweens::LocalMoveZ(Transform& t, float end, float d) {
  return Run(OnTransform(TweenKind::LocalPositionAxis, t, V(end), d, 2));
}
Tween Tweens::Scale(Transform& t, const Vector3& end, float d) {
  return Run(OnTransform(TweenKind::LocalScale, t, V(end), d));
}
Tween Tweens::Scale(Transform& t, float end, float d) { return Scale(t, Vector3(end), d); }
Tween Tweens::ScaleX(Transform& t, float end, float d) {
  return Run(OnTransform(TweenKind::LocalScaleAxis, t, V(end), d, 0));
}
Tween Tweens::ScaleY(Transform& t, float end, float d) {
  return Run(OnTransform(TweenKind::LocalScaleAxis, t, V(end), d, 1));
}
Tween Tweens::ScaleZ(Transform& t, float end, float d) {
  return Run(OnTransform(TweenKind::LocalScaleAxis, t, V(end), d, 2));
}

Tween Tweens::LocalRotate(Transform& t, const Vector3& endEuler, float d, RotateMode mode) {
  auto c = OnTransform(TweenKind::LocalEuler, t, V(endEuler), d);
  // Set before the first step, because Start uses the mode to settle the end angles.
  c->rotateMode = mode;
  return Run(std::move(c));
}

// The points are kept as given; the origin is put before them when the tween starts. An empty list
// leaves the transform where it is.
Tween Tweens::LocalPath(Transform& t, std::vector<Vector3> points, float d) {
  auto c = OnTransform(TweenKind::LocalPath, t, Vector4(0.0f), d);
  c->points = std::move(points);
  return Run(std::move(c));
}

Tween Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut) {
  // The same strength on each axis scales a unit direction evenly, so each offset has that length
  // before fading.
  return ShakePosition(t, duration, Vector3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween Tweens::ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
  auto c = OnTransform(TweenKind::ShakeLocalPosition, t, Vector4(0.0f), duration);
  c->strength = strength;
  c->vibrato = vibrato;
  c->randomness = randomness;
  c->snapping = snapping;
  c->fadeOut = fadeOut;
  // The fade is already in the offsets and their points are evenly spaced in time; another ease
  // would bunch the jumps together.
  c->ease = Ease::Linear;
  // Each shake draws its own seed, so two started together move differently.
  c->seed = World::Current().GetSystem<TweenSystem>().NextSeed();
  return Run(std::move(c));
}

Tween Tweens::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  auto c = OnTransform(TweenKind::PunchScale, t, Vector4(0.0f), duration);
  // The punch is an offset added to the scale read at the start: rest 1 and punch 0.2 swing first
  // to 1.2.
  c->strength = punch;
  c->vibrato = vibrato;
  c->elasticity = elasticity;
  c->ease = Ease::Linear;
  return Run(std::move(c));
}

// Adds the core directly, since Run would return a plain Tween handle. The sequence's length is 0
// at this point.
Sequence Tweens::NewSequence() {
  auto c = NewCore(TweenKind::Sequence, 0);
  c->ease = Ease::Linear;
  World::Current().GetSystem<TweenSystem>().Add(c);
  return Sequence(c);
}

// Without a world or a tween system there is nothing to end, so the answer is 0. FindSystem's
// result is tested for null, unlike the GetSystem used when making tweens.
int Tweens::Kill(const Object& target, bool complete) {
  if (!World::HasCurrent()) return 0;
  auto* system = World::Current().FindSystem<TweenSystem>();
  return system ? system->Kill(target, complete) : 0;
}

bool Tweens::IsTweening(const Object& target) {
  if (!World::HasCurrent()) return false;
  auto* system = World::Current().FindSystem<TweenSystem>();
  return system && system->IsTweening(target);
}

// Unlike Kill, this also ends tweens that have no target.
int Tweens::KillAll(bool complete) {
  if (!World::HasCurrent()) return 0;
  auto* system = World::Current().FindSystem<TweenSystem>();
  return system ? system->KillAll(complete) : 0;
}

}  // namespace Engine
