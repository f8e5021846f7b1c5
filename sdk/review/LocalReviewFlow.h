#pragma once
// LocalReviewFlow: the review flow of hosts without a store (desktop, browser, headless). Both
// steps log what a store would do and succeed at once; it counts the launches.
#include "sdk/review/IReviewFlow.h"

namespace Sdk {

class LocalReviewFlow final : public IReviewFlow {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;
  int LaunchCount() const { return launches; }

 private:
  int launches = 0;
};

}  // namespace Sdk
