#pragma once
// EventLog: the game's event log for tests and bots (--log-events FILE). Each event is one
// compact JSON line: {"frame":F,"time":T,"event":NAME, ...}, F the frame number and T the game
// time in seconds with four decimals. No wall-clock time is written, so two runs of one seed and
// one script write the same bytes. Every line is flushed as it is written. Closed: Write does
// nothing. Main thread.
#include <string>

#include <nlohmann/json.hpp>

namespace Game {

class EventLog {
 public:
  /// Opens (truncates) `path`; false with a logged error when it cannot be written.
  static bool Open(const std::string& path);
  static void Close();
  static bool IsOpen();
  /// One line: frame, time and `event` first, then `fields` (an object) in their order.
  static void Write(const std::string& event, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
  /// The line Write would write (tests).
  static std::string Line(std::uint64_t frame, double gameTime, const std::string& event,
                          const nlohmann::ordered_json& fields);
};

}  // namespace Game
