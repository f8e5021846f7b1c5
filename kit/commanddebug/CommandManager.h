#pragma once
// CommandManager: the developer console on an interface graphic. A click on the graphic opens
// the keyboard (KeyboardUI, on the same object); each entered line is split at spaces (runs of
// spaces count as one), and the first registered command whose name equals the first word
// exactly runs with the other words. A line that matches nothing logs the warning
// "Unknown command: " and the line. Exceptions thrown by a command are not caught here.
//
// The console is made with Init(graphic), once per graphic: it adds the keyboard, sets its
// placeholder, marks the graphic as opening a multi-line field (TextEntryOpener) and registers
// HelpCommand first. Development builds only.
#if !VELMORANT_RELEASE
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "kit/commanddebug/Command.h"
#include "kit/commanddebug/KeyboardUI.h"

namespace Engine {
class Graphic;
}

namespace Tavrel::CommandDebug {

class CommandManager final : public Engine::Component, public Engine::IPointerClickHandler {
 public:
  static constexpr const char* PLACE_HOLDER = "コマンドを打って改行で実行。詳しくはhelpコマンド。";

  /// The console on the graphic's object: the one already there, or a new one (the graphic
  /// becomes a target for pointer hits).
  static CommandManager& Init(Engine::Graphic& graphic);

  /// Creates a T, registers it and returns the console, so that registrations chain.
  template <class T>
  CommandManager& AddCommand() {
    Register(std::make_unique<T>());
    return *this;
  }
  const std::vector<std::unique_ptr<Command>>& commands() const { return _commands; }
  /// Shows a reply in the keyboard.
  void Output(const std::string& message);
  /// Runs one entered line.
  void ExecuteLine(const std::string& line);
  KeyboardUI& Keyboard() const { return *_keyboardUI; }

  /// The words of a line: split at single spaces, empty pieces dropped.
  static std::vector<std::string> Split(const std::string& line);

  void Awake() override;
  void OnPointerClick(const Engine::PointerEventData& event) override;

 private:
  void Create();
  void Register(std::unique_ptr<Command> command);

  Engine::Ref<KeyboardUI> _keyboardUI;
  std::vector<std::unique_ptr<Command>> _commands;
  bool created = false;
};

}  // namespace Tavrel::CommandDebug
#endif
