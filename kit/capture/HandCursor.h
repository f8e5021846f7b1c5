#pragma once
// HandCursor: a hand drawn at each touch, above everything, for recording promotional videos.
// While on, it follows the pointer of Engine::Input (the desktop's mouse, a browser's touches
// and a replay's recorded presses all arrive there), or the presses given to Press, Move and
// Release when `followsInput` is false. Off, it shows nothing and reads nothing.
//
// Poses: lifted (the picture at its size, its tip LIFT reference pixels above the point) and
// pressed (PRESSED_SCALE of the size, a little darker, the tip on the point). A press moves from
// lifted to pressed in PRESS_SECONDS and sends a ring out from the point (RIPPLE_SECONDS); a
// release goes back in RELEASE_SECONDS. The hand appears at the first press and then stays
// where the last touch left it. Its motions run on real time (slow motion does not slow them;
// a replay's clock is its recorded frame times).
//
// The builder (content/templates/HandCursorTemplate) makes the picture and the ring on a canvas
// of the highest sorting order and sets the references below.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
}  // namespace Engine

namespace Tavrel::Capture {

struct HandCursorSettings;

class HandCursor final : public Engine::Component {
 public:
  static constexpr float PRESS_SECONDS = 0.08f;
  static constexpr float RELEASE_SECONDS = 0.14f;
  static constexpr float RIPPLE_SECONDS = 0.4f;
  static constexpr float PRESSED_SCALE = 0.86f;
  static constexpr float LIFT = 28.0f;
  /// The ring's diameter at its widest, in sizes of the hand.
  static constexpr float RIPPLE_SIZE = 0.8f;

  // Set by the builder.
  Engine::Ref<Engine::Canvas> canvas;
  /// Parent of the picture and the ring; shown while there is something to draw.
  Engine::Ref<Engine::GameObject> root;
  Engine::Ref<Engine::Image> hand;
  Engine::Ref<Engine::Image> ripple;
  /// The picture's size (reference pixels) and its tip (fractions of it from the bottom left).
  Engine::Vector2 size{192, 240};
  Engine::Vector2 tip{0.5f, 1.0f};
  /// The tip's place from the touch point, reference pixels.
  Engine::Vector2 offset{0, 0};
  /// Reads Engine::Input each frame; false: only Press, Move and Release move it.
  bool followsInput = true;

  /// Takes the size, offset and on/off of the settings (the picture is the builder's).
  void Apply(const HandCursorSettings& settings, Engine::Vector2 pictureAspect);
  void SetOn(bool on);
  bool IsOn() const { return on; }

  /// A touch at a screen point (pixels, origin bottom left).
  void Press(Engine::Vector2 point);
  void Move(Engine::Vector2 point);
  void Release(Engine::Vector2 point);

  struct Pose {
    bool visible = false;
    bool pressed = false;
    /// The touch point, screen pixels.
    Engine::Vector2 point{0, 0};
    /// 0 lifted .. 1 pressed.
    float press = 0;
    /// Age of the ring, 0 .. 1; below 0: no ring.
    float ripple = -1;
  };
  const Pose& CurrentPose() const { return pose; }

  void Awake() override;
  void LateUpdate() override;

 private:
  void Show();
  bool on = false;
  bool touched = false;
  Pose pose;
};

}  // namespace Tavrel::Capture
