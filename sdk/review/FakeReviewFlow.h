#pragma once
// FakeReviewFlow: a scriptable review flow for tests. Each step answers with the error code set
// for it; with `holdOperations` the steps stay pending until FinishPending().
#include <vector>

#include "sdk/review/IReviewFlow.h"

namespace Sdk {

class FakeReviewFlow final : public IReviewFlow {
 public:
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  ReviewErrorCode launchError = ReviewErrorCode::NoError;
  bool holdOperations = false;
  int requests = 0;
  int launches = 0;

  std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;
  /// Completes every held step with its error code.
  void FinishPending();

 private:
  struct Pending {
    std::shared_ptr<ReviewOperation> op;
    ReviewErrorCode code;
  };
  std::shared_ptr<ReviewOperation> Answer(ReviewErrorCode code);
  std::vector<Pending> pending;
};

}  // namespace Sdk
