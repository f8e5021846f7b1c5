/*
 * Polls the on-screen keyboard once a frame and turns its text into entered lines for subscribers.
 * The last shown reply is the shared state: polling compares the field with it to tell typing from
 * output, and the delayed reopening reads it to know what to show.
 */
#include "kit/commanddebug/KeyboardUI.h"

#if !VELMORANT_RELEASE
#include "engine/core/Log.h"
#include "engine/ui/OnScreenKeyboard.h"

namespace Tavrel::CommandDebug {

namespace {

std::string Trim(const std::string& text) {
  const char* blank = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(blank);
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(blank);
  return text.substr(first, last - first + 1);
}

}  // namespace

void KeyboardUI::Open() {
  _first = false;
  OpenWith({});
}

void KeyboardUI::OpenWith(const std::string& text) {
  // A reopening still pending would otherwise replace this field half a second later.
  reopen.Stop();
  _lastOutput = text;
  _keyboard = Engine::OnScreenKeyboard::Open(text, PlaceHolder, true);
}

void KeyboardUI::Close() {
  _lastOutput.clear();
  reopen.Stop();
  if (_keyboard) {
    // The member is emptied before the field is deactivated, so code run by that call already sees
    // the console as closed.
    auto keyboard = std::move(_keyboard);
    _keyboard.reset();
    if (keyboard->Active()) keyboard->SetActive(false);
  }
}

void KeyboardUI::Output(const std::string& message) {
  Engine::Log::Info(message);
  if (_keyboard) {
    _lastOutput = message;
    _keyboard->SetText(message);
    // Several replies during the delay share one routine.
    if (_keyboard->Status() == Engine::KeyboardStatus::Done && !reopen.IsRunning()) reopen = StartRoutine(CoReopen());
  } else {
    OpenWith(message);
  }
}

Engine::Routine KeyboardUI::CoReopen() {
  co_await Engine::WaitRealSeconds{REOPEN_DELAY};
  // Read after the wait, so the newest reply is the one shown.
  const std::string text = _lastOutput;
  _keyboard = Engine::OnScreenKeyboard::Open(text, PlaceHolder, true);
}

void KeyboardUI::LateUpdate() {
  if (!_keyboard) return;
  const auto status = _keyboard->Status();
  if (status != Engine::KeyboardStatus::Visible && status != Engine::KeyboardStatus::Done) {
    Close();
    return;
  }
  const std::string text = _keyboard->GetText();
  if (text == _lastOutput) return;
  std::string typed = text;
  // With the reply "ok" showing, typing help and a line break gives "okhelp" plus the break;
  // cutting two characters leaves the command alone.
  if (!_lastOutput.empty() && text.starts_with(_lastOutput)) {
    // Typing after a reply replaces it in the field: the line stands alone, not glued to it.
    typed = text.substr(_lastOutput.size());
    _lastOutput.clear();
    _keyboard->SetText(typed);
  }
  if (status != Engine::KeyboardStatus::Done && typed.find('\n') == std::string::npos) return;
  // Cleared before the line is sent out, because a subscriber may answer at once through Output
  // and that reply must not be wiped.
  _keyboard->SetText({});
  const std::string line = Trim(typed);
  if (line.empty()) return;
  inputDoneSubject.OnNext(line);
}

void KeyboardUI::OnDestroy() { Close(); }

}  // namespace Tavrel::CommandDebug
#endif
