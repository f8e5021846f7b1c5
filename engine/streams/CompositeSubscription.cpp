/*
 * Collects subscriptions and ends them together, sweeping out ended ones only when the list
 * reaches a threshold.
 */
#include "engine/streams/CompositeSubscription.h"

#include <algorithm>

namespace Engine {

void CompositeSubscription::Add(Subscription subscription) {
  if (subscription.IsDisposed()) return;
  if (disposed) {
    subscription.Dispose();
    return;
  }
  if (members.size() >= compactAt) {
    std::erase_if(members, [](const Subscription& s) { return s.IsDisposed(); });
    // Doubling keeps sweeps rare: 16 live members move the threshold to 32, while 5 survivors
    // leave it at 16.
    compactAt = std::max<size_t>(16, members.size() * 2);
  }
  members.push_back(std::move(subscription));
}

void CompositeSubscription::Dispose() {
  // Set before clearing, so a subscription added by a disposal callback is ended instead of
  // stored.
  disposed = true;
  Clear();
}

void CompositeSubscription::Clear() {
  // Disposing may add to or clear this group re-entrantly: work on a detached list.
  auto ending = std::move(members);
  members.clear();
  for (auto& s : ending) s.Dispose();
}

int CompositeSubscription::Count() const {
  return static_cast<int>(
      std::count_if(members.begin(), members.end(), [](const Subscription& s) { return !s.IsDisposed(); }));
}

}  // namespace Engine
