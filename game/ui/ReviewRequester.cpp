/*
 * Sets the checker's play-time threshold before handing the review request over to it.
 */
#include "game/ui/ReviewRequester.h"

#include "engine/core/Log.h"

namespace Game {

void ReviewRequester::Initialise() {
  // A function-local static runs its initialiser once, so later calls leave the checker's
  // threshold as it is.
  static const bool once = [] {
    Tavrel::HyperCasual::ReviewRequester::Checker::requestReviewLaunchTime = LAUNCH_TIME;
    return true;
  }();
  (void)once;
}

void ReviewRequester::Hello() { Initialise(); }

Engine::Routine ReviewRequester::CoTryRequestReview(std::shared_ptr<Result> ret) {
  Initialise();
  Engine::Log::Info("CoTryRequestReview");
  co_await Tavrel::HyperCasual::ReviewRequester::Checker::CoTryRequestReview(std::move(ret));
}

}  // namespace Game
