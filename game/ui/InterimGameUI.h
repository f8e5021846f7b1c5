#pragma once
// InterimGameUI: the in-game interface of the game scene until its full screens exist. It takes
// the game manager's level streams and offers the three streams the manager listens to, as the
// full interface will:
//   level loaded: the caption hidden, the kill texts reset, "LEVEL n" (Index + 1) and the coin
//     counter shown; the level's hits with coins or a multiplier become kill texts at their
//     screen position;
//   level ended (ShowLevelCompleteCo): after 1 s the caption "LEVEL COMPLETE" scales in; after
//     0.5 s more the level's coins times the goal box's multiplier are banked and saved (what
//     the coin overlay does), the counter shows the new balance; after 1 s the caption hides,
//     an interstitial is asked for and its end awaited; then LevelCompleteAnimationEndStream;
//   level failed (ShowFailedScreenCo): after 1.5 s an interstitial is asked for and awaited;
//     then LevelFailedAnimationEndStream.
// OnGunSelectStream carries nothing yet (there is no gun menu).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "engine/streams/Unit.h"

namespace Engine {
class Camera;
class Text;
}  // namespace Engine

namespace Game {

class KillScoreController;
class Level;
class LevelCoinManager;

class InterimGameUI final : public Engine::Component {
 public:
  static constexpr const char* LEVEL_COMPLETE_CAPTION = "LEVEL COMPLETE";

  // Scene data.
  Engine::Ref<Engine::Camera> gameCamera;
  Engine::Ref<KillScoreController> killScoreController;
  Engine::Ref<LevelCoinManager> levelCoinManager;
  Engine::Ref<Engine::Text> levelText;
  Engine::Ref<Engine::Text> coinText;
  Engine::Ref<Engine::Text> levelCompleteText;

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
  Engine::Observable<int> OnGunSelectStream() const { return gunSelectSubject.AsObservable(); }

  void Update() override;

 private:
  void OnLevelLoaded(Level& level);
  Engine::Routine ShowLevelCompleteCo(int index);
  Engine::Routine ShowFailedScreenCo();
  Engine::Routine CoInterstitial();
  void ShowCoins(int coins);

  Engine::Subject<Engine::Unit> levelCompleteAnimationEndSubject;
  Engine::Subject<Engine::Unit> levelFailedAnimationEndSubject;
  Engine::Subject<int> gunSelectSubject;
  int shownCoins = -1;
  bool showingBanked = false;
};

}  // namespace Game
