#pragma once
// UnlockAllGunCommand ("unall"): the record owns guns 0, 1, 2 and 3 (in that order) and is
// saved. Replies "全ての銃を解放しました".
// Development builds only.
#if !VELMORANT_RELEASE
#include "kit/commanddebug/Command.h"

namespace Game::Dev {

class UnlockAllGunCommand : public Tavrel::CommandDebug::Command {
 public:
  std::string name() const override { return "unall"; }
  std::string shortDescription() const override { return "unall : 全ての銃を解放する"; }
  void Execute(const std::vector<std::string>& args) override;
};

}  // namespace Game::Dev
#endif
