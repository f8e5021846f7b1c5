/*
 * Turns a burst of clicks on the object's button into a call on the debugger service. That service
 * is looked up when the burst completes, so it may be registered after Awake.
 */
#include "services/ad/MediationDebuggerButton.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "services/ServiceLocator.h"
#include "services/ad/IMaxService.h"

namespace Tavrel::HcAd {

void MediationDebuggerButton::Awake() {
  Engine::Button* button = GetComponent<Engine::Button>();
  if (!button) {
    Engine::Log::Error("MediationDebuggerButton: no button on " + gameObject().Name());
    return;
  }
  // Clicks at 0, 0.4, 0.8, 1.2 and 1.6 s form one burst, since each gap is below 0.5 s.
  button->OnClickStream()
      .BufferUntilSilence(BURST_GAP_SECONDS)
      .Filter([](const std::vector<Engine::Unit>& burst) { return burst.size() == CLICKS; })
      .Subscribe([](const std::vector<Engine::Unit>&) {
        if (auto max = Game::ServiceLocator::Resolve<IMaxService>()) max->ShowMediationDebugger();
      })
      .AddTo(*this);
}

}  // namespace Tavrel::HcAd
