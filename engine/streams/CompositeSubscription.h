#pragma once
// CompositeSubscription: a group of subscriptions that end together. Subscriptions added after
// the group was disposed end at once. Ended members are dropped from the list as it grows, so a
// long-lived group that collects many short subscriptions stays small.
#include <vector>

#include "engine/streams/Subscription.h"

namespace Engine {

class CompositeSubscription {
 public:
  CompositeSubscription() = default;
  CompositeSubscription(const CompositeSubscription&) = delete;
  CompositeSubscription& operator=(const CompositeSubscription&) = delete;
  /// Destroying the group does not end its members (Dispose does).
  ~CompositeSubscription() = default;

  void Add(Subscription subscription);
  /// Ends every member now and every member added later.
  void Dispose();
  /// Ends every member now; the group stays usable.
  void Clear();
  bool IsDisposed() const { return disposed; }
  /// Members not yet ended.
  int Count() const;

 private:
  std::vector<Subscription> members;
  size_t compactAt = 16;
  bool disposed = false;
};

}  // namespace Engine
