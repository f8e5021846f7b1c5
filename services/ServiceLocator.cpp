/*
 * Keeps one process-wide map from interface type to a type-erased service, which the Register and
 * Resolve templates fill and read through Store and Find.
 */
#include "services/ServiceLocator.h"

#include <unordered_map>

#include "engine/core/ProcessState.h"

namespace Game {

namespace {

std::unordered_map<std::type_index, std::shared_ptr<void>>& Services() {
  // Built on first use, so that a registration from another file's static initialiser finds a live
  // map.
  static std::unordered_map<std::type_index, std::shared_ptr<void>> services;
  return services;
}

}  // namespace

void ServiceLocator::Store(std::type_index type, std::shared_ptr<void> service) {
  if (service)
    Services()[type] = std::move(service);
  else
    Services().erase(type);
}

std::shared_ptr<void> ServiceLocator::Find(std::type_index type) {
  auto& services = Services();
  auto it = services.find(type);
  return it == services.end() ? nullptr : it->second;
}

void ServiceLocator::Reset() { Services().clear(); }

namespace {
[[maybe_unused]] const bool registered = Engine::ProcessState::Register("service locator", &ServiceLocator::Reset);
}  // namespace

}  // namespace Game
