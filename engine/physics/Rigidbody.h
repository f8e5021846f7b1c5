#pragma once
// Rigidbody: makes its object (and the colliders on it and below it, up to the next body) move
// under physics. Units: world units, seconds, kilograms, radians per second.
//
// Dynamic (the default) or kinematic (switchable at any time: switching rebuilds the body, so
// its contacts start afresh and report contact-enter again). A dynamic body is moved by gravity,
// forces and contacts; its transform is written after every step, and a transform written by the
// game is taken up as a teleport at the next step or query. A kinematic body moves only where the
// game puts it: MovePosition/MoveRotation move it by the end of the next step, sweeping its
// shapes along the way (every collider met on the way reports contact-enter, in path order);
// writing its transform teleports it without a sweep.
//
// One step of a dynamic body, in order: velocity += (gravity + forces / mass) × dt, contacts and
// joints solved, velocity ×= 1 / (1 + drag × dt), angular velocity ×= 1 / (1 + angularDrag × dt)
// and capped to MaxAngularVelocity, position += velocity × dt (semi-implicit Euler), moves
// clamped at the first hit when a step's motion exceeds the body's smallest half extent (CCD).
//
// Interpolation (SetInterpolation(true)): physics steps at its own rate (50 a second by default)
// while frames come at 60, so a body drawn where each step left it moves by one step on some
// frames and by none on others. An interpolating body's transform shows instead, from the end
// of the frame's fixed steps (Update, LateUpdate, drawing, audio), the pose between its last two
// simulated ones, as far between them as the frame's time has gone past the last step; the
// objects below it follow. FixedUpdate, the physics step and Position()/Rotation() see the
// simulated pose: the shown one goes back at the start of the next frame. The drawn pose lags
// the simulation by up to one step. Writing the transform while it shows a drawn pose teleports
// the body there as always (and the next drawn poses start from there); disabling the body
// leaves its object at the simulated pose.
//
// Sleeping: a body that stays below 0.3 units/s and 0.3 rad/s for 2 seconds sleeps. Every call
// that moves a body (setting velocities, forces, moves, teleports, WakeUp) wakes it, and touching
// an awake body wakes it, so bodies that gameplay moves never sleep through it.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ForceMode.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"

namespace Engine {

struct Collision;
class Collider;
class PhysicsWorld;
namespace PhysicsDetail {
struct BodyState;
}

class Rigidbody final : public Component {
 public:
  static constexpr float DEFAULT_MAX_ANGULAR_VELOCITY = 7.0f;

  Rigidbody();
  ~Rigidbody() override;

  /// Kilograms, > 0, default 1.
  float Mass() const { return mass; }
  void SetMass(float value);
  /// Linear drag per second (>= 0, default 0): see the step above.
  float Drag() const { return drag; }
  void SetDrag(float value);
  /// Angular drag per second (>= 0, default 0.05).
  float AngularDrag() const { return angularDrag; }
  void SetAngularDrag(float value);
  /// Whether the world's gravity acts on this body (default true).
  bool UseGravity() const { return useGravity; }
  void SetUseGravity(bool value);
  bool IsKinematic() const { return isKinematic; }
  void SetIsKinematic(bool value);

  /// Velocity of the centre of mass, world units per second, world axes.
  Vector3 Velocity() const;
  /// Ignored by kinematic bodies (they move by MovePosition).
  void SetVelocity(const Vector3& value);
  /// Radians per second about world axes (right-handed). Values set are capped at the next step.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& value);
  /// Cap on |AngularVelocity| in radians per second, applied every step (default 7).
  float MaxAngularVelocity() const { return maxAngularVelocity; }
  void SetMaxAngularVelocity(float value);

