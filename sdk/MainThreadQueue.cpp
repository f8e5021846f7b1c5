/*
 * Holds one process-wide list of closures that is filled by posting and taken out whole by a swap,
 * either to be run or to be dropped.
 */
#include "sdk/MainThreadQueue.h"

#include <deque>
#include <utility>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

namespace Sdk {

namespace {

std::deque<std::function<void()>>& Queue() {
  static auto* queue = new std::deque<std::function<void()>>();  // outlives static services at exit
  return *queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  Queue().push_back(std::move(work));
  // Asking for the system is what creates it, so the result is not needed.
  if (Engine::World::HasCurrent()) Engine::World::Current().GetSystem<MainThreadQueueSystem>();
}

int MainThreadQueue::DeliverPending() {
  std::deque<std::function<void()>> batch;
  // Work that posts more while running adds to the fresh queue, leaving the deque being looped
  // over untouched.
  batch.swap(Queue());
  int ran = 0;
  for (auto& work : batch) {
    // Calling an empty function would throw, so it is skipped and not counted.
    if (!work) continue;
    Engine::World::Guard("outside service completion", nullptr, work);
    ++ran;
  }
  return ran;
}

int MainThreadQueue::PendingCount() { return static_cast<int>(Queue().size()); }

namespace {
[[maybe_unused]] const bool registered = Engine::ProcessState::Register("main-thread queue", &MainThreadQueue::Clear);
}  // namespace

void MainThreadQueue::Clear() {
  std::deque<std::function<void()>> dropped;
  dropped.swap(Queue());
}

}  // namespace Sdk
