#pragma once
// ShowMediationDebuggerButton ("max"): opens the ad-mediation debugger when the mediation
// service (IMaxService) is registered; otherwise does nothing. No reply.
// Development builds only.
#if !VELMORANT_RELEASE
#include "kit/commanddebug/Command.h"

namespace Game::Dev {

class ShowMediationDebuggerButton : public Tavrel::CommandDebug::Command {
 public:
  std::string name() const override { return "max"; }
  std::string shortDescription() const override { return "max :MediationDebuggerを表示する"; }
  void Execute(const std::vector<std::string>& args) override;
};

}  // namespace Game::Dev
#endif
