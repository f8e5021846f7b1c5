#pragma once
// ProcessState: the state a program keeps for the whole process (input, preferences, layer
// names, resources, application facts, the screen, file system hooks, and the instances and
// caches of the layers above: the sound manager, the store review flow, the tuning record, the
// service locator, the sound catalogue's service) registers how it goes back to what a fresh process has, and
// ResetAll puts all of it back at once. The test support calls it before every test, so that no
// test leaks state into the next. What a program sets up once (asset loaders, templates, the
// log's console) is not process state in this sense and stays.
#include <string>
#include <vector>

namespace Engine {

class ProcessState {
 public:
  using ResetFunction = void (*)();
  /// Registers `reset` under `name` (for reports); returns true, so that the file that owns the
  /// state registers it from the initialiser of a static:
  ///   [[maybe_unused]] const bool registered = ProcessState::Register("Input", &Input::Reset);
  static bool Register(const char* name, ResetFunction reset);
  /// Runs every registered reset, in the order they were registered.
  static void ResetAll();
  /// The names registered so far.
  static std::vector<std::string> Names();
};

}  // namespace Engine
