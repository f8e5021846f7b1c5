#pragma once
// MuteButton: the game's sound switch, on a canvas of its own ("SoundCanvas", sorting order 5:
// over the level, under the game's interface at 10, so that the gun menu and the overlays cover
// it while they show). A round button of BUTTON_SIZE reference pixels (1080 x 1920, matched by
// width like the game's interface) in the bottom left corner, MARGIN from both edges, where the
// game's interface puts nothing. Its icon, drawn by code, is a speaker with two sound waves
// while sound plays and the speaker with a cross while muted (Tavrel::MuteToggle).
namespace Engine {
class GameObject;
}

namespace Tavrel {
class MuteToggle;
}

namespace Content {

class MuteButton {
 public:
  static constexpr float BUTTON_SIZE = 160;
  static constexpr float SIDE_MARGIN = 48;
  static constexpr float TOP_MARGIN = 120;
  static constexpr int SORTING_ORDER = 5;
  /// Builds the switch under `parent` and returns it.
  static Tavrel::MuteToggle& Build(Engine::GameObject& parent);
};

}  // namespace Content
