#pragma once
// Bot: plays a level the way a person taps. Each frame it looks at the gun's pose and, through
// the physics world's ray tests, at what lies below it, ahead of it and along its muzzle, and
// decides whether to tap:
//   - the gun's recoil pushes it against its muzzle, and the gun tumbles, so the bot waits until
//     the recoil points the way it wants: forward and a little up when the flight is safe,
//     steeply up when it is low over the road or a hole ("Sea" below or just ahead), and only
//     when the gun is not already climbing;
//   - a person ("Person") on the muzzle's line is shot whenever the recoil of that shot does not
//     throw the gun down towards a hole or the road;
//   - near the goal tower it shoots when the muzzle's line meets a goal box ("FinishBox"), and
//     keeps its height until then;
//   - a gun lying still on the road is tapped after a short rest (the gun jumps straight up).
// Taps go out on TapStream as a screen position (the middle of the screen), which is what the
// player's input stream carries. Nothing is tapped while the time scale is below 1 (the player
// takes no taps in slow motion), before Drive, or once the player is gone.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"

namespace Engine {
class Rigidbody;
}

namespace Game {

class Player;

class Bot final : public Engine::Component {
 public:
  /// Shortest time between two taps (seconds of game time).
  static constexpr float MIN_TAP_INTERVAL = 0.12f;
  /// A gun slower than this (units/s) for REST_TIME seconds is lying still.
  static constexpr float REST_SPEED = 1.5f;
  static constexpr float REST_TIME = 0.5f;
  /// Distance to the tower (along the road) from which the bot aims at the goal boxes.
  static constexpr float TOWER_RANGE = 45.0f;
  /// How far along the muzzle a person is shot at.
  static constexpr float AIM_RANGE = 80.0f;
  /// Height over the road below which the bot climbs steeply.
  static constexpr float LOW_HEIGHT = 7.0f;
  /// Height over the road above which the bot only pushes forward.
  static constexpr float HIGH_HEIGHT = 18.0f;

  /// Starts driving `player`; `towerPosition` is the goal tower's base.
  void Drive(Player& player, const Engine::Vector3& towerPosition);
  /// One event per tap.
  Engine::Observable<Engine::Vector2> TapStream() const { return tapSubject.AsObservable(); }
  int TapCount() const { return taps; }

  void Update() override;

 private:
  /// What lies under a point: the height of the road, or nothing over a hole or off the course.
  bool GroundBelow(const Engine::Vector3& from, float& height) const;
  /// The first thing along the muzzle has this tag (the player's own body and bullets aside).
  bool MuzzleMeets(const char* tag, float range) const;
  void Tap();

  Engine::Ref<Player> player;
  Engine::Rigidbody* body = nullptr;
  Engine::Vector3 tower{0, 0, 0};
  Engine::Subject<Engine::Vector2> tapSubject;
  float sinceTap = 1000;
  float resting = 0;
  int taps = 0;
};

}  // namespace Game
