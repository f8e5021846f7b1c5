#pragma once
// CommandDebugUI: puts the developer console on the `attachment` graphic (a tap opens the
// keyboard) and registers the game's commands after the console's own "help":
//   "l {level}"   ChangeLevelCommand           set the record's progress and load that level
//   "c {amount}"  AddCoinCommand               add coins (negative subtracts) and save
//   "unall"       UnlockAllGunCommand          own all four guns and save
//   "ab"          ShowABTestValueCommand       open the A/B test panel
//   "fps"         ShowFPSTextCommand           show or hide the frame rate
//   "max"         ShowMediationDebuggerButton  open the ad-mediation debugger, when registered
//   "crash"       TestCrashCommand             throw a test exception
// Creating the component does nothing; InitDebug does it (the game scene calls it in
// development builds). A release build has neither the component nor the console.
#if !VELMORANT_RELEASE
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace Tavrel::CommandDebug {
class CommandManager;
}

namespace Game::Dev {

class CommandDebugUI final : public Engine::Component {
 public:
  // Scene setting: the graphic that opens the console.
  Engine::Ref<Engine::Graphic> attachment;

  /// The console, with every command registered (nullptr without an attachment).
  Tavrel::CommandDebug::CommandManager* InitDebug();
};

}  // namespace Game::Dev
#endif
