/*
 * Hides the panel on Awake and fills its text once from a routine begun in Start, independent of
 * whether Show has been called.
 */
#include "game/dev/ABTestDebugView.h"

#include "game/data/ABTestExtension.h"
#include "game/data/IABTestDataProvider.h"
#include "services/ServiceLocator.h"

namespace Game::Dev {

void ABTestDebugView::Awake() {
  if (root) root->SetActive(false);
  if (background)
    background->OnClickStream()
        .Subscribe([this](const Engine::Unit&) {
          if (root) root->SetActive(false);
        })
        .AddTo(*this);
}

void ABTestDebugView::Start() { StartRoutine(CoShowValues()); }

void ABTestDebugView::Show() {
  if (root) root->SetActive(true);
}

Engine::Routine ABTestDebugView::CoShowValues() {
  std::shared_ptr<Data::IABTestDataProvider> provider;
  // The provider is resolved anew at each check, since it may be registered after this routine
  // starts. The last result stays in `provider` for the line after the wait.
  co_await Engine::WaitUntil{[&provider] {
    provider = ServiceLocator::Resolve<Data::IABTestDataProvider>();
    return provider && provider->IsDataInitialized();
  }};
  if (debugText) debugText->SetText(Data::ABTestExtension::GetABTestText(provider->ABTestGroup()));
}

}  // namespace Game::Dev
