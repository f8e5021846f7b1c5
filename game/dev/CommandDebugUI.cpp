/*
 * Sets up the developer console by handing its attachment to the command manager and registering
 * the game's commands. A new command needs its include above and an AddCommand line in the chain.
 */
#include "game/dev/CommandDebugUI.h"

#if !VELMORANT_RELEASE
#include "game/dev/AddCoinCommand.h"
#include "game/dev/ChangeLevelCommand.h"
#include "game/dev/CloudsCommand.h"
#include "game/dev/HandCursorCommand.h"
#include "game/dev/ShowABTestValueCommand.h"
#include "game/dev/ShowFPSTextCommand.h"
#include "game/dev/ShowMediationDebuggerButton.h"
#include "game/dev/TestCrashCommand.h"
#include "game/dev/UnlockAllGunCommand.h"
#include "kit/commanddebug/CommandManager.h"

namespace Game::Dev {

Tavrel::CommandDebug::CommandManager* CommandDebugUI::InitDebug() {
  // Without an attachment no manager is initialised and no command registered, so callers have to
  // expect null.
  if (!attachment) return nullptr;
  // The address is taken of what the whole chain returns, after the last AddCommand has run.
  return &Tavrel::CommandDebug::CommandManager::Init(*attachment)
              .AddCommand<ChangeLevelCommand>()
              .AddCommand<AddCoinCommand>()
              .AddCommand<UnlockAllGunCommand>()
              .AddCommand<ShowABTestValueCommand>()
              .AddCommand<ShowFPSTextCommand>()
              .AddCommand<HandCursorCommand>()
              .AddCommand<CloudsCommand>()
              .AddCommand<ShowMediationDebuggerButton>()
              .AddCommand<TestCrashCommand>();
}

}  // namespace Game::Dev
#endif
