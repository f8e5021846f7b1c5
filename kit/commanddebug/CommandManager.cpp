/*
 * Runs the developer console on a clickable graphic. A click opens the keyboard field, a finished
 * line goes through ExecuteLine to the matching command, and replies return through Output. Create
 * does the setup once, whether Init, Awake or Register reaches it first.
 */
#include "kit/commanddebug/CommandManager.h"

#if !VELMORANT_RELEASE
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/streams/Subscription.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextEntryOpener.h"
#include "kit/commanddebug/HelpCommand.h"

namespace Tavrel::CommandDebug {

CommandManager& CommandManager::Init(Engine::Graphic& graphic) {
  // A second Init on the same graphic returns the existing console, so components are not added
  // twice.
  if (auto* existing = graphic.GetComponent<CommandManager>()) {
    existing->Create();
    return *existing;
  }
  graphic.SetRaycastTarget(true);
  // A click opens the console's multi-line field (on the web the page focuses it in the tap).
  graphic.gameObject().AddComponent<Engine::TextEntryOpener>().SetMultiline(true);
  auto& console = graphic.gameObject().AddComponent<CommandManager>();
  console.Create();
  return console;
}

void CommandManager::Awake() { Create(); }

void CommandManager::Create() {
  if (created) return;
  // Set before the setup below, because Register calls Create again and must find it done.
  created = true;
  _keyboardUI = gameObject().GetComponent<KeyboardUI>();
  if (!_keyboardUI) _keyboardUI = &gameObject().AddComponent<KeyboardUI>();
  _keyboardUI->OnInputDone().Subscribe([this](const std::string& line) { ExecuteLine(line); }).AddTo(*this);
  _keyboardUI->PlaceHolder = PLACE_HOLDER;
  AddCommand<HelpCommand>();
}

void CommandManager::Register(std::unique_ptr<Command> command) {
  Create();
  command->SetManager(this);
  _commands.push_back(std::move(command));
}

// Empty pieces are skipped, so repeated spaces do no harm: "add  5" gives "add" and "5". Without a
// further space, end becomes the line's size and the next start passes it, which ends the loop.
std::vector<std::string> CommandManager::Split(const std::string& line) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= line.size()) {
    const size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) pieces.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

void CommandManager::ExecuteLine(const std::string& line) {
  auto pieces = Split(line);
  if (pieces.empty()) return;
  for (const auto& command : _commands) {
    // The first registered match wins, so a later command with the same name is not reached.
    if (command->name() != pieces.front()) continue;
    command->Execute(std::vector<std::string>(pieces.begin() + 1, pieces.end()));
    return;
  }
  Engine::Log::Warning("Unknown command: " + line);
}

void CommandManager::Output(const std::string& message) {
  if (_keyboardUI) {
    _keyboardUI->Output(message);
  } else {
    Engine::Log::Info(message);
  }
}

void CommandManager::OnPointerClick(const Engine::PointerEventData&) {
  if (_keyboardUI) _keyboardUI->Open();
}

}  // namespace Tavrel::CommandDebug
#endif
