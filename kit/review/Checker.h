#pragma once
// Checker: the one store-review request of an installation. The stored preference
// "hc-revreq-count" counts the requests made (absent = 0, saved at every change); a request goes
// out only while it is 0 and once the game has run for requestReviewLaunchTime seconds of game
// time (scaled: slow motion delays it). The count rises before the flow runs, so a failed or
// cancelled flow still counts as the request.
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace Tavrel::HyperCasual::ReviewRequester {

class Checker {
 public:
  static inline const std::string COUNT_KEY = "hc-revreq-count";
  static constexpr float DEFAULT_LAUNCH_TIME = 300.0f;

  /// A result holder for routines: `value` is what the routine found.
  template <class T>
  class ReturnValue {
   public:
    T value{};
  };

  /// Seconds of play since start before a request is allowed.
  static float requestReviewLaunchTime;

  static int GetReviewCount();
  static void ResetReviewCount();
  static bool HasReview();
  static void IncreaseReviewCount();

  /// Sets ret->value to whether a request was made. Too early: logs
  /// "CoTryRequestReview skip.{time} < {threshold}" and ends after one frame. Count 0: counts,
  /// sets true and runs the store's review flow to its end. Otherwise logs
  /// "CoTryRequestReview skip.{count} > 0 " and ends after one frame.
  static Engine::Routine CoTryRequestReview(std::shared_ptr<ReturnValue<bool>> ret);
};

}  // namespace Tavrel::HyperCasual::ReviewRequester
