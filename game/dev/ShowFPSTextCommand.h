#pragma once
// ShowFPSTextCommand ("fps"): shows or hides the scene's frame-rate text (FPSTextView). No
// reply.
// Development builds only.
#if !VELMORANT_RELEASE
#include "kit/commanddebug/Command.h"

namespace Game::Dev {

class ShowFPSTextCommand : public Tavrel::CommandDebug::Command {
 public:
  std::string name() const override { return "fps"; }
  std::string shortDescription() const override { return "fps :FPSを表示する"; }
  void Execute(const std::vector<std::string>& args) override;
};

}  // namespace Game::Dev
#endif
