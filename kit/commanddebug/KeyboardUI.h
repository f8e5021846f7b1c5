#pragma once
// KeyboardUI: the console's text entry over the engine's on-screen keyboard (a multi-line
// field: typed keys on the desktop, a real text area in the browser so that phones show their
// keyboard).
//
// Open shows an empty field with PlaceHolder. Output(message) logs the message and shows it as
// the field's text (opening the field when it is closed; a field that was closed by
// confirmation opens again 0.5 s of real time later showing it). Close forgets the shown reply
// and closes the field.
//
// After every frame's updates, while the field is open: a cancelled field or one that lost its
// focus is closed; a field still showing the last reply is left alone; otherwise the line is
// taken once the field was confirmed or its text holds a line break: the field is cleared and
// OnInputDone carries the text trimmed of white space at both ends (nothing when that is
// empty). Text typed after a reply that is still shown replaces the reply in the field at once
// (the field shows the typed text alone) and is taken without it, so a reply is never executed
// as input, also when it is confirmed unchanged.
#if !VELMORANT_RELEASE
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"

namespace Engine {
class OnScreenKeyboard;
}

namespace Tavrel::CommandDebug {

class KeyboardUI final : public Engine::Component {
 public:
  static constexpr float REOPEN_DELAY = 0.5f;

  std::string PlaceHolder;

  void Open();
  void Close();
  void Output(const std::string& message);
  /// Each entered line, trimmed.
  Engine::Observable<std::string> OnInputDone() const { return inputDoneSubject.AsObservable(); }

  /// The open field, or nullptr.
  Engine::OnScreenKeyboard* Keyboard() const { return _keyboard.get(); }
  const std::string& LastOutput() const { return _lastOutput; }

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OpenWith(const std::string& text);
  Engine::Routine CoReopen();

  std::shared_ptr<Engine::OnScreenKeyboard> _keyboard;
  std::string _lastOutput;
  bool _first = true;
  Engine::RoutineHandle reopen;
  Engine::Subject<std::string> inputDoneSubject;
};

}  // namespace Tavrel::CommandDebug
#endif
