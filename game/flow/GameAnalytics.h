#pragma once
// GameAnalytics: turns the game manager's lifecycle into analytics events. Disabled when made;
// a game start enables it, resets levelCompletionTime and sends the level start; every frame
// while enabled it adds the frame's game time (slow motion counts at its reduced rate); a
// level end disables it and sends the completion with that time and the average frame rate
// (IFPSCounterService, 0 without one); a failure sends the failed event.
#include "engine/core/Component.h"
#include "engine/streams/Observable.h"

namespace Game {

class Level;

class GameAnalytics final : public Engine::Component {
 public:
  /// Seconds of game time since the current attempt started.
  float levelCompletionTime = 0;

  void InitializeStream(const Engine::Observable<Level*>& levelStartStream,
                        const Engine::Observable<Level*>& levelEndStream,
                        const Engine::Observable<Level*>& levelFailedStream);

  void Awake() override;
  void Update() override;
};

}  // namespace Game