  /// Centre of mass in the object's local space (unscaled local units). Automatic (the volume-
  /// weighted centre of the solid colliders) until set; ResetCenterOfMass returns to automatic.
  Vector3 CenterOfMass() const;
  void SetCenterOfMass(const Vector3& value);
  void ResetCenterOfMass();
  /// World position of the centre of mass.
  Vector3 WorldCenterOfMass() const;
  /// Rotation of the principal axes of inertia relative to the object (default identity).
  Quaternion InertiaTensorRotation() const { return inertiaTensorRotation; }
  void SetInertiaTensorRotation(const Quaternion& value);
  /// Diagonal inertia along the principal axes (kg·units²), from the solid colliders' bounding
  /// box about the centre of mass.
  Vector3 InertiaTensor() const;

  /// Whether the drawn pose is interpolated between physics steps (default false; see above).
  bool Interpolation() const { return interpolation; }
  void SetInterpolation(bool value);

  /// The object's world pose as the simulation sees it (not the interpolated drawn pose); a pose
  /// the game has written since counts at once (the body is teleported there at the next step).
  Vector3 Position() const;
  Quaternion Rotation() const;

  /// Kinematic: moves the object's origin to `position` by the end of the next step, sweeping.
  /// Dynamic: a teleport at the next step.
  void MovePosition(const Vector3& position);
  /// As MovePosition, for the object's world rotation.
  void MoveRotation(const Quaternion& rotation);

  /// Adds a force at the centre of mass (world axes) by mode; ignored by kinematic bodies.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// Adds a force at a world point: the force at the centre of mass plus the torque
  /// (point − centre of mass) × force, by the same mode, exactly as AddForce and AddTorque would
  /// (so in Acceleration and VelocityChange modes the spin ignores inertia too: a 1 kg gun kicked
  /// by 1.5 units/s one unit from its centre turns at 1.5 rad/s whatever its length).
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  /// Adds a torque (world axes) by mode: Force = N·m over the step, Acceleration = rad/s² over
  /// the step, Impulse = N·m·s at once, VelocityChange = rad/s at once (inertia ignored).
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  /// An explosion at `center`: pushes this body's centre of mass along the direction from
  /// (center − (0, upwardsModifier, 0)) to the centre of mass (straight up when they coincide),
  /// with magnitude `strength` × (1 − d / radius), d being the distance from `center` to the
  /// centre of mass: full strength at the centre, falling linearly to nothing at `radius`;
  /// nothing beyond it. A radius <= 0 means full strength at every distance. Applied with
  /// AddForce and `mode`.
  void AddExplosionForce(float strength, const Vector3& center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  /// Wakes a sleeping body.
  void WakeUp();
  bool IsSleeping() const;

  /// The events of every collider of this body, after the hooks and the colliders' own streams
  /// (see Collider).
  Observable<Collision> OnCollisionEnterStream() const;
  Observable<Ref<Collider>> OnTriggerEnterStream() const { return triggerEnterSubject.AsObservable(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  /// The collider lists and the body are rebuilt at the next step or query.
  void StructureChanged();
  /// The simulated body's state once bindings are up to date; nullptr when not simulated.
  PhysicsDetail::BodyState* BoundBody() const;
  void ApplyForce(const Vector3& force, const Vector3* position, ForceMode mode);
  /// The transform shows a drawn pose that the game has not written over since.
  bool ShowsDrawnPose() const;

  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool interpolation = false;
  float maxAngularVelocity = DEFAULT_MAX_ANGULAR_VELOCITY;
  bool automaticCenterOfMass = true;
  Vector3 centerOfMass{0, 0, 0};
  Quaternion inertiaTensorRotation{1, 0, 0, 0};
  // Values kept while the body is not simulated.
  Vector3 velocity{0, 0, 0};
  Vector3 angularVelocity{0, 0, 0};
  // Pending kinematic move.
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  Vector3 movePosition{0, 0, 0};
  Quaternion moveRotation{1, 0, 0, 0};

  PhysicsWorld* physics = nullptr;
  PhysicsDetail::BodyState* state = nullptr;
  std::unique_ptr<Subject<Collision>> collisionEnterSubject;
  Subject<Ref<Collider>> triggerEnterSubject;
};

}  // namespace Engine
