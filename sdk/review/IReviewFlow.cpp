/*
 * Names review error codes for logs. The switch has no default, so a value outside the enum
 * reaches the last line and prints as its number: 42 gives "42".
 */
#include "sdk/review/IReviewFlow.h"

namespace Sdk {

std::string ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::NoActiveNetwork: return "NoActiveNetwork";
    case ReviewErrorCode::ErrorPlayStoreNotFound: return "ErrorPlayStoreNotFound";
    case ReviewErrorCode::ErrorInvalidRequest: return "ErrorInvalidRequest";
    case ReviewErrorCode::ErrorRequestLimitReached: return "ErrorRequestLimitReached";
    case ReviewErrorCode::ErrorUnknown: return "ErrorUnknown";
  }
  return std::to_string(static_cast<int>(code));
}

}  // namespace Sdk
