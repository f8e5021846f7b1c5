#pragma once
// ServiceLocator: the one place where the game's long-lived services are found. The bootstrap
// registers each service under its interface at application load; everyone else resolves the
// interface when needed. One object may be registered under several interfaces. Entries live
// until Reset (tests) or the end of the run. Main thread only.
#include <memory>
#include <typeindex>

namespace Game {

class ServiceLocator {
 public:
  /// Stores `service` under the interface T, replacing an earlier entry for T. Registering
  /// nullptr removes the entry.
  template <class T>
  static void Register(std::shared_ptr<T> service) {
    Store(std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(service)));
  }
  /// The entry for T, or nullptr when T was never registered.
  template <class T>
  static std::shared_ptr<T> Resolve() {
    return std::static_pointer_cast<T>(Find(std::type_index(typeid(T))));
  }
  /// Removes every entry.
  static void Reset();

 private:
  static void Store(std::type_index type, std::shared_ptr<void> service);
  static std::shared_ptr<void> Find(std::type_index type);
};

}  // namespace Game
