#pragma once
// OnScreenKeyboard: a text-entry field standing in for a phone's on-screen keyboard. At most
// one is open; opening another closes the first (its status becomes LostFocus).
//
// Statuses: Visible while open; Done when confirmed (Enter on a single-line field); Canceled
// (Escape); LostFocus (a press outside the field, or on the web the page element losing
// focus). Every status but Visible closes the field.
//
// Desktop and headless: typed characters arrive through Input::InputString, editing keys
// through Input::GetKeyDown (Backspace removes one character, Enter confirms a single-line
// field and adds a line break to a multi-line one, Escape cancels), processed in BeginFrame.
// The field is drawn by the interface itself: a band along the bottom of the screen on a
// canvas above all others, showing the text (its last lines) or, when empty, the placeholder.
// Web: a real HTML <input> (or <textarea> when multi-line) laid over the bottom of the page,
// so that a phone shows its own keyboard; its value and events are read back every frame. A
// tap on an element marked with TextEntryOpener makes and focuses the element already in the
// page's handler of that tap (iOS brings up its keyboard only then); Open takes it over.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

class OnScreenKeyboard : public std::enable_shared_from_this<OnScreenKeyboard> {
 public:
  /// Opens a field showing `text` (UTF-8), with `placeholder` shown while it is empty.
  static std::shared_ptr<OnScreenKeyboard> Open(std::string text, std::string placeholder = {}, bool multiline = false);
  /// The open field, or nullptr.
  static std::shared_ptr<OnScreenKeyboard> Current();

  /// A place where a tap opens a field: CSS pixels from the top left of the page's canvas.
  struct PageOpener {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool multiline = false;
  };
  /// Web: where a tap opens a field now (the web host passes them once a frame, from
  /// TextEntryOpener::Collect); also removes a field made for a tap that no Open took over
  /// within a few frames. Does nothing in other builds.
  static void OfferOnPage(const std::vector<PageOpener>& openers);

  const std::string& GetText() const { return text; }
  /// Replaces the text (also while open: the field shows it at once).
  void SetText(std::string value);
  KeyboardStatus Status() const { return status; }
  /// Open and taking input.
  bool Active() const { return status == KeyboardStatus::Visible; }
  /// False closes the field (status LostFocus); true opens it again (Visible) with its text.
  void SetActive(bool value);
  const std::string& Placeholder() const { return placeholder; }
  bool Multiline() const { return multiline; }

  /// Processes this frame's typed text and keys, or the web element's state (the system's
  /// BeginFrame calls it).
  void ProcessFrame();
  /// Ends with `s` (not Visible) and hides the field.
  void Close(KeyboardStatus s);

 private:
  OnScreenKeyboard() = default;
  std::string text;
  std::string placeholder;
  bool multiline = false;
  KeyboardStatus status = KeyboardStatus::Visible;
};

}  // namespace Engine
