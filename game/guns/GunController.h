#pragma once
// GunController: the flight model and the shot helpers that the four gun controllers share.
// Every physics step it adds the gun's extra gravity, (0, GravityMultiplier x Gravity, 0), as an
// acceleration. SetVelocity and SetAngularVelocity are the same for every gun:
//
// Recoil (SetVelocity): the body's velocity is recorded in a ring of the last
// GameConst::GunStuckReleaseCount shots, and so is its mean speed since the shot before (the
// distance from where that shot left it over the simulated time since; none for the first shot
// or when no physics step came between). When the gun is within 0.5 of where the last shot left
// it (the world origin before the first shot) and either no recorded velocity is faster than
// 0.5 or no recorded mean speed is (shots that have not moved it: a gun pinned against a step
// by its own recoil rocks or shakes in place, fast at every shot), it is stuck and is thrown
// straight up at ShootPower. Otherwise the velocity becomes
// -forward x ShootPower x (1 + (backMoveModifier - 1) x clamp(forward.z, 0, 1)): full strength
// when the muzzle points sideways or back, scaled by backMoveModifier when it points along the
// road. The velocity is replaced, never added to.
//
// Spin kick (SetAngularVelocity): with w the x spin and m = RotationSpeedMultiplier x 2π, the
// angular velocity becomes (x, 0, 0) where x is
//   forward.z >= 0:  w >= 0 -> -0.75 m,   w < 0 -> w - m
//   forward.z <  0:  w >= 0 -> w + m,     w < 0 -> +0.75 m
// so every shot throws the muzzle up. The body's maximum angular velocity caps it.
//
// Both read the body's simulated pose, not the drawn one of an interpolated body; shots leave
// the gun where it is drawn, from its nozzle.
//
// The flight record is the gun's entry of GameParameter::gunParameters, read anew at each use.
#include <array>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/resources/TemplateRef.h"
#include "engine/streams/Subject.h"
#include "game/data/GameConst.h"
#include "game/data/GunParameter.h"
#include "game/data/GunType.h"
#include "game/guns/IGun.h"

namespace Engine {
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Game {

class GunController : public Engine::Component, public IGun {
 public:
  /// Template data: the muzzle point where bullets appear (the gun's own origin when empty).
  Engine::Ref<Engine::Transform> nozzle;
  /// Template data: the bullet template; its bullet type decides whether the bullets explode.
  Engine::TemplateRef bulletPrefab;

  Engine::Observable<BulletArray> BulletShotStream() const override { return bulletShotSubject.AsObservable(); }
  Engine::Observable<RayArray> ShotDirectionStream() const override { return shotDirectionSubject.AsObservable(); }
  void SetVelocity() override;
  void SetAngularVelocity() override;
  void Stop() override {}

  /// Which gun this controller is (its flight record's index).
  virtual Data::GunType GunType() const = 0;

  /// A gun whose last NO_PROGRESS_SHOTS shots (this one included) all found it within
  /// NO_PROGRESS_DISTANCE along the course (z) has made no progress between them, however it
  /// moved in between: it is thrown up as a stuck gun is.
  static constexpr int NO_PROGRESS_SHOTS = 4;
  static constexpr float NO_PROGRESS_DISTANCE = 2.0f;

  /// The index the next bullet gets (0 for a new player object).
  int BulletIndex() const { return bulletIndex; }
  /// Where the last shot's recoil left the gun (the world origin before the first shot).
  Engine::Vector3 LastShootPosition() const { return lastShootPosition; }

  /// The flight record of a gun id. A slot not yet filled by the test group (or an id outside
  /// the table) is a programming error: it is logged and the record's defaults are used.
  static Data::GunParameter ParameterFor(int gunId);

  void Awake() override;
  void FixedUpdate() override;

 protected:
  Data::GunParameter parameter() const { return ParameterFor(static_cast<int>(GunType())); }
  /// A bullet from bulletPrefab at the nozzle, looking along `direction`, with the next index.
  /// Empty when the template cannot be made (already logged).
  Engine::Ref<Bullet> CreateBullet(const Engine::Vector3& direction);
  /// Emits one shot: the rays, then the bullets, leaving out the bullets that could not be made
  /// (and their rays).
  void EmitShot(const RayArray& rays, const BulletArray& bullets);
  /// One bullet along the gun's forward direction, emitted as a shot of one.
  void FireSingleShot();
  /// The forward axis of the body as simulated (the object's, without a body).
  Engine::Vector3 BodyForward() const;

  Engine::Rigidbody* rb = nullptr;

 private:
  static std::array<float, Data::GameConst::GunStuckReleaseCount> InfiniteSpeeds() {
    std::array<float, Data::GameConst::GunStuckReleaseCount> speeds{};
    speeds.fill(std::numeric_limits<float>::infinity());
    return speeds;
  }

  Engine::Subject<BulletArray> bulletShotSubject;
  Engine::Subject<RayArray> shotDirectionSubject;
  std::array<Engine::Vector3, Data::GameConst::GunStuckReleaseCount> shootVelocityHistories{};
  /// The mean speed since the shot before, for the same shots (infinite when not known).
  std::array<float, Data::GameConst::GunStuckReleaseCount> shootMeanSpeeds = InfiniteSpeeds();
  /// Simulated seconds since the last shot (the fixed steps run since).
  double simulatedSinceShot = 0;
  int shootPosVelocityIndex = 0;
  /// Where the last shots found the gun along the course (z), as a ring, and how many shots
  /// since the player was made or last thrown up.
  std::array<float, NO_PROGRESS_SHOTS> shotCourseZ{};
  int shotCourseCount = 0;
  Engine::Vector3 lastShootPosition{0, 0, 0};
  int bulletIndex = 0;
};

}  // namespace Game
