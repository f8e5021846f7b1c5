#pragma once
// GameManager: the spine of the game scene. It chooses the level bundle, builds the current
// level and the player's character under levelRoot, gates the player's touches, decides when
// an attempt starts, ends or fails, resolves shots and bullet contacts, and moves on (or
// repeats) when the in-game interface says its end-of-level sequence is over.
//
// Creation (Awake): currentLevelNumber -1 becomes the saved progress; the touch service's
// touch starts pass to the player only while the gate (isInputEnabled) is open and the touch
// is not over an interface element (tested only when the gate is open).
// Scene start (Start, a routine): waits frame by frame until the A/B test data is initialised,
// loads it into the tuning record and the follower, chooses the bundle (currentLevelBundle when
// set; else the group's LevelBundle, trimmed, through LevelBundleLoader with its fallbacks),
// then LoadLevel(currentLevelNumber).
// LoadLevel(n): destroys levelRoot's children (end of frame); a new player of the saved gun
// (handed to the follower and the coin manager); the level template min(n, count - 1) under
// levelRoot, its Index n, generated when random, connected to the player; its enemy hits shake
// the camera, progress >= 1 while started ends the attempt, its failure fails it; then
// LoadLevelStream.
// LoadPlayer(gun): the player template, its streams: shot rays (gate open) to the slow-motion
// check; each bullet first starts the attempt when not started, then its contacts go to the
// contact handling; the first position on screen opens the gate; a failure closes it; the
// first shot emits FirstShotStream (after GameStartStream, as it is subscribed later); every
// shot's rays go on to PlayerShotStream.
// EndGame: flags false, slowMoCache emptied, the new-gun notification when a gun other than
// the first unlocks at the next level, the follower holding a view of the finish (the goal
// tower half-way up, FINISH_VIEW_LEAD before it along the course, from FINISH_VIEW_DISTANCE:
// the end of the course and the whole tower, whatever the gun does after the win),
// LevelEndStream. FailedGame: flags false, the follower
// disabled, LevelFailedStream.
// The progress watch (Update): while an attempt runs (from the first shot to its end or
// failure), and before it while the input gate is still shut (the gun never came on screen), a
// gun that goes no further along the course for ProgressWatch::LIMIT_SECONDS of game time fails
// the attempt, with a log line; the failure sequence then loads the level again. A gun on
// screen waiting for its first tap is the player's to start, and is not watched.
// Interface streams: go to new level (progress + 1, saved unless the coin overlay saved it with
// the level's coins: Data::UserRecord::CompleteLevels, then loaded), reload (same number),
// gun selected (only the player is replaced; no lifecycle stream).
//
// The shot resolution works on the manager's fields:
//
// The slow-motion check, for each ray of a shot while the input gate is open: every hit up to
// 200 units (all layers but Ignore Raycast) whose point is on screen, nearest first, cut just
// after the first "Road"; a "PersonHead" in that list whose enemy is not shielded, not in
// slowMoCache and whose own object is also in the list slows the game for 1 real second; a
// "FinishBox" whose group (its parent) is not in slowMoCache slows it for 1.5 real seconds and
// closes the input gate meanwhile. Each target that triggers is remembered in slowMoCache.
//
// SlowMoCo: time scale 0.05 and a fixed step of 0.001 s for `duration` seconds of real time,
// then 1 and 0.02 s again. Overlapping routines each set and restore the global values on
// their own (the first to finish restores normal time for all).
//
// The bullet contact handling, for each contact of a bullet: the touched object leaves
// slowMoCache; a contact whose first point is off screen by more than 10 % of its size is
// ignored; otherwise by the touched object's tag:
//   "Person"     normal bullet: Enemy::Hit; explosive: Explode at the bullet
//   "FinishBox"  normal bullet: GoalBox::Hit; explosive: Explode at the bullet
//   "Road"       explosive: Explode at the bullet
// Explode plays the explosion sound and hits every collider within 10 units, in the order the
// overlap query returns them: "Person" with Enemy::HitExplode, "FinishBox" with
// GoalBox::HitExplode (an enemy with several such colliders is hit once per collider).
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/resources/TemplateRef.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "engine/streams/Unit.h"
#include "engine/ui/EventSystem.h"
#include "game/data/GunType.h"
#include "game/flow/ProgressWatch.h"
#include "game/level/Level.h"
#include "game/level/LevelBundle.h"
#include "game/player/Player.h"

namespace Engine {
class Camera;
struct Collision;
class Transform;
}  // namespace Engine

namespace Game {

class Bullet;
class LevelCoinManager;
class PlayerFollower;

class GameManager final : public Engine::Component {
 public:
  static constexpr float SLOW_TIME_SCALE = 0.05f;
  static constexpr float NORMAL_FIXED_DELTA_TIME = 0.02f;
  static constexpr float SHOT_RAY_LENGTH = 200.0f;
  static constexpr float EXPLOSION_RADIUS = 10.0f;
  static constexpr float HEAD_SLOW_SECONDS = 1.0f;
  static constexpr float GOAL_SLOW_SECONDS = 1.5f;
  /// The view held after a win: its centre lies this far before the goal tower along the course,
  /// and the camera this far from it.
  static constexpr float FINISH_VIEW_LEAD = 1.0f;
  static constexpr float FINISH_VIEW_DISTANCE = 40.0f;
  /// How far off screen (as a share of its size) a bullet contact still counts.
  static constexpr float CONTACT_SCREEN_MARGIN = 0.1f;

