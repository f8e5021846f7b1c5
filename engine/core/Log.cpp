/*
 * Prints each message and then passes it to the subscribers; the named entry points all funnel
 * into Write. The listener list, the id counter and the console switch sit in one registry behind
 * a mutex. Write holds that mutex only while it takes a snapshot, so printing and callbacks run
 * unlocked.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine {

namespace {
struct Registry {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextId = 1;
  bool console = true;
};
Registry& GetRegistry() {
  // Built on first use, so a static initialiser in another file can already log or subscribe.
  static Registry registry;
  return registry;
}
}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message, std::string_view trace) { Write(LogType::Exception, message, trace); }
void Log::Assert(std::string_view message) { Write(LogType::Assert, message); }

void Log::Write(LogType type, std::string_view message, std::string_view trace) {
  Registry& r = GetRegistry();
  // Listeners are called from this copy once the lock is released: the mutex is not recursive, so
  // one that subscribes or unsubscribes would otherwise deadlock. A listener removed after the
  // copy is made still gets this message.
  std::vector<Listener> copy;
  bool console;
  {
    std::lock_guard lock(r.mutex);
    console = r.console;
    copy.reserve(r.listeners.size());
    for (auto& [id, l] : r.listeners) copy.push_back(l);
  }
  if (console) {
    FILE* out = (type == LogType::Log) ? stdout : stderr;
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(out, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
    if (!trace.empty()) std::fprintf(out, "  at %.*s\n", static_cast<int>(trace.size()), trace.data());
    std::fflush(out);
  }
  const std::string msg(message);
  const std::string tr(trace);
  for (auto& l : copy) {
    // A listener that throws must not take the log down with it.
    try {
      l(msg, tr, type);
    } catch (...) {
    }
  }
}

int Log::Subscribe(Listener listener) {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  // Ids count up from 1; unsubscribing does not free a number for reuse.
  const int id = r.nextId++;
  r.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::Unsubscribe(int id) {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  std::erase_if(r.listeners, [id](auto& p) { return p.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  r.console = enabled;
}

bool Log::ConsoleEnabled() {
  Registry& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  return r.console;
}

}  // namespace Engine
