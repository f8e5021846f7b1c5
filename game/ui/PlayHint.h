#pragma once
// PlayHint: what the game tells a new player without words to read, until it is understood.
//
// The tap hint: a hand that taps and "TAP TO SHOOT", shown on every loaded level while the
// player has never fired (PlayHints::TapUnderstood), hidden at the first shot, which stores
// the flag.
//
// The rhythm hint: "WAIT FOR THE MUZZLE TO POINT BACK", on the first RHYTHM_HINT_LEVELS levels
// while the rhythm is not understood (PlayHints::RhythmUnderstood): it shows after
// BACKWARD_TAPS_FOR_HINT shots of an attempt that threw the gun backwards (the muzzle pointing
// up the course, so the recoil went down it) and hides at the next shot that threw it forwards.
// FORWARD_TAPS_UNDERSTOOD forward shots in a row, on any level, store the flag.
//
// Both hide when the attempt ends or fails. Their graphics never take a tap: every tap goes
// on to the game. Their motions run on real time, so slow motion does not freeze them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Unit.h"
#include "game/guns/IGun.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace Engine

namespace Game {

class Level;

class PlayHint final : public Engine::Component {
 public:
  static constexpr int RHYTHM_HINT_LEVELS = 3;
  static constexpr int BACKWARD_TAPS_FOR_HINT = 3;
  static constexpr int FORWARD_TAPS_UNDERSTOOD = 3;
  /// A shot whose mean direction points along the course (z) by more than this threw the gun
  /// backwards; less than minus this, forwards.
  static constexpr float DIRECTION_Z = 0.25f;
  /// One tap of the hand: down and up again (real seconds).
  static constexpr float TAP_PERIOD = 0.8f;

  // Scene data.
  Engine::Ref<Engine::GameObject> tapHint;
  Engine::Ref<Engine::RectTransform> hand;
  /// The ring that spreads from the fingertip at each tap.
  Engine::Ref<Engine::Image> ripple;
  Engine::Ref<Engine::GameObject> rhythmHint;

  /// Called once by the scene wiring: the game manager's level-loaded, level-ended and
  /// level-failed streams and the directions of every shot of the player.
  void InitializeStream(const Engine::Observable<Level*>& levelLoadStream,
                        const Engine::Observable<RayArray>& shotStream,
                        const Engine::Observable<Level*>& levelEndStream,
                        const Engine::Observable<Level*>& levelFailedStream);

  bool TapHintShown() const;
  bool RhythmHintShown() const;

  void Awake() override;

 private:
  void OnLevelLoaded(const Level& level);
  void OnShot(const RayArray& rays);
  void ShowTapHint(bool shown);
  void ShowRhythmHint(bool shown);
  void HideAll();

  int levelIndex = 0;
  int backwardTaps = 0;
  int forwardRun = 0;
  float handRestY = 0;
};

}  // namespace Game
