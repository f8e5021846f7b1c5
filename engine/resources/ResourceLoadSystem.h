#pragma once
// ResourceLoadSystem: the world system that completes asynchronous resource loads. A request
// made during frame N (or before the first frame) is loaded and completed in the BeginFrame
// phase of frame N + 1, before any Start or Update of that frame, so code that polls IsDone()
// sees it done on the frame after it asked. Requests still pending when the world ends never
// complete.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/resources/ResourceRequest.h"

namespace Engine {

class ResourceLoadSystem : public WorldSystem {
 public:
  explicit ResourceLoadSystem(World& world) : WorldSystem(world) {}
  /// Before other systems' BeginFrame.
  int Order() const override { return -1000; }

  /// Queues a request, to be loaded with `wanted`'s loader when the file has one.
  void Enqueue(std::shared_ptr<ResourceRequest> request, const std::type_index* wanted);
  void BeginFrame() override;
  int PendingCount() const { return static_cast<int>(pending.size()); }

  /// Loads and completes one request now.
  static void CompleteNow(ResourceRequest& request, const std::type_index* wanted);

 private:
  struct Pending {
    std::shared_ptr<ResourceRequest> request;
    bool typed;
    std::type_index wanted;
    std::uint64_t frame;
  };
  std::vector<Pending> pending;
};

}  // namespace Engine
