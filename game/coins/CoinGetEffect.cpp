/*
 * Plays a coin burst as one coroutine in three phases: physics throws and bounces the coins, a
 * short tween lifts them, and a single progress value then moves them to the target. FixedUpdate
 * takes part in the first phase alone, switched by `falling`. The phases share `activeCoinCount`,
 * so coins past that count stay hidden and untouched, and `coinsStartPos` uses the same indices as
 * `coins`.
 */
#include "game/coins/CoinGetEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "game/data/PhysicLayerConst.h"
#include "services/sound/Sound.h"

namespace Game {

using Engine::Random;
using Engine::Vector3;

Engine::Routine CoinGetEffect::Play(Engine::Ref<Engine::Transform> target, bool isHeadShot) {
  // The third is an integer division: 10 coins give 3, and fewer than 3 give none.
  activeCoinCount = ActiveCoinCount(static_cast<int>(coins.size()), isHeadShot);
  for (size_t i = static_cast<size_t>(activeCoinCount); i < coins.size(); ++i)
    if (coins[i]) coins[i]->gameObject().SetActive(false);
  Sound::Play(Sound::Se::Coins);

  const Vector3 origin = transform().Position();
  if (colliderPlane) {
    auto& physics = world().GetSystem<Engine::PhysicsWorld>();
    // The ray starts 5 units above the origin so that it still meets ground slightly higher than
    // the hit point. Without ground the floor goes 2 units below the origin.
    auto hit = physics.Raycast(origin + Vector3(0, 5, 0), Vector3(0, -1, 0), Engine::PhysicsWorld::INFINITE_DISTANCE,
                               static_cast<std::uint32_t>(Data::PhysicLayerConst::Default));
    colliderPlane->SetPosition(hit ? hit->point : origin - Vector3(0, 2, 0));
  }

  const float s = spawnOffsetDistance, h = horizontalScatterVelocity, v = verticalScatterVelocity;
  for (int i = 0; i < activeCoinCount; ++i) {
    Engine::Rigidbody* coin = coins[static_cast<size_t>(i)].Get();
    if (!coin) continue;
    const float dx = Random::Range(-s, s);
    // Coins start 3 to 7 units above the origin.
    const float dy = Random::Range(-2.0f, 2.0f) + 5;
    const float dz = Random::Range(-s, s);
    coin->transform().SetPosition(origin + Vector3(dx, dy, dz));
    const float vx = Random::Range(-h, h);
    const float vy = Random::Range(v / 2, v);
    const float vz = Random::Range(-h, h);
    coin->SetVelocity(Vector3(vx, vy, vz));
    const float spin = Random::Range(360.0f, 720.0f);
    coin->SetAngularVelocity(Vector3(0, Random::Range(0, 2) == 0 ? spin : -spin, 0));
  }

  falling = true;
  co_await Engine::WaitSeconds{BOUNCE_SECONDS};
  falling = false;

  // Sized for the active coins, including empty references, so that index i keeps matching
  // `coins[i]`.
  coinsStartPos.assign(static_cast<size_t>(activeCoinCount), Vector3(0));
  for (int i = 0; i < activeCoinCount; ++i) {
    Engine::Rigidbody* coin = coins[static_cast<size_t>(i)].Get();
    if (!coin) continue;
    // A kinematic body ignores forces and gravity, so from here on the tween and the flight loop
    // alone place the coin.
    coin->SetIsKinematic(true);
    // The stored start already includes the lift, so the flight begins where the lift ends,
    // without a jump.
    const Vector3 start = coin->transform().Position() + Vector3(0, 1, 0);
    coinsStartPos[static_cast<size_t>(i)] = start;
    Engine::Tweens::Move(coin->transform(), start, LIFT_SECONDS);
  }
  co_await Engine::WaitSeconds{LIFT_SECONDS};

  t = 0;
  // InCubic makes the coins leave slowly and arrive fast: halfway through the time, t is 0.125, an
  // eighth of the way.
  Engine::Tween flight =
      Engine::Tweens::To([this] { return t; }, [this](float value) { t = value; }, 1.0f, FLIGHT_SECONDS)
          .SetEase(Engine::Ease::InCubic)
          .SetTarget(*this);
  for (;;) {
    co_await Engine::WaitEndOfFrame{};
    if (!flight.IsPlaying()) {
      world().Destroy(gameObject());
      co_return;
    }
    // Read again each frame to track a moving target; once the target is gone, the coins gather at
    // the effect's own position.
    const Vector3 goal = target ? target->Position() : transform().Position();
    for (int i = 0; i < activeCoinCount; ++i)
      if (Engine::Rigidbody* coin = coins[static_cast<size_t>(i)].Get())
        coin->transform().SetPosition(glm::mix(coinsStartPos[static_cast<size_t>(i)], goal, t));
  }
}

void CoinGetEffect::FixedUpdate() {
  if (!falling) return;
  // Acceleration mode ignores mass, so heavy and light coins get the same extra pull.
  for (int i = 0; i < activeCoinCount; ++i)
    if (Engine::Rigidbody* coin = coins[static_cast<size_t>(i)].Get())
      coin->AddForce(Vector3(0, -EXTRA_GRAVITY, 0), Engine::ForceMode::Acceleration);
}

}  // namespace Game
