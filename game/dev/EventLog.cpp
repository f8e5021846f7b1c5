/*
 * Keeps one output stream for the process in a function-local static, and an empty pointer there
 * means the log is closed. Open fills it, Write formats through Line and flushes, and Close drops
 * it.
 */
#include "game/dev/EventLog.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Game {

namespace {
std::unique_ptr<std::ofstream>& Stream() {
  static std::unique_ptr<std::ofstream> stream;
  return stream;
}
}  // namespace

bool EventLog::Open(const std::string& path) {
  // Binary mode keeps '\n' untranslated, so the bytes match across platforms.
  auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!*file) {
    Engine::Log::Error("EventLog: " + path + " cannot be written; no event log for this run");
    // A failed Open also ends any log opened earlier.
    Stream().reset();
    return false;
  }
  Stream() = std::move(file);
  return true;
}

void EventLog::Close() { Stream().reset(); }

bool EventLog::IsOpen() { return Stream() != nullptr; }

// The text is joined by hand to fix the number format: frame 12 at 0.5 s begins
// {"frame":12,"time":0.5000.
std::string EventLog::Line(std::uint64_t frame, double gameTime, const std::string& event,
                           const nlohmann::ordered_json& fields) {
  char time[32];
  std::snprintf(time, sizeof time, "%.4f", gameTime);
  std::string line = "{\"frame\":" + std::to_string(frame) + ",\"time\":" + time +
                     ",\"event\":" + nlohmann::ordered_json(event).dump();
  if (fields.is_object())
    for (const auto& [key, value] : fields.items())
      line += "," + nlohmann::ordered_json(key).dump() + ":" +
              value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return line + "}";
}

void EventLog::Write(const std::string& event, const nlohmann::ordered_json& fields) {
  auto& stream = Stream();
  if (!stream) return;
  *stream << Line(Engine::Time::FrameCount(), Engine::Time::GameTimeDouble(), event, fields) << '\n';
  stream->flush();
}

}  // namespace Game
