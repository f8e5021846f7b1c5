#include "game/dev/AddCoinCommand.h"

#if !VELMORANT_RELEASE
#include <algorithm>
#include <cstdint>
#include <limits>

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
    int& coin = provider->UserData().coin;
    const std::int64_t sum = static_cast<std::int64_t>(coin) + *amount;
    coin = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    provider->Save();
  }
  Output(std::to_string(*amount) + "コインを追加しました");
}

}  // namespace Game::Dev
#endif
