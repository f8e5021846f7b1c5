/*
 * Routes a command's reply to its console, or to the log when none is found; a failed search is
 * repeated at the next call.
 */
#include "kit/commanddebug/Command.h"

#if !VELMORANT_RELEASE
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "kit/commanddebug/CommandManager.h"

namespace Tavrel::CommandDebug {

void Command::Output(const std::string& message) {
  if (!_manager && Engine::World::HasCurrent()) _manager = Engine::World::Current().FindObjectOfType<CommandManager>();
  if (_manager) {
    _manager->Output(message);
  } else {
    Engine::Log::Info(message);
  }
}

}  // namespace Tavrel::CommandDebug
#endif
