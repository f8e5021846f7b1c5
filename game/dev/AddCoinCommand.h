#pragma once
// AddCoinCommand ("c {amount}"): adds the amount to the record's coins (a negative amount
// subtracts; the balance stays within the 32-bit range) and saves the record. Replies
// "{amount}コインを追加しました"; without an argument "コインの数字を入れてください"; text that is
// not a 32-bit integer gets "パラメーターが不正です: " and the text and changes nothing.
// Development builds only.
#if !VELMORANT_RELEASE
#include "kit/commanddebug/Command.h"

namespace Game::Dev {

class AddCoinCommand : public Tavrel::CommandDebug::Command {
 public:
  std::string name() const override { return "c"; }
  std::string shortDescription() const override { return "c {amount} : コインを追加する"; }
  void Execute(const std::vector<std::string>& args) override;
};

}  // namespace Game::Dev
#endif
