#pragma once
// DevConsole: the developer tools of the game scene, on a canvas of their own above the game's
// (sorting order 300): a small "CMD" tab in the top left corner, below the sound switch, that
// opens the command console (CommandDebugUI, with every game command), the frame-rate text below
// it (hidden until the "fps" command), the A/B test panel ("ab") and the hidden hit-area
// rectangle (DebugUI).
// Development builds only: a release build has none of it.
#if !VELMORANT_RELEASE
namespace Engine {
class GameObject;
}

namespace Tavrel::CommandDebug {
class CommandManager;
}

namespace Content {

class DevConsole {
 public:
  static constexpr const char* TAB_LABEL = "CMD";
  /// Builds the tools under `parent` and returns the console.
  static Tavrel::CommandDebug::CommandManager* Build(Engine::GameObject& parent);
};

}  // namespace Content
#endif
