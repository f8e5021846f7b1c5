#pragma once
// ReviewRequester: the game's store-review request, tried after every won level. It sets the
// kit checker's threshold to 600 s of play on first use and forwards to the checker.
#include <memory>

#include "engine/core/Routine.h"
#include "kit/review/Checker.h"

namespace Game {

class ReviewRequester {
 public:
  static constexpr float LAUNCH_TIME = 600.0f;
  using Result = Tavrel::HyperCasual::ReviewRequester::Checker::ReturnValue<bool>;

  /// Does nothing but make sure the threshold is set.
  static void Hello();
  /// Logs "CoTryRequestReview" and runs the checker's routine to its end.
  static Engine::Routine CoTryRequestReview(std::shared_ptr<Result> ret);

 private:
  static void Initialise();
};

}  // namespace Game
