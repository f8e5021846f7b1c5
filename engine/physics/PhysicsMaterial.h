#pragma once
// PhysicsMaterial: how a collider's surface rubs and bounces (Collider::SetMaterial).
//
// When two colliders touch, each value is combined from the two materials by a combine rule.
// When their rules differ, the stronger rule wins: Maximum over Multiply over Minimum over
// Average. Friction is Coulomb friction: while the surfaces at a contact slide past each other
// (faster than STICK_SPEED) the combined dynamic friction acts, else the combined static
// friction. Bounciness is the fraction of the approach speed kept when bouncing off (0: none,
// 1: all of it); contacts closing slower than about 0.2 units/s never bounce.
//
// The default, on every collider until set: friction 0.6 (both), no bounce, averaged.
namespace Engine {

enum class PhysicsMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicsMaterial {
  /// Sliding speed (units/s) below which a contact uses the static friction.
  static constexpr float STICK_SPEED = 0.05f;

  /// Friction while sliding, >= 0 (values below are read as 0).
  float dynamicFriction = 0.6f;
  /// Friction at rest, >= 0.
  float staticFriction = 0.6f;
  /// 0..1 (values outside are clamped).
  float bounciness = 0;
  PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
  PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

  /// One value of two touching materials: `a` under rule `ruleA`, `b` under `ruleB` (see above).
  static float Combine(float a, PhysicsMaterialCombine ruleA, float b, PhysicsMaterialCombine ruleB);

  friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

}  // namespace Engine
