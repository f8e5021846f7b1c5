/*
 * Runs a store review in two steps, request and then launch, through a replaceable flow object.
 * Every public way in ends in the same routine, which waits for each operation and logs its errors
 * instead of passing them on.
 */
#include "kit/review/StoreReview.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "sdk/review/LocalReviewFlow.h"

namespace Tavrel {

namespace {
// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
std::shared_ptr<Sdk::IReviewFlow>& Current() {
  static std::shared_ptr<Sdk::IReviewFlow> flow;
  return flow;
}

// The constant exists only so that the registration runs during static initialisation.
[[maybe_unused]] const bool registered =
    Engine::ProcessState::Register("store review flow", [] { Current() = nullptr; });
}  // namespace

void StoreReview::SetFlow(std::shared_ptr<Sdk::IReviewFlow> flow) { Current() = std::move(flow); }

Sdk::IReviewFlow& StoreReview::Flow() {
  // Created on demand, so after a reset or SetFlow(nullptr) the next call gets a new local flow.
  if (!Current()) Current() = std::make_shared<Sdk::LocalReviewFlow>();
  return *Current();
}

void StoreReview::RequestReview(Engine::Component& runner, ReviewRequestCompleteDelegate onComplete) {
  runner.StartRoutine(CoRequestReview(std::move(onComplete)));
}

Engine::Routine StoreReview::CoRequestReview() { co_await CoRequestReviewImpl(); }

Engine::Routine StoreReview::CoRequestReview(ReviewRequestCompleteDelegate onComplete) {
  co_await CoRequestReviewImpl();
  // Reached after a failed review too, because the routine above ends normally on errors; the
  // callback cannot tell the difference.
  if (onComplete) onComplete();
}

Engine::Routine StoreReview::CoRequestReviewImpl() {
  std::shared_ptr<Sdk::ReviewOperation> request = Flow().RequestReviewFlow();
  // The lambda holds its own shared pointer, which keeps the operation alive during the wait.
  if (!request->IsDone()) co_await Engine::WaitUntil{[request] { return request->IsDone(); }};
  Engine::Log::Info("CoAndroiReview: RequestReviewFlow()");
  if (request->Error() != Sdk::ReviewErrorCode::NoError) {
    Engine::Log::Error("RequestReviewFlow Error: " + Sdk::ToString(request->Error()));
    co_return;
  }
  // The launch needs the info from the finished request, so it comes after the error check.
  std::shared_ptr<Sdk::ReviewOperation> launch = Flow().LaunchReviewFlow(request->Info());
  Engine::Log::Info("CoAndroidReview: LauncheReviewFlow()");
  if (!launch->IsDone()) co_await Engine::WaitUntil{[launch] { return launch->IsDone(); }};
  if (launch->Error() != Sdk::ReviewErrorCode::NoError)
    Engine::Log::Error("LaunchReviewFlow Error: " + Sdk::ToString(launch->Error()));
  Engine::Log::Info("CoAndroidReview end : " + Sdk::ToString(launch->Error()));
}

}  // namespace Tavrel
