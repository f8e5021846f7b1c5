/*
 * Builds the help reply from the manager's command list at each call, so commands registered later
 * appear too.
 */
#include "kit/commanddebug/HelpCommand.h"

#if !VELMORANT_RELEASE
#include "kit/commanddebug/CommandManager.h"

namespace Tavrel::CommandDebug {

void HelpCommand::Execute(const std::vector<std::string>&) { Output(HelpText()); }

std::string HelpCommand::HelpText() const {
  std::string text = std::string(TITLE) + "\n";
  if (manager())
    for (const auto& command : manager()->commands()) text += command->shortDescription() + "\n";
  // The title's line break guarantees something to remove.
  text.pop_back();
  return text;
}

}  // namespace Tavrel::CommandDebug
#endif
