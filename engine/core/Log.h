#pragma once
// The engine's log: every message has a type, goes to the console with its type, and reaches
// every subscriber with its trace text. Subscribers are called on the thread that logged;
// game code logs from the main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// "Log", "Warning", "Error", "Exception", "Assert".
const char* LogTypeName(LogType type);

class Log {
 public:
  using Listener = std::function<void(const std::string& message, const std::string& trace, LogType type)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  /// An exception caught by the engine or by a caller: `trace` says where it was caught.
  static void Exception(std::string_view message, std::string_view trace = {});
  static void Assert(std::string_view message);
  static void Write(LogType type, std::string_view message, std::string_view trace = {});

  /// Receives every message from now on. Returns an id for Unsubscribe.
  static int Subscribe(Listener listener);
  static void Unsubscribe(int id);

  /// Console output on or off (tests turn it off to keep their output readable).
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();
};

}  // namespace Engine
