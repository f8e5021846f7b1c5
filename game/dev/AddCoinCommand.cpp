#include "game/dev/AddCoinCommand.h"

#if !VELMORANT_RELEASE
#include <algorithm>

#include "engine/core/Saturating.h"
#include "game/data/IUserDataProvider.h"
#include "kit/InvariantNumber.h"
#include "services/ServiceLocator.h"

namespace Game::Dev {

void AddCoinCommand::Execute(const std::vector<std::string>& args) {
  if (args.empty()) {
    Output("コインの数字を入れてください");
    return;
  }
  const auto amount = Tavrel::InvariantNumber::TryParseInt(args.front());
  if (!amount) {
    Output("パラメーターが不正です: " + args.front());
    return;
  }
  if (auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>()) {
    // The balance stays within [0, the top of the 32-bit range], as a save file's does.
    int& coin = provider->UserData().coin;
    coin = std::max(0, Engine::Saturating::Add(coin, *amount));
    provider->Save();
  }
  Output(std::to_string(*amount) + "コインを追加しました");
}

}  // namespace Game::Dev
#endif
