#pragma once
// HelpCommand ("help"): replies with the title line and the help line of every registered
// command, in registration order, one per line, without a line break at the end.
#if !VELMORANT_RELEASE
#include "kit/commanddebug/Command.h"

namespace Tavrel::CommandDebug {

class HelpCommand final : public Command {
 public:
  static constexpr const char* TITLE = "コマンドを打って改行で実行";
  std::string name() const override { return "help"; }
  std::string shortDescription() const override { return "help: ヘルプを表示"; }
  void Execute(const std::vector<std::string>& args) override;
  /// The reply: the title, then every command's help line.
  std::string HelpText() const;
};

}  // namespace Tavrel::CommandDebug
#endif
