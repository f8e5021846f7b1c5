#pragma once
// Collects log messages for the lifetime of the object.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

// Inside TEST bodies write ::Test::TestWorld (plain Test:: names the gtest base class there).
namespace Test {

class LogCapture {
 public:
  struct Entry {
    std::string message;
    std::string trace;
    Engine::LogType type;
  };
  LogCapture() {
    id = Engine::Log::Subscribe([this](const std::string& m, const std::string& t, Engine::LogType type) {
      entries.push_back({m, t, type});
    });
  }
  ~LogCapture() { Engine::Log::Unsubscribe(id); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& Entries() const { return entries; }
  int Count(Engine::LogType type) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [type](auto& e) { return e.type == type; }));
  }
  bool Contains(const std::string& part) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](auto& e) { return e.message.find(part) != std::string::npos; });
  }
  void Clear() { entries.clear(); }

 private:
  int id;
  std::vector<Entry> entries;
};

}  // namespace Test
