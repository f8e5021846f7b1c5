#pragma once
// ReferenceInterface: a small fixed interface for checking canvases, text and buttons by eye
// and by pixels on every host (the --scene interface flag, the browser test): a navy band with
// a yellow Latin caption and a white Japanese line near the top, and a green button in the
// middle of the screen that turns red when clicked and green again on the next click.
#include "engine/core/Math.h"

namespace Engine {

class Button;
class World;

class ReferenceInterface {
 public:
  static constexpr Color CAPTION{1.0f, 0.85f, 0.1f, 1.0f};
  static constexpr Color BUTTON_IDLE{0.15f, 0.75f, 0.3f, 1.0f};
  static constexpr Color BUTTON_CLICKED{0.85f, 0.15f, 0.15f, 1.0f};
  static constexpr const char* CAPTION_TEXT = "LEVEL COMPLETE";
  static constexpr const char* JAPANESE_TEXT = "コマンドを打って改行で実行";

  /// Builds the interface in `world` and returns its button.
  static Button& Build(World& world);
};

}  // namespace Engine
