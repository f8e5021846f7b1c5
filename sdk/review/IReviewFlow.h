#pragma once
// IReviewFlow: what the kit needs of the store's in-app review flow. Two asynchronous steps:
// request a review flow (review information or an error code), then launch it with that
// information (an error code). Each step returns an operation that the caller polls once per
// frame; an operation completes on the main thread. An error code of 0 (NoError) is success;
// its name is what logs print.
#include <memory>
#include <string>

namespace Sdk {

enum class ReviewErrorCode : int {
  NoError = 0,
  NoActiveNetwork = 1,
  ErrorPlayStoreNotFound = 2,
  ErrorInvalidRequest = 3,
  ErrorRequestLimitReached = 4,
  ErrorUnknown = 5,
};

/// The name of an error code ("NoError", "ErrorUnknown"); a value outside the list gives its number.
std::string ToString(ReviewErrorCode code);

/// What a successful request hands to the launch (opaque to the caller).
struct ReviewInfo {
  std::string token;
};

/// One asynchronous step: IsDone turns true once, and then Error (and Info, for a request) hold.
class ReviewOperation {
 public:
  bool IsDone() const { return done; }
  ReviewErrorCode Error() const { return error; }
  const ReviewInfo& Info() const { return info; }

  /// Completes the step (the implementation calls this).
  void Complete(ReviewErrorCode code, ReviewInfo result = {}) {
    error = code;
    info = std::move(result);
    done = true;
  }

 private:
  bool done = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  ReviewInfo info;
};

class IReviewFlow {
 public:
  virtual ~IReviewFlow() = default;
  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace Sdk
