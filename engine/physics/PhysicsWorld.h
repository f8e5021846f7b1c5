#pragma once
// PhysicsWorld: the world's physics system (World::GetSystem<PhysicsWorld>()), Bullet behind
// the engine's own components (Rigidbody, BoxCollider, SphereCollider, CapsuleCollider,
// HingeJoint, ConeTwistJoint). Units: world units, seconds, kilograms, radians per second.
//
// The step. Once per engine fixed step, after every FixedUpdate of that step, FixedStep(dt):
//   1. takes up what the game changed: new, removed or re-parented colliders and bodies,
//      transforms written by the game (teleports; static colliders follow their transform),
//      shape parameters, layers;
//   2. puts every kinematic body with a pending MovePosition/MoveRotation at its target pose;
//   3. advances the simulation exactly once by `dt` (the fixed step of that moment, so slow
//      motion shortens it) — see Rigidbody for what one step does to a body;
//   4. sweeps every moved kinematic body's colliders from the previous pose to the new one, so
//      that everything met on the way is found, however thin and however fast the move;
//   5. writes the poses of awake bodies back to their transforms;
//   6. dispatches the new contacts and trigger overlaps of this step (below).
// The same inputs give the same results in one build.
//
// Events. A pair of colliders where at least one side has a body (dynamic or kinematic;
// kinematic against static included) and whose layers touch reports once when it starts
// touching: contact-enter when both are solid, trigger-enter when either is a trigger. A pair
// keeps touching while it overlaps or lies within 0.02 units; a new entry after a separation
// reports again. Dispatch order, fixed: first the pairs that moved kinematic bodies swept into,
// body by body in the order the bodies were enabled, each along its path (nearest first); then
// every other new pair, ordered by the two colliders' enabling order. Within a pair the moving
// kinematic side (else the collider enabled first) hears first, then the other side. An object
// destroyed or deactivated during dispatch hears no more events; its partners still hear theirs.
//
// Queries see the scene as of the last step plus what the game changed since (step 1 runs
// before each query). They filter by a layer mask (bit k = layer k; the default leaves out
// IGNORE_RAYCAST_LAYER) and include trigger colliders unless told to skip them.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LayerBits.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerQuery.h"

namespace Engine {

class Collider;
class Joint;
class Rigidbody;

class PhysicsWorld final : public WorldSystem {
 public:
  /// The layer that the default query mask leaves out (LayerBits.h).
  static constexpr int IGNORE_RAYCAST_LAYER = LayerBits::IGNORE_RAYCAST_LAYER;
  static constexpr std::uint32_t ALL_LAYERS = LayerBits::ALL_LAYERS;
  /// Every layer but IGNORE_RAYCAST_LAYER.
  static constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = LayerBits::DEFAULT_RAYCAST_LAYERS;
  /// The settings resource read when the physics world is made.
  static constexpr const char* SETTINGS_RESOURCE = "Settings/Physics";
  /// Rays longer than this are cut to it (world units).
  static constexpr float MAX_RAY_DISTANCE = 100000.0f;
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

  /// Reads the settings resource SETTINGS_RESOURCE (assets/Settings/Physics.json) through
  /// Resources; when it is missing or bad, logs a warning and keeps the built-in defaults.
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  /// Gravity and the collision matrix together.
  const PhysicsSettings& Settings() const { return settings; }
  void SetSettings(const PhysicsSettings& value);

  /// World gravity, units/s², default (0, −9.81, 0).
  Vector3 Gravity() const { return settings.gravity; }
  void SetGravity(const Vector3& value);

  /// The collision matrix between layers (every pair collides by default).
  const LayerCollisionMatrix& CollisionMatrix() const { return settings.matrix; }
  void SetCollisionMatrix(const LayerCollisionMatrix& value);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const { return !settings.matrix.Collides(layerA, layerB); }

