/*
 * Asks for a store review while the saved counter is zero and enough game time has passed;
 * otherwise CoTryRequestReview logs the reason and skips. The caller awaits the routine and then
 * reads the shared result, where true means that a request was started, not that a review was
 * written.
 */
#include "kit/review/Checker.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "kit/review/StoreReview.h"

namespace Tavrel::HyperCasual::ReviewRequester {

float Checker::requestReviewLaunchTime = Checker::DEFAULT_LAUNCH_TIME;

namespace {
// Shortest usual decimal form: 600, 599.5.
std::string Decimal(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}
}  // namespace

int Checker::GetReviewCount() { return Engine::Prefs::GetInt(COUNT_KEY, 0); }

void Checker::ResetReviewCount() {
  Engine::Prefs::DeleteKey(COUNT_KEY);
  Engine::Prefs::Save();
}

bool Checker::HasReview() { return GetReviewCount() > 0; }

void Checker::IncreaseReviewCount() {
  Engine::Prefs::SetInt(COUNT_KEY, GetReviewCount() + 1);
  Engine::Prefs::Save();
}

Engine::Routine Checker::CoTryRequestReview(std::shared_ptr<ReturnValue<bool>> ret) {
  // Without a caller's result object the routine writes to a throwaway one and needs no further
  // null tests.
  if (!ret) ret = std::make_shared<ReturnValue<bool>>();
  ret->value = false;
  const float now = Engine::Time::GameTime();
  if (now < requestReviewLaunchTime) {
    Engine::Log::Info("CoTryRequestReview skip." + Decimal(now) + " < " + Decimal(requestReviewLaunchTime));
    co_await Engine::WaitNextFrame{};
    co_return;
  }
  const int count = GetReviewCount();
  if (count <= 0) {
    // Counted and saved before the request is awaited, so a request cut short is not repeated.
    IncreaseReviewCount();
    ret->value = true;
    co_await StoreReview::CoRequestReview();
    co_return;
  }
  Engine::Log::Info("CoTryRequestReview skip." + std::to_string(count) + " > 0 ");
  co_await Engine::WaitNextFrame{};
}

}  // namespace Tavrel::HyperCasual::ReviewRequester
