/*
 * Plays the store's part by succeeding at both steps. Each operation is completed before it is
 * returned, so a caller that polls sees IsDone true at its first check and needs no frame of
 * waiting.
 */
#include "sdk/review/LocalReviewFlow.h"

#include "engine/core/Log.h"

namespace Sdk {

std::shared_ptr<ReviewOperation> LocalReviewFlow::RequestReviewFlow() {
  Engine::Log::Info("LocalReviewFlow.RequestReviewFlow: no store here; the request succeeds");
  auto op = std::make_shared<ReviewOperation>();
  op->Complete(ReviewErrorCode::NoError, ReviewInfo{"local"});
  return op;
}

std::shared_ptr<ReviewOperation> LocalReviewFlow::LaunchReviewFlow(const ReviewInfo&) {
  ++launches;
  Engine::Log::Info("LocalReviewFlow.LaunchReviewFlow: a store would show its rating card now");
  auto op = std::make_shared<ReviewOperation>();
  op->Complete(ReviewErrorCode::NoError);
  return op;
}

}  // namespace Sdk
