/*
 * Moves a camera rig smoothly after the player and zooms with the player's speed. Being enabled is
 * the switch: a new player leaves the rig parked at its starting place until the first shot, after
 * which each physics step runs FollowAndZoom. HoldView turns the same step towards a fixed view
 * instead, and that lasts until the next SetPlayerTransform. Both modes share one smoothing
 * velocity, so changing over keeps the rig's motion continuous.
 */
#include "game/camera/PlayerFollower.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/data/GameParameter.h"
#include "game/data/IUserDataProvider.h"
#include "game/player/Player.h"
#include "services/ServiceLocator.h"

namespace Game {

using Engine::Vector3;

void PlayerFollower::Awake() {
  originalPosition = transform().Position();
  if (dummyPlayer) {
    // The placeholder's position in the scene defines the framing: a rig at (0, 5, -10) and a
    // placeholder at (0, 1, 0) give the offset (0, 4, -10), which is later added to the real
    // player's position.
    originalOffset = originalPosition - dummyPlayer->Position();
    dummyPlayer->gameObject().SetActive(false);
  }
}

void PlayerFollower::SetPlayerTransform(Player& target) {
  SetEnabled(false);
  holding = false;
  player = Engine::Ref<Engine::Transform>(&target.transform());
  playerRigidbody = Engine::Ref<Engine::Rigidbody>(target.gameObject().GetComponent<Engine::Rigidbody>());
  transform().SetPosition(originalPosition);
  // SmoothDamp carries this value from step to step; left over from the previous run, it would
  // make the rig start with a drift.
  velocity = Vector3(0);
  target.BulletShotStream()
      .Subscribe([this] {
        if (!Enabled()) SetEnabled(true);
      })
      .AddTo(*this);
}

void PlayerFollower::ApplyTestGroup(Engine::Vector2 groupZoomRange, float groupSmoothTime, float groupZoomSpeed) {
  zoomRange = groupZoomRange;
  smoothTime = groupSmoothTime;
  zoomSpeed = groupZoomSpeed;
  // A rig that is already following pauses here until the next shot or HoldView enables it.
  SetEnabled(false);
}

void PlayerFollower::HoldView(const Vector3& focus, float distance) {
  // The camera keeps its place in the rig (the zoom is held), so the rig goes where that puts
  // the camera `distance` back from the focus along its view.
  const Engine::Transform& eye = camera ? camera->transform() : transform();
  const Vector3 rigToEye = eye.Position() - transform().Position();
  // With the focus at (0, 2, 50), a view along +z, distance 10 and rigToEye (0, 1, -3), the eye
  // belongs at (0, 2, 40) and so the rig at (0, 1, 43).
  heldPosition = focus - eye.Forward() * distance - rigToEye;
  holding = true;
  SetEnabled(true);
}

void PlayerFollower::FixedUpdate() { FollowAndZoom(Engine::Time::FixedDeltaTime()); }

void PlayerFollower::FollowAndZoom(float step) {
  if (holding) {
    transform().SetPosition(Engine::Mathf::SmoothDamp(transform().Position(), heldPosition, velocity, smoothTime,
                                                      std::numeric_limits<float>::infinity(), step));
    return;
  }
  Engine::Transform* followed = player.Get();
  if (!followed) return;

  const Vector3 target = followed->Position() + originalOffset;
  transform().SetPosition(Engine::Mathf::SmoothDamp(transform().Position(), target, velocity, smoothTime,
                                                    std::numeric_limits<float>::infinity(), step));

  const Engine::Rigidbody* body = playerRigidbody.Get();
  const float speed = body ? glm::length(body->Velocity()) : 0.0f;
  float shootPower = 0;
  if (auto users = ServiceLocator::Resolve<Data::IUserDataProvider>()) {
    const auto& guns = Data::GameParameter::Instance().gunParameters;
    const int gunId = users->UserData().currentGunId;
    if (gunId >= 0 && gunId < static_cast<int>(guns.size()) && guns[static_cast<size_t>(gunId)])
      shootPower = guns[static_cast<size_t>(gunId)]->ShootPower;
  }
  // Speed as a share of the gun's ShootPower: 14 of 28 gives 0.5, the middle of zoomRange. With no
  // usable gun record it stays 0, which selects zoomRange.x.
  const float t = shootPower > 0 ? std::clamp(speed / shootPower, 0.0f, 1.0f) : 0.0f;
  const float zoomTarget = zoomRange.x + (zoomRange.y - zoomRange.x) * t;

  // Mid-screen defaults stand in when there is no camera, and the size check keeps the divisions
  // below from dividing by zero.
  float vx = 0.5f, vy = 0.5f;
  if (camera && Engine::Screen::Width() > 0 && Engine::Screen::Height() > 0) {
    const Vector3 onScreen = camera->WorldToScreenPoint(followed->Position());
    vx = onScreen.x / static_cast<float>(Engine::Screen::Width());
    vy = onScreen.y / static_cast<float>(Engine::Screen::Height());
  }
  const float delta = zoomSpeed * step;
  if (vx < zoomOutBound || vy < zoomOutBound || vy > 1 - zoomOutBound || currentZPos > zoomTarget)
    currentZPos = std::max(currentZPos - delta, zoomTarget);
  else if (currentZPos < zoomTarget)
    currentZPos = std::min(currentZPos + delta, zoomTarget);

  if (cameraPosRoot) {
    Vector3 local = cameraPosRoot->LocalPosition();
    local.z = currentZPos;
    cameraPosRoot->SetLocalPosition(local);
  }
}

// Shakes the first child, not the rig, whose own position FollowAndZoom rewrites on each step.
void PlayerFollower::Shake() {
  if (transform().ChildCount() == 0) return;
  Engine::Transform& shaker = *transform().GetChild(0);
  // Ends a shake still in progress first, so that two do not move the child at once.
  Engine::Tweens::Complete(shaker);
  const auto& tuning = Data::GameParameter::Instance();
  Engine::Tweens::ShakePosition(shaker, tuning.ShakeTime, tuning.ShakeStrength, tuning.ShakeCount, 90.0f, false, true);
}

}  // namespace Game
