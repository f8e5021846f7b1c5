/*
 * Resolves the mediation service at each call, so one registered after the console was built is
 * still found.
 */
#include "game/dev/ShowMediationDebuggerButton.h"

#if !VELMORANT_RELEASE
#include "services/ServiceLocator.h"
#include "services/ad/IMaxService.h"

namespace Game::Dev {

void ShowMediationDebuggerButton::Execute(const std::vector<std::string>&) {
  if (auto max = ServiceLocator::Resolve<Tavrel::HcAd::IMaxService>()) max->ShowMediationDebugger();
}

}  // namespace Game::Dev
#endif
