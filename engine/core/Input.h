#pragma once
// Pointer and touch input, sampled once at the start of each frame (World::Frame).
// Hosts feed events from any thread-free context on the main thread: the desktop host feeds
// the mouse, the web host feeds touches and the mouse into the same pointer source (one tap
// is one press), the headless host and tests inject presses. Positions are screen pixels with
// the origin at the bottom left.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class Key { Enter, Backspace, Escape, Left, Right, Up, Down, Tab, BackQuote };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

/// One thing fed to Input, as a recorder of the run sees it (Input::SetFeedListener).
struct FedInput {
  enum class Kind { Move, Down, Up, Cancel, Key, Text };
  Kind kind = Kind::Move;
  Vector2 position{0, 0};
  Engine::Key key = Engine::Key::Enter;
  std::string text;
};

class Input {
 public:
  /// Primary pointer (button 0 only).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// True on the frame of a release that was a cancel (the system took the touch away): the
  /// pointer is up, but nothing it was pressed on is clicked.
  static bool PointerCanceled();
  static Vector2 MousePosition();

  /// Touches of this frame (the platform's touch list; empty on the desktop).
  static int TouchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();

  // Feeding (hosts and tests). Events queue until the next Sample.
  static void FeedPointerMove(Vector2 position);
  static void FeedPointerDown(Vector2 position);
  static void FeedPointerUp(Vector2 position);
  /// A release that is not the player's: the touch was cancelled.
  static void FeedPointerCancel(Vector2 position);
  /// The platform's current touch list, replacing the previous one at the next Sample.
  static void FeedTouches(std::vector<Touch> touches);

  /// Text typed this frame (UTF-8), and the editing keys pressed this frame. The desktop
  /// host feeds the keyboard; the text-entry field reads these.
  static const std::string& InputString();
  static bool GetKeyDown(Key key);
  static void FeedText(const std::string& utf8);
  static void FeedKey(Key key);
  /// Called with every pointer event, key and text fed from now on, as it is queued (the
  /// replay recorder); empty: none. Touch lists are not passed on. Reset clears it.
  static void SetFeedListener(std::function<void(const FedInput&)> listener);

  /// Applies queued events: a press and release queued within one frame still give one frame
  /// with ButtonDown and the following frame with ButtonUp.
  static void Sample();
  /// Clears all state (tests).
  static void Reset();
};

}  // namespace Engine
