#pragma once
// ListenerList<Args...>: an ordered list of callbacks with ids, called in the order they were
// added. Removing during a call is safe: a removed listener is not called again, and the
// call in progress finishes. Exceptions from a listener are caught and logged by the caller's
// guard (see PhysicsWorld), so one failing listener does not stop the others.
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class ListenerList {
 public:
  using Callback = std::function<void(Args...)>;

  /// Adds a listener; returns its id (> 0) for Remove.
  int Add(Callback callback) {
    const int id = ++lastId;
    entries.push_back({id, std::move(callback)});
    return id;
  }
  /// Removes a listener by id; unknown ids are ignored.
  void Remove(int id) {
    for (auto& e : entries)
      if (e.id == id) e.callback = nullptr;
    ++removals;
  }
  void Clear() {
    for (auto& e : entries) e.callback = nullptr;
    ++removals;
  }
  bool Empty() const {
    for (auto& e : entries)
      if (e.callback) return false;
    return true;
  }
  /// Calls every listener present when the call starts and still present when its turn comes;
  /// `guard(fn)` wraps each call (to catch and log).
  template <class Guard>
  void Invoke(Guard&& guard, Args... args) {
    const size_t n = entries.size();
    ++depth;
    for (size_t i = 0; i < n && i < entries.size(); ++i) {
      if (!entries[i].callback) continue;
      Callback copy = entries[i].callback;
      guard([&] { copy(args...); });
    }
    --depth;
    if (depth == 0 && removals) {
      std::erase_if(entries, [](const Entry& e) { return !e.callback; });
      removals = 0;
    }
  }

 private:
  struct Entry {
    int id;
    Callback callback;
  };
  std::vector<Entry> entries;
  int lastId = 0;
  int depth = 0;
  int removals = 0;
};

}  // namespace Engine
