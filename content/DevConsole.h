#pragma once
// DevConsole: the developer tools of the game scene: a small "CMD" tab in the top left corner,
// below the sound switch, that opens the command console (CommandDebugUI, with every game
// command), the frame-rate text below it (hidden until the "fps" command) and the hidden
// hit-area rectangle (DebugUI), on a canvas just above the sound switch's and below the game's
// interface, so that the loading screen, the consent window and the overlays' dimming cover
// them as they cover the game; and the A/B test panel ("ab"), which covers everything, on a
// canvas of its own above all of those.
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
  /// The tab's canvas: above the sound switch (5), below the game's interface (10).
  static constexpr int TAB_SORTING_ORDER = 6;
  static constexpr int PANEL_SORTING_ORDER = 300;
  /// Builds the tools under `parent` and returns the console.
  static Tavrel::CommandDebug::CommandManager* Build(Engine::GameObject& parent);
};

}  // namespace Content
#endif
