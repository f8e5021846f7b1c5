/*
 * Buffers input fed by the host and publishes it one frame at a time. The Feed methods fill a
 * queue and pending fields in one shared State, Sample moves them into the fields that the getters
 * read, and those then hold still until the next Sample. Pointer events, keys and text also reach
 * the listener, at feeding time rather than at sampling time.
 */
#include "engine/core/Input.h"

#include <deque>

#include "engine/core/ProcessState.h"

namespace Engine {

namespace {
struct PointerEvent {
  enum Kind { Move, Down, Up } kind;
  Vector2 position;
  // Set on an Up only: a cancel travels as a release carrying this mark.
  bool canceled = false;
};
struct State {
  std::deque<PointerEvent> queue;
  bool held = false;
  bool down = false;
  bool up = false;
  bool canceled = false;
  Vector2 position{0, 0};
  std::vector<Touch> touches;
  std::vector<Touch> pendingTouches;
  bool touchesFed = false;
  std::string pendingText;
  std::string text;
  std::vector<Key> pendingKeys;
  std::vector<Key> keys;
  std::function<void(const FedInput&)> listener;
};
// The constant exists for its initializer, which hands Reset to ProcessState during static
// initialization.
[[maybe_unused]] const bool registered = ProcessState::Register("input", &Input::Reset);

State& S() {
  // Built on first use, so a call from another file's static initializer finds it ready.
  static State s;
  return s;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
bool Input::PointerCanceled() { return S().up && S().canceled; }
Vector2 Input::MousePosition() { return S().position; }

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
// An index out of range throws std::out_of_range; a negative one becomes a huge size_t and throws
// as well.
Touch Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::Touches() { return S().touches; }

namespace {
// The Enter default is only a filler: a listener must look at kind before reading key.
void Tell(FedInput::Kind kind, Vector2 position, Key key = Key::Enter, const std::string& text = {}) {
  if (S().listener) S().listener(FedInput{kind, position, key, text});
}
}  // namespace

void Input::FeedPointerMove(Vector2 position) {
  Tell(FedInput::Kind::Move, position);
  S().queue.push_back({PointerEvent::Move, position});
}
void Input::FeedPointerDown(Vector2 position) {
  Tell(FedInput::Kind::Down, position);
  S().queue.push_back({PointerEvent::Down, position});
}
void Input::FeedPointerUp(Vector2 position) {
  Tell(FedInput::Kind::Up, position);
  S().queue.push_back({PointerEvent::Up, position});
}
void Input::FeedPointerCancel(Vector2 position) {
  Tell(FedInput::Kind::Cancel, position);
  S().queue.push_back({PointerEvent::Up, position, true});
}
void Input::FeedTouches(std::vector<Touch> touches) {
  S().pendingTouches = std::move(touches);
  // The flag tells an empty list, which clears the touches, from no list at all. Feeding twice
  // before a Sample keeps only the later list.
  S().touchesFed = true;
}

const std::string& Input::InputString() { return S().text; }
bool Input::GetKeyDown(Key key) {
  for (Key k : S().keys)
    if (k == key) return true;
  return false;
}
void Input::FeedText(const std::string& utf8) {
  if (utf8.empty()) return;
  Tell(FedInput::Kind::Text, {0, 0}, Key::Enter, utf8);
  S().pendingText += utf8;
}
void Input::FeedKey(Key key) {
  Tell(FedInput::Kind::Key, {0, 0}, key);
  S().pendingKeys.push_back(key);
}
void Input::SetFeedListener(std::function<void(const FedInput&)> listener) { S().listener = std::move(listener); }

void Input::Sample() {
  State& s = S();
  s.text = std::move(s.pendingText);
  // A moved-from string has an unspecified value, so it is cleared explicitly; otherwise old text
  // could show up again next frame.
  s.pendingText.clear();
  s.keys = std::move(s.pendingKeys);
  s.pendingKeys.clear();
  s.down = false;
  s.up = false;
  s.canceled = false;
  // Apply moves freely; stop after a press or release edge so the other edge lands on a
  // later frame and no press is lost.
  while (!s.queue.empty()) {
    PointerEvent e = s.queue.front();
    if (e.kind == PointerEvent::Down && (s.down || s.up)) break;
    if (e.kind == PointerEvent::Up && (s.down || s.up)) break;
    s.queue.pop_front();
    s.position = e.position;
    // A second Down while held, or an Up while not held, still moves the pointer but makes no
    // edge.
    if (e.kind == PointerEvent::Down && !s.held) {
      s.held = true;
      s.down = true;
    } else if (e.kind == PointerEvent::Up && s.held) {
      s.held = false;
      s.up = true;
      s.canceled = e.canceled;
    }
  }
  if (s.touchesFed) {
    s.touches = std::move(s.pendingTouches);
    s.pendingTouches.clear();
    s.touchesFed = false;
  } else {
    // Without a new list, ended touches drop out and the rest stand still.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) t.phase = TouchPhase::Stationary;
  }
}

// Replacing the whole State also drops queued events and a held button, so no release edge
// follows.
void Input::Reset() { S() = State(); }

}  // namespace Engine
