#pragma once
// SaveNoticeBanner: the bar that tells the player that progress cannot be saved
// (Tavrel::SaveFailureNotice), on a canvas of its own (sorting order 30: over the game's
// interface and its overlays) near the top of the screen, below the level's progress bar and
// coins. A dark, see-through bar with white text; it takes no taps.
namespace Engine {
class GameObject;
}

namespace Tavrel {
class SaveFailureNotice;
}

namespace Content {

class SaveNoticeBanner {
 public:
  static constexpr int SORTING_ORDER = 30;
  static constexpr float WIDTH = 1000;
  static constexpr float HEIGHT = 250;
  /// From the top of the reference screen (1080 x 1920, matched by width).
  static constexpr float TOP = 420;
  /// Builds the banner under `parent` (hidden until a save fails) and returns its notice.
  static Tavrel::SaveFailureNotice& Build(Engine::GameObject& parent);
};

}  // namespace Content
