/*
 * Reads the first argument as the amount and passes it to UserRecord::AddCoins, which does the
 * limiting and saving; further arguments are ignored.
 */
#include "game/dev/AddCoinCommand.h"

#if !VELMORANT_RELEASE

#include "game/data/IUserDataProvider.h"
#include "game/data/UserRecord.h"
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
  // The balance stops at 0, so "c -80" with 50 coins leaves none.
  if (auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>()) Data::UserRecord(*provider).AddCoins(*amount);
  Output(std::to_string(*amount) + "コインを追加しました");
}

}  // namespace Game::Dev
#endif