  /// Applies settings JSON (see PhysicsSettings for the format). A bad document is logged as a
  /// warning naming `source` and leaves the defaults of PhysicsSettings (every layer collides,
  /// gravity (0, −9.81, 0)); returns whether the document was applied.
  bool LoadSettings(std::string_view json, std::string_view source = "physics settings");
  /// Reads and applies a settings file; a missing or unreadable file is logged and leaves the
  /// defaults.
  bool LoadSettingsFile(const std::string& path);

  /// Whether queries first take up what the game changed since the last step (true, the
  /// default). An observer whose queries must leave the run exactly as it would be without them
  /// (a bot whose recorded taps must replay to the same events) turns it off around them
  /// (ObserverQueries): its queries then see the world as the last step or synced query left it
  /// (colliders disabled since are gone at once; ones enabled or moved since are not seen yet)
  /// and change nothing that a later step computes. Taking changes up re-files moved colliders
  /// in the broadphase, and how often that happened shows in the order of the contacts.
  bool QueriesSyncScene() const;
  void SetQueriesSyncScene(bool value);
  /// Queries without taking changes up, for as long as it lives.
  class ObserverQueries {
   public:
    explicit ObserverQueries(PhysicsWorld& physics) : physics(physics), before(physics.QueriesSyncScene()) {
      physics.SetQueriesSyncScene(false);
    }
    ~ObserverQueries() { physics.SetQueriesSyncScene(before); }
    ObserverQueries(const ObserverQueries&) = delete;
    ObserverQueries& operator=(const ObserverQueries&) = delete;

   private:
    PhysicsWorld& physics;
    bool before;
  };

  /// The nearest hit of a ray from `origin` along `direction` (need not be unit), at most
  /// `maxDistance` away; nothing when the direction is zero or nothing is hit. A ray that starts
  /// inside a collider does not hit that collider. Ties go to the collider enabled first.
  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                    float maxDistance = INFINITE_DISTANCE,
                                    std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                    TriggerQuery triggers = TriggerQuery::Include);
  /// Every collider the ray hits, one hit each, in NO particular order (the order is the same for
  /// the same scene in one build, but is not by distance): sort with SortByDistance when the
  /// order matters.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float maxDistance = INFINITE_DISTANCE,
                                     std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                     TriggerQuery triggers = TriggerQuery::Include);
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                    std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                    TriggerQuery triggers = TriggerQuery::Include) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
  }
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                     std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                     TriggerQuery triggers = TriggerQuery::Include) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
  }
  /// Sorts hits nearest first (equal distances: the collider enabled first).
  static void SortByDistance(std::vector<RaycastHit>& hits);
  /// Every collider that overlaps or touches the sphere, each once, in the order the colliders
  /// were enabled.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                       std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                       TriggerQuery triggers = TriggerQuery::Include);

  /// Counts, for tests and statistics.
  int BodyCount() const;
  int ColliderCount() const;
  std::uint64_t StepCount() const { return stepCount; }

  /// Runs one physics step (see above). Called by the world; tests may call it directly.
  void FixedStep(float dt) override;
  /// Interpolating bodies (Rigidbody::SetInterpolation) go back to their simulated poses before
  /// the frame's fixed steps, and show their drawn poses after them.
  void BeginFrame() override;
  void AfterFixedSteps() override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;
  struct Impl;

  // Registration, called by the components' OnEnable and OnDisable. The components reach the
  // rest of the Bullet side (engine/physics/bullet/) through `impl`.
  void RegisterCollider(Collider& c);
  void UnregisterCollider(Collider& c);
  void RegisterBody(Rigidbody& rb);
  void UnregisterBody(Rigidbody& rb);
  void RegisterJoint(Joint& j);
  void UnregisterJoint(Joint& j);
  /// Falls back to the defaults after a bad settings document, with a warning naming `why`.
  void KeepDefaults(const std::string& why);

  PhysicsSettings settings;
  std::uint64_t stepCount = 0;
  std::unique_ptr<Impl> impl;
};

}  // namespace Engine
