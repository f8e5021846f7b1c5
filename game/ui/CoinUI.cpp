/*
 * Animates the coin label towards the saved total. OnEnable subscribes to the user data and
 * OnDisable ends that subscription; each update in between goes to AnimateTo, which replaces the
 * count still running.
 */
#include "game/ui/CoinUI.h"

#include <memory>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/data/IUserDataProvider.h"
#include "kit/InvariantNumber.h"
#include "services/ServiceLocator.h"

namespace Game {

void CoinUI::Awake() { label = GetComponent<Engine::Text>(); }

void CoinUI::OnEnable() {
  auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>();
  if (!provider) return;
  disposable = provider->OnDataUpdatedStream().Subscribe([this](const std::shared_ptr<Data::UserData>& data) {
    if (data) AnimateTo(data->coin);
  });
}

void CoinUI::OnDisable() { disposable.Dispose(); }

void CoinUI::AnimateTo(int total) {
  if (!label) return;
  scoreTweening.Kill();
  // Starting from the text shown lets an interrupted count carry on: stopped at 120 on its way to
  // 150, it runs from 120 to a new total of 200. Text that is not a number counts from 0.
  tweenedScore = Tavrel::InvariantNumber::TryParseInt(label->GetText()).value_or(0);
  Engine::Text* text = label;
  scoreTweening = Engine::Tweens::To([this] { return tweenedScore; },
                                     [this, text](int v) {
                                       tweenedScore = v;
                                       text->SetText(std::to_string(v));
                                     },
                                     total, COUNT_SECONDS)
                      .SetTarget(*text)
                      .OnComplete([text, total] { text->SetText(std::to_string(total)); });
}

}  // namespace Game
