#pragma once
// Command: one command of the developer console. The first word of a typed line picks the
// command by its name (exact, case-sensitive); Execute gets the remaining words. Output shows a
// reply in the console's keyboard field (and the log). Commands are registered with
// CommandManager::AddCommand, which sets their manager. Development builds only.
#if !VELMORANT_RELEASE
#include <string>
#include <vector>

namespace Tavrel::CommandDebug {

class CommandManager;

class Command {
 public:
  virtual ~Command() = default;
  /// The keyword typed as the first word.
  virtual std::string name() const = 0;
  /// One line for the help list.
  virtual std::string shortDescription() const = 0;
  /// Runs the command with the words after the keyword (empty when there are none). An
  /// exception thrown here is not caught by the console.
  virtual void Execute(const std::vector<std::string>& args) = 0;

  void SetManager(CommandManager* value) { _manager = value; }

 protected:
  CommandManager* manager() const { return _manager; }
  /// Shows `message` in the console's keyboard. A command without a manager looks for the
  /// console in the current world (and remembers it); without one the message is only logged.
  void Output(const std::string& message);

 private:
  CommandManager* _manager = nullptr;
};

}  // namespace Tavrel::CommandDebug
#endif
