#pragma once
// HandPicture: a hand with its index finger up, a white glove with a dark outline, drawn by code
// once and kept (the tap hint of the first level). The fingertip is at FINGERTIP, a fraction of
// the picture's width and height from its bottom left corner.
#include <memory>

#include "engine/core/Math.h"

namespace Engine {
class Sprite;
}

namespace Content {

class HandPicture {
 public:
  static constexpr int WIDTH = 128;
  static constexpr int HEIGHT = 160;
  static constexpr Engine::Vector2 FINGERTIP{0.45f, 0.96f};
  static std::shared_ptr<Engine::Sprite> Sprite();
};

}  // namespace Content
