#pragma once
// FileWriterSystem: delivers the FileWriter's finished transfers on the main thread, at the
// start of each frame, before any other system or component of the frame runs.
#include "engine/core/WorldSystem.h"

namespace Tavrel {

class FileWriterSystem final : public Engine::WorldSystem {
 public:
  explicit FileWriterSystem(Engine::World& world) : WorldSystem(world) {}
  int Order() const override { return -1000; }
  void BeginFrame() override;
};

}  // namespace Tavrel
