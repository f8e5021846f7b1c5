#pragma once
// ShowABTestValueCommand ("ab"): opens the scene's A/B test panel (ABTestDebugView). No reply.
// Development builds only.
#if !VELMORANT_RELEASE
#include "kit/commanddebug/Command.h"

namespace Game::Dev {

class ShowABTestValueCommand : public Tavrel::CommandDebug::Command {
 public:
  std::string name() const override { return "ab"; }
  std::string shortDescription() const override { return "ab :ABテスト内容を表示する"; }
  void Execute(const std::vector<std::string>& args) override;
};

}  // namespace Game::Dev
#endif
