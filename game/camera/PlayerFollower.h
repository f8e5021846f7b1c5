#pragma once
// PlayerFollower: moves the camera rig after the flying gun. The rig: this node carries the
// offset from the player; its first child is the node that shakes; `cameraPosRoot`'s local z is
// the zoom; `camera` renders.
//
// At creation the follower keeps its position (`originalPosition`) and its offset from
// `dummyPlayer`, a stand-in of the player placed in the scene (then hidden). A new player
// (SetPlayerTransform) disables the follower and moves it back; the player's first shot enables
// it again, so the camera waits for the first shot of each player.
//
// Every physics step while enabled and following: the rig goes towards player + offset with a
// critically damped smoothing of `smoothTime`; the zoom target is zoomRange.x at rest to
// zoomRange.y at the gun's ShootPower or faster; the zoom moves towards it at `zoomSpeed` units
// a second, but while the player is within `zoomOutBound` of the left, bottom or top of the
// screen it never creeps forward (and jumps to the target when it is further back).
// Shake(): completes a running shake and shakes the first child (ShakeTime, ShakeStrength,
// ShakeCount of the tuning record).
//
// The A/B test group replaces smoothTime, zoomSpeed and zoomRange once its data is available
// (ApplyTestGroup; the scene's start-up calls it).
//
// HoldView(focus, distance) stops following the gun (the game manager calls it when a level is
// won, so that a gun falling on through the sea is not followed under the road): the rig settles,
// with the same smoothing, where its camera looks straight at `focus` from `distance` units back
// along its view (the camera's place in the rig and the zoom held as they are), and stays there
// until the next SetPlayerTransform.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Game {

class Player;

class PlayerFollower final : public Engine::Component {
 public:
  // Scene data.
  Engine::Transform* dummyPlayer = nullptr;
  Engine::Camera* camera = nullptr;
  Engine::Transform* cameraRotationRoot = nullptr;
  Engine::Transform* cameraPosRoot = nullptr;
  float smoothTime = 0.3f;
  float zoomSpeed = 1.0f;
  float zoomOutBound = 0.2f;
  Engine::Vector2 zoomRange{0.0f, -10.0f};

  /// Follows a new player (its first shot starts the follow).
  void SetPlayerTransform(Player& target);
  /// Shakes the camera once.
  void Shake();
  /// Stops following and settles on a view of `focus` from `distance` units away (see above).
  void HoldView(const Engine::Vector3& focus, float distance);
  /// A view is held (HoldView since the last SetPlayerTransform).
  bool HoldsView() const { return holding; }
  /// The test group's camera values, then the follower disables itself.
  void ApplyTestGroup(Engine::Vector2 groupZoomRange, float groupSmoothTime, float groupZoomSpeed);

  float CurrentZPos() const { return currentZPos; }
  Engine::Vector3 OriginalPosition() const { return originalPosition; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  void FollowAndZoom(float step);

  Engine::Vector3 originalPosition{0, 0, 0};
  Engine::Vector3 originalOffset{0, 0, 0};
  Engine::Vector3 velocity{0, 0, 0};
  Engine::Ref<Engine::Rigidbody> playerRigidbody;
  Engine::Ref<Engine::Transform> player;
  float currentZPos = 0;
  bool holding = false;
  /// Where the rig settles while a view is held.
  Engine::Vector3 heldPosition{0, 0, 0};
};

}  // namespace Game
