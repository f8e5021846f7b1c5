#pragma once
// Game::Application: facts about this build that the game's services decide on.
#include <string_view>

namespace Game {

class Application {
 public:
  /// A development build: the package identifier (Engine::Application::Identifier(), set by the
  /// build's VELMORANT_APP_IDENTIFIER or --identifier) contains "dev". Development builds use the
  /// simulated ad service. There is no editor to run inside, so that is the only test. Release
  /// builds (VELMORANT_RELEASE) are never development builds, whatever the identifier says.
  static bool IsDevelopment();
  /// The rule above for a given identifier.
  static bool IsDevelopmentIdentifier(std::string_view identifier);
};

}  // namespace Game
