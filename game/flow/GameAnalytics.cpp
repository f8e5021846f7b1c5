/*
 * Measures the game time of an attempt and reports starts, completions and failures to the
 * analytics service. The component's enabled state is the switch of the clock: Update adds time
 * only after a start has enabled it and until a level end disables it.
 */
#include "game/flow/GameAnalytics.h"

#include "engine/core/Time.h"
#include "game/level/Level.h"
#include "services/ServiceLocator.h"
#include "services/analytics/IAnalyticService.h"
#include "services/bootstrap/IFPSCounterService.h"

namespace Game {

void GameAnalytics::Awake() { SetEnabled(false); }

void GameAnalytics::Update() { levelCompletionTime += Engine::Time::DeltaTime(); }

void GameAnalytics::InitializeStream(const Engine::Observable<Level*>& levelStartStream,
                                     const Engine::Observable<Level*>& levelEndStream,
                                     const Engine::Observable<Level*>& levelFailedStream) {
  levelStartStream
      .Subscribe([this](Level* level) {
        SetEnabled(true);
        levelCompletionTime = 0;
        // The service is looked up at each event, so one registered late is still found; without
        // one the event is dropped. A null level is reported as index 0.
        if (const auto analytics = ServiceLocator::Resolve<IAnalyticService>())
          analytics->SendLevelStartEvent(level ? level->Index() : 0);
      })
      .AddTo(*this);
  levelEndStream
      .Subscribe([this](Level* level) {
        // A failure does not stop the clock as this does; the next start sets it back to zero.
        SetEnabled(false);
        const auto fps = ServiceLocator::Resolve<IFPSCounterService>();
        if (const auto analytics = ServiceLocator::Resolve<IAnalyticService>())
          analytics->SendLevelCompleteData(level ? level->Index() : 0, levelCompletionTime,
                                           fps ? fps->AverageFPS() : 0.0f);
      })
      .AddTo(*this);
  levelFailedStream
      .Subscribe([](Level* level) {
        if (const auto analytics = ServiceLocator::Resolve<IAnalyticService>())
          analytics->SendLevelFailedEvent(level ? level->Index() : 0);
      })
      .AddTo(*this);
}

}  // namespace Game
