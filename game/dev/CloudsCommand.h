#pragma once
// CloudsCommand ("clouds"): opens the cloud tuning panel (CloudPanel). No reply; "雲がありません"
// when the scene has no clouds or no panel.
// Development builds only.
#if !VELMORANT_RELEASE
#include "kit/commanddebug/Command.h"

namespace Game::Dev {

class CloudsCommand : public Tavrel::CommandDebug::Command {
 public:
  static constexpr const char* MISSING_REPLY = "雲がありません";
  std::string name() const override { return "clouds"; }
  std::string shortDescription() const override { return "clouds :雲の調整パネルを開く"; }
  void Execute(const std::vector<std::string>& args) override;
};

}  // namespace Game::Dev
#endif
