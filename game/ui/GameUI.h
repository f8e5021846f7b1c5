#pragma once
// GameUI: the in-game interface. From the game manager's level streams it shows the per-level
// widgets (coin counter, progress bar, gun menu button, kill texts), plays the level-complete
// and level-failed sequences and tells the game manager when the next level may load
// (LevelCompleteAnimationEndStream) or the failed one reload (LevelFailedAnimationEndStream).
// It owns the gun select menu and passes its selection on (OnGunSelectStream), and shows the
// cannot-use notice when the player tries to leave the menu with a gun that is not owned: "REACH
// LEVEL {0}" for a gun still locked, "BUY THIS GUN TO PLAY WITH IT" for one that can be bought.
//
// After a win (ShowLevelCompleteCo): 1 s; the caption pops in (0.25 s, out-back) with its
// particles; 0.5 s; the coin overlay (skipped at once without coins, then 0.5 s more); the gun
// unlock overlay when a gun becomes buyable at the next level; the store-review request; an
// interstitial; then the stream. After a failure (ShowFailedScreenCo): the failure caption pops
// in at once and stays 1.5 s; an interstitial; the progress bar and coin counter hide; then the
// stream. Each wait for an overlay or an
// advertisement lasts until its callback, which each calls exactly once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "engine/streams/Unit.h"

namespace Engine {
class Camera;
class CanvasGroup;
class ParticleSystem;
class Text;
class Canvas;
}  // namespace Engine

namespace Game {

class CoinUI;
class GunMenuButton;
class GunSelectMenu;
class KillScoreController;
class Level;
class LevelProgressBar;
class PlayHint;
class UnlockGunOverlay;
class WinCoinOverlay;

class GameUI final : public Engine::Component {
 public:
  /// Where the cannot-use notice starts, and how far it rises.
  static constexpr float NOTICE_START_Y = 300.0f;
  static constexpr float NOTICE_RISE = 100.0f;
  static constexpr const char* BUY_TO_USE_TEXT = "BUY THIS GUN TO PLAY WITH IT";
  /// The notice for a gun that is still locked; followed by its unlock level.
  static constexpr const char* REACH_LEVEL_TEXT = "REACH LEVEL ";
  /// How long the failure caption stands before the advertisement.
  static constexpr float FAILED_SECONDS = 1.5f;

  // Scene data.
  Engine::Ref<Engine::Camera> gameCamera;
  Engine::Ref<Engine::CanvasGroup> levelCompleteText;
  /// The caption of a failed attempt ("FAILED"), shown before the advertisement.
  Engine::Ref<Engine::CanvasGroup> levelFailedText;
  Engine::Ref<Engine::ParticleSystem> levelCompleteParticle;
  Engine::Ref<CoinUI> coinUI;
  Engine::Ref<KillScoreController> killScoreController;
  Engine::Ref<LevelProgressBar> levelProgressBar;
  Engine::Ref<GunMenuButton> gunMenuButton;
  Engine::Ref<Engine::Text> cannotUseText;
  Engine::Ref<GunSelectMenu> gunSelectMenu;
  Engine::Ref<UnlockGunOverlay> unlockGunOverlay;
  Engine::Ref<WinCoinOverlay> winCoinOverlay;
  /// The new player's hints (wired by the scene with the player's shots).
  Engine::Ref<PlayHint> playHint;
  Engine::Ref<Engine::Canvas> canvas;

  /// Called once by the scene wiring with the game manager's streams.
  void InitializeStream(const Engine::Observable<Level*>& levelLoadStream,
                        const Engine::Observable<Level*>& levelEndStream,
                        const Engine::Observable<Level*>& levelFailedStream,
                        const Engine::Observable<Engine::Unit>& firstShotStream);

  Engine::Observable<Engine::Unit> LevelCompleteAnimationEndStream() const {
    return levelCompleteAnimationEndSubject.AsObservable();
  }
  Engine::Observable<Engine::Unit> LevelFailedAnimationEndStream() const {
    return levelFailedAnimationEndSubject.AsObservable();
  }
  /// The gun select menu's selection (valid once the component is made).
  Engine::Observable<int> OnGunSelectStream() const { return onGunSelectStream; }

  void Awake() override;
  void Start() override;

  Engine::Routine ShowLevelCompleteCo(int index);
  Engine::Routine ShowFailedScreenCo();

 private:
  void OnLevelLoaded(Level& level);
  void OnFirstShot();
  void PlayCannotUse();
  /// The notice's words for the gun selected in the menu.
  std::string CannotUseMessage() const;
  void SetCoinCounterShown(bool shown);
  void SetProgressBarShown(bool shown);
  void SetCaptionShown(bool shown);
  void SetFailedCaptionShown(bool shown);

  Engine::Subject<Engine::Unit> levelCompleteAnimationEndSubject;
  Engine::Subject<Engine::Unit> levelFailedAnimationEndSubject;
  Engine::Observable<int> onGunSelectStream;
  bool started = false;
};

}  // namespace Game
