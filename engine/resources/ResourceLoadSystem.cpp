/*
 * Holds queued requests stamped with their frame number, then loads those from earlier frames in
 * the order they were queued.
 */
#include "engine/resources/ResourceLoadSystem.h"

#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace Engine {

void ResourceLoadSystem::Enqueue(std::shared_ptr<ResourceRequest> request, const std::type_index* wanted) {
  // Copies the type, so the caller's pointer need not outlive the call; void only fills the field
  // when untyped.
  pending.push_back({std::move(request), wanted != nullptr, wanted ? *wanted : std::type_index(typeid(void)),
                     world.GetTime().frameCount});
}

void ResourceLoadSystem::BeginFrame() {
  const std::uint64_t frame = world.GetTime().frameCount;
  // Completing may queue more (a caller that asks again at once); those wait for the next frame.
  std::vector<Pending> due;
  std::vector<Pending> later;
  for (auto& p : pending) (p.frame < frame ? due : later).push_back(std::move(p));
  // Replaced before completing anything, so an Enqueue made meanwhile adds to the new list and not
  // to the one being looped over.
  pending = std::move(later);
  for (auto& p : due) CompleteNow(*p.request, p.typed ? &p.wanted : nullptr);
}

void ResourceLoadSystem::CompleteNow(ResourceRequest& request, const std::type_index* wanted) {
  Resources::Loaded loaded = Resources::LoadErased(request.Path(), wanted);
  request.Complete(std::move(loaded.asset), loaded.type, std::move(loaded.typeName), std::move(loaded.error));
}

}  // namespace Engine
