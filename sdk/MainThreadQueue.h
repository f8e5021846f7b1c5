#pragma once
// MainThreadQueue: where outside services hand their completions back to the main thread.
// Post queues a piece of work; DeliverPending runs, in posting order, the work that was queued
// before it was called (work posted while it runs waits for the next delivery), so a
// completion never runs inside the call that started its work. MainThreadQueueSystem (made in
// the current world by the first Post) delivers at the start of every frame; code without a
// world calls DeliverPending itself. An exception thrown by one piece of work is logged as an
// exception and the rest still run.
// Main thread only: a service with a worker thread of its own hands its result over to the
// main thread first.
#include <functional>

#include "engine/core/WorldSystem.h"

namespace Sdk {

class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  /// Runs what was queued before this call. Returns how many pieces ran.
  static int DeliverPending();
  /// Work queued and not yet run.
  static int PendingCount();
  /// Drops queued work without running it (tests).
  static void Clear();
};

class MainThreadQueueSystem final : public Engine::WorldSystem {
 public:
  explicit MainThreadQueueSystem(Engine::World& world) : WorldSystem(world) {}
  /// Right after the file writer's deliveries, before any component of the frame.
  int Order() const override { return -990; }
  void BeginFrame() override { MainThreadQueue::DeliverPending(); }
};

}  // namespace Sdk