  // Scene data.
  /// When set, overrides the bundle the test group names.
  std::optional<LevelBundle> currentLevelBundle;
  /// Zero-based; -1 takes the saved progress at creation.
  int currentLevelNumber = -1;
  Engine::Ref<Engine::Camera> gameCamera;
  Engine::Ref<Engine::Transform> levelRoot;
  Engine::Ref<PlayerFollower> follower;
  Engine::Ref<LevelCoinManager> levelCoinManager;
  /// One player template per gun id.
  std::array<Engine::TemplateRef, Data::GUN_TYPE_COUNT> playerPrefabs;

  // State of an attempt.
  bool isGameStarted = false;
  bool isInputEnabled = false;
  /// Targets that already triggered slow motion: enemy roots and goal-box groups.
  std::vector<Engine::Ref<Engine::GameObject>> slowMoCache;

  Engine::Observable<Level*> LoadLevelStream() const { return loadLevelSubject.AsObservable(); }
  Engine::Observable<Level*> LevelEndStream() const { return levelEndSubject.AsObservable(); }
  Engine::Observable<Level*> LevelFailedStream() const { return levelFailedSubject.AsObservable(); }
  Engine::Observable<Level*> GameStartStream() const { return gameStartSubject.AsObservable(); }
  Engine::Observable<Engine::Unit> FirstShotStream() const { return firstShotSubject.AsObservable(); }
  /// The rays of every shot of the player in play, whichever gun it is (the hints read them).
  Engine::Observable<RayArray> PlayerShotStream() const { return playerShotSubject.AsObservable(); }
  int CurrentLevelNumber() const { return currentLevelNumber; }
  Level* CurrentLevel() const { return currentLevel.Get(); }
  Player* CurrentPlayer() const { return currentPlayer.Get(); }
  /// The bundle in use (empty until the scene start chose it).
  const std::optional<LevelBundle>& CurrentBundle() const { return levelBundle; }

  /// The interface's streams: end of the level-complete sequence, end of the level-failed
  /// sequence, gun selection.
  void InitializeStream(const Engine::Observable<Engine::Unit>& onGoToNewLevelStream,
                        const Engine::Observable<Engine::Unit>& reloadLevelStream,
                        const Engine::Observable<int>& onGunSelectStream);
  /// Builds level `number` (zero-based) with a new player.
  void LoadLevel(int number);

  void Awake() override;
  void Start() override;
  void Update() override;
  /// Attempts failed by the progress watch in this scene.
  int TimedOutAttempts() const { return timedOutAttempts; }

  /// The slow-motion check of one ray of a shot.
  void CheckSlowMotion(const Engine::Ray& ray);
  /// The routing of one contact of a bullet.
  void HandleBulletContact(Bullet& bullet, const Engine::Collision& collision);
  Engine::Routine SlowMoCo(float duration, bool checkInput);
  void Explode(Bullet& bullet, const Engine::Vector3& center);

  /// `point` is on screen, each side widened by `margin` (a share of the screen's size).
  bool CheckIfInsideScreen(const Engine::Vector3& point, float margin) const;
  /// The projected point, divided by the screen's size, lies within [leftMargin, 1 +
  /// rightMargin] x [bottomMargin, 1 + topMargin] (bounds included; depth not tested).
  bool CheckIfInsideScreen(const Engine::Vector3& point, float leftMargin, float rightMargin, float topMargin,
                           float bottomMargin) const;

 private:
  Engine::Routine CoSceneStart();
  void ChooseBundle();
  Player* LoadPlayer(int gunId);
  void StartGame();
  void EndGame();
  void FailedGame();
  void OnGoToNewLevel();
  void OnGunSelect(int gunId);
  bool IsPointerOverUIObject(Engine::Vector2 position);

  Engine::Ref<Level> currentLevel;
  Engine::Subject<Level*> loadLevelSubject;
  Engine::Subject<Level*> levelEndSubject;
  Engine::Subject<Level*> levelFailedSubject;
  Engine::Subject<Level*> gameStartSubject;
  Engine::Subject<Engine::Unit> firstShotSubject;
  Engine::Subject<RayArray> playerShotSubject;
  Engine::Observable<Engine::Vector2> inputTapStream;
  std::vector<Engine::RaycastResult> uiRaycasts;
  std::optional<LevelBundle> levelBundle;
  Engine::Ref<Player> currentPlayer;
  /// The loaded level's attempt has failed: a gun falling through a hole of several segments
  /// enters each segment's sea trigger, and the attempt fails at the first.
  bool attemptFailed = false;
  /// The loaded level's attempt has ended (won or failed): the progress watch rests.
  bool attemptOver = false;
  ProgressWatch progressWatch;
  int timedOutAttempts = 0;

  bool InSlowMoCache(const Engine::GameObject* node) const;
  void RemoveFromSlowMoCache(const Engine::GameObject* node);
};

}  // namespace Game
