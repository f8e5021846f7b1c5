#pragma once
// CoinGetEffect: the burst of coins of one coin-earning hit. Play(target, isHeadShot) uses every
// coin for a headshot and a third of them otherwise, places its floor on the ground below it,
// throws the coins up and out, lets them bounce under a strong extra gravity for 2 seconds of
// game time, lifts them by 1 unit, then flies them into the target (following it as it moves)
// over 0.5 s, and destroys its own object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Game {

class CoinGetEffect final : public Engine::Component {
 public:
  /// Extra downward acceleration of a flying coin (units/s²).
  static constexpr float EXTRA_GRAVITY = 5 * 9.81f;
  static constexpr float BOUNCE_SECONDS = 2.0f;
  static constexpr float LIFT_SECONDS = 0.1f;
  static constexpr float FLIGHT_SECONDS = 0.5f;

  float spawnOffsetDistance = 2;
  float horizontalScatterVelocity = 5;
  float verticalScatterVelocity = 10;
  // Template data.
  Engine::Ref<Engine::Transform> colliderPlane;
  std::vector<Engine::Ref<Engine::Rigidbody>> coins;

  /// Coins used by a burst of `coinCount` coins: all for a headshot, else a third.
  static int ActiveCoinCount(int coinCount, bool isHeadShot) { return isHeadShot ? coinCount : coinCount / 3; }

  int ActiveCount() const { return activeCoinCount; }
  /// Flight progress towards the target, 0 to 1.
  float Progress() const { return t; }

  Engine::Routine Play(Engine::Ref<Engine::Transform> target, bool isHeadShot);

  void FixedUpdate() override;

 private:
  std::vector<Engine::Vector3> coinsStartPos;
  float t = 0;
  int activeCoinCount = 0;
  bool falling = false;
};

}  // namespace Game
