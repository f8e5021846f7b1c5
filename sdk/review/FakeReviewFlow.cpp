/*
 * Answers both review steps through Answer, which completes the operation at once or queues it
 * with its code. The code is fixed when the step starts, so changing requestError later does not
 * affect a held step.
 */
#include "sdk/review/FakeReviewFlow.h"

namespace Sdk {

std::shared_ptr<ReviewOperation> FakeReviewFlow::Answer(ReviewErrorCode code) {
  auto op = std::make_shared<ReviewOperation>();
  if (holdOperations)
    pending.push_back({op, code});
  else
    op->Complete(code, ReviewInfo{"fake"});
  return op;
}

std::shared_ptr<ReviewOperation> FakeReviewFlow::RequestReviewFlow() {
  ++requests;
  return Answer(requestError);
}

std::shared_ptr<ReviewOperation> FakeReviewFlow::LaunchReviewFlow(const ReviewInfo&) {
  ++launches;
  return Answer(launchError);
}

void FakeReviewFlow::FinishPending() {
  auto held = std::move(pending);
  pending.clear();
  for (auto& p : held) p.op->Complete(p.code, ReviewInfo{"fake"});
}

}  // namespace Sdk
