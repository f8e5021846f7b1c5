#pragma once
// TestCrashCommand ("crash"): throws an exception with the message "クラッシュテスト". The
// console does not catch it: it reaches the engine's handler, which logs it as an exception,
// and so the analytics layer's exception report.
// Development builds only.
#if !VELMORANT_RELEASE
#include "kit/commanddebug/Command.h"

namespace Game::Dev {

class TestCrashCommand : public Tavrel::CommandDebug::Command {
 public:
  std::string name() const override { return "crash"; }
  std::string shortDescription() const override { return "crash : クラッシュを実行する"; }
  void Execute(const std::vector<std::string>& args) override;
};

}  // namespace Game::Dev
#endif
