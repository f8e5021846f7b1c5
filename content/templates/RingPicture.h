#pragma once
// RingPicture: a thin white ring drawn by code once and kept (the ripple of a tap: the tap hint
// and the hand cursor). Tinted by the image that shows it.
#include <memory>

namespace Engine {
class Sprite;
}

namespace Content {

class RingPicture {
 public:
  static constexpr int SIZE = 128;
  static std::shared_ptr<Engine::Sprite> Sprite();
};

}  // namespace Content
