#pragma once
// StoreReview: runs the store's in-app review flow to its end. Request a flow; on an error log
// "RequestReviewFlow Error: " and the code's name and end; otherwise launch it, wait for the
// launch, log "LaunchReviewFlow Error: " on an error and in every case
// "CoAndroidReview end : " with the code's name. Errors are logged and otherwise ignored.
//
// The flow behind it is set once at start-up (SetFlow); without one the local flow is used,
// which logs and succeeds.
#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "sdk/review/IReviewFlow.h"

namespace Engine {
class Component;
}

namespace Tavrel {

/// A callback without arguments or result, called when a review flow has ended.
using ReviewRequestCompleteDelegate = std::function<void()>;

class StoreReview {
 public:
  static void SetFlow(std::shared_ptr<Sdk::IReviewFlow> flow);
  static Sdk::IReviewFlow& Flow();

  /// Starts the flow as a routine on `runner`; `onComplete` (may be empty) is called at its end.
  static void RequestReview(Engine::Component& runner, ReviewRequestCompleteDelegate onComplete);
  /// The flow as a routine (await it).
  static Engine::Routine CoRequestReview();

 private:
  static Engine::Routine CoRequestReview(ReviewRequestCompleteDelegate onComplete);
  static Engine::Routine CoRequestReviewImpl();
};

}  // namespace Tavrel
