#pragma once
// Bot: plays a level the way a person taps. Each frame it looks at the gun's pose, velocity and
// spin and, through the physics world's ray tests, at the course and along its muzzle, and
// decides whether to tap now:
//   - a tap replaces the gun's velocity with the recoil (against the muzzle) and the gun keeps
//     tumbling, so the bot plans: it weighs a tap now against every later moment of this turn
//     and the next at which the recoil would point forward and up. Each is followed as a free
//     fall until the tap, then the tap's flight until the recoil next comes round; a flight that
//     drops below a hole's edges, runs into the face of higher road or (off the road) comes down
//     is lost, one that lands on the road is poor, else it scores by how near it ends to the
//     wanted height (CRUISE_HEIGHT over the road ahead; below it counts more) and how fast it
//     went forward. The bot taps when now is at least as good as every later moment;
//   - a person ("Person") on the muzzle's line is shot when that shot, followed by the best tap
//     of the turn after it, still scores well;
//   - near the goal tower it shoots when the muzzle's line meets a goal box ("FinishBox"), and
//     flies at the boxes' height until then;
//   - a gun lying still on the road is tapped after a short rest.
// The course's profile is the height of the road (pieces tagged "Road") along the course's
// middle line, found by rays straight down, one a unit of length, the first time the bot looks
// at the course; where no road is found there is a hole. A gun knocked sideways off the road
// keeps flying by the road beside it, and there every landing is lost. The gun's fall, the
// speed of its recoil (forward and back) and its spin after a tap are measured from what the gun
// does, not read from its record. Taps go out on TapStream as a screen position (the middle of
// the screen), which is what the player's input stream carries. Nothing is tapped while the time
// scale is below 1 (the player takes no taps in slow motion), before Drive, or once the player
// is gone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "engine/streams/Subscription.h"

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
  /// Height over the road ahead that the bot flies at.
  static constexpr float CRUISE_HEIGHT = 9.0f;
  /// Height over the tower's base that it flies at near the tower.
  static constexpr float TOWER_HEIGHT = 8.0f;
  /// Height above a hole's edges (or the road beside a gun off the road) that a predicted
  /// flight must keep.
  static constexpr float CLEARANCE = 1.5f;

  /// Starts driving `player`; `towerPosition` is the goal tower's base. The course is measured
  /// on the bot's first look at it once its road is in place.
  void Drive(Player& player, const Engine::Vector3& towerPosition);
  /// One event per tap.
  Engine::Observable<Engine::Vector2> TapStream() const { return tapSubject.AsObservable(); }
  int TapCount() const { return taps; }

  void Update() override;

 private:
  /// The gun has been knocked sideways off the road: no road straight below it, but the road
  /// runs along the course's middle line there.
  bool BesideRoad(const Engine::Vector3& at) const;
  /// The height of the first road piece ("Road") that a ray straight down from `from` meets.
  bool RoadBelow(const Engine::Vector3& from, float& height) const;
  /// The road's height at `z` along the course's middle line (NaN over a hole or off the course).
  float RoadAt(float z) const;
  /// The first thing along the muzzle has this tag (the player's own body and bullets aside).
  bool MuzzleMeets(const char* tag, float range) const;

  /// Fills the course's profile from the start to past the tower (measured once some road is
  /// found).
  void MeasureCourse();
  /// The lowest height the gun may fly at, at `z` along the course: the road there (or the
  /// higher road just ahead), or over a hole the higher of its two edges plus CLEARANCE; with
  /// `beside`, CLEARANCE over the road everywhere (the gun cannot land).
  float FloorAt(float z, bool beside) const;
  /// A predicted stretch of free fall.
  struct Flight {
    enum Outcome { Clear, Landed, Lost } outcome;
    float time;  // seconds flown (to the landing or the loss)
    Engine::Vector3 position, velocity;
  };
  /// The flight from `position` at `velocity`, falling freely for at most `seconds`, until it
  /// lands on the road, runs into a higher piece's face or drops below the floor.
  Flight Fly(const Engine::Vector3& position, const Engine::Vector3& velocity, float seconds, bool beside) const;
  /// The highest road (or hole edge) within [from, to] along the course.
  float TerrainMax(float from, float to) const;
  /// How good a tap after `delay` seconds (falling freely until then) with the muzzle along
  /// `muzzle` is: higher is better (see the scores in Bot.cpp).
  float ScoreTap(const Engine::Vector3& at, const Engine::Vector3& velocity, const Engine::Vector3& muzzle, float delay,
                 bool beside, float cruise) const;
  /// How good a tap now is when the best tap of the gun's next turn follows it.
  float ScoreShot(const Engine::Vector3& at, const Engine::Vector3& muzzle, bool beside, float cruise) const;
  /// The spin (rad/s about x) a tap gives the gun with its muzzle along `muzzle`.
  float SpinAfterTap(const Engine::Vector3& muzzle) const;
  /// The velocity a tap gives the gun with its muzzle along `muzzle`.
  Engine::Vector3 RecoilVelocity(const Engine::Vector3& muzzle) const;
  /// Learns the fall and the spin after a tap from what the gun does.
  void Observe(const Engine::Vector3& velocity, float dt);
  /// Learns the recoil's speed from the velocity a tap gave the gun with its muzzle along `muzzle`.
  void ObserveShot(const Engine::Vector3& muzzle, const Engine::Vector3& velocity);
  void Tap();
  /// The gun fired (the bot's tap or another): the velocity it has now is the shot's recoil.
  void OnShot();

  Engine::Ref<Player> player;
  Engine::Subscription shots;
  /// Game time of the bot's last tap that has not reached the gun yet (negative: none), and how
  /// long taps take to reach it (seconds): 0 when they go straight to the player, a frame or two
  /// through the screen. Taps are planned for the moment they arrive.
  double tapMadeAt = -1;
  float tapLead = 0;
  Engine::Rigidbody* body = nullptr;
  Engine::Vector3 tower{0, 0, 0};
  Engine::Subject<Engine::Vector2> tapSubject;
  float sinceTap = 1000;
  float resting = 0;
  int taps = 0;

  /// The road's height along the middle line, one entry a unit from PROFILE_START; NaN over a hole.
  std::vector<float> roadProfile;
  /// The floor (FloorAt without `beside`) for each entry of roadProfile.
  std::vector<float> floorProfile;
  bool courseMeasured = false;

  /// What the gun is seen to do (starting from a pistol's usual values).
  struct Seen {
    float fall = 24.5f;         // downward acceleration, units/s²
    float shotSpeed = 28.0f;    // speed after a tap that pushes forward
    float backShare = 0.2f;     // share of that speed for a tap that pushes straight back
    float spinAfterTap = 5.0f;  // rad/s
  } seen;
  Engine::Vector3 lastVelocity{0, 0, 0};
  float fallDrop = 0, fallTime = 0;
};

}  // namespace Game
