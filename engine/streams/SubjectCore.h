#pragma once
// The shared list of subscribers behind Subject, ValueSubject, ValueProperty and Share.
// Re-entrancy rules (they hold for every subject):
//   - a subscriber removed during an emission gets nothing more, not even the value being
//     emitted if its turn had not come yet;
//   - a subscriber added during an emission starts with the next value;
//   - an exception thrown by one subscriber is logged and the others still get the value.
#include <memory>
#include <optional>
#include <vector>

#include "engine/streams/Observer.h"
#include "engine/streams/StreamError.h"
#include "engine/streams/Subscription.h"

namespace Engine::detail {

template <class T>
class SubjectCore : public std::enable_shared_from_this<SubjectCore<T>> {
 public:
  /// `keepsLatest`: remembers the latest value and gives it to each new subscriber.
  explicit SubjectCore(bool keepsLatest = false) : keepsLatest(keepsLatest) {}

  Subscription Add(Observer<T> observer) {
    if (completed) {
      if (observer.onCompleted) Call([&] { observer.onCompleted(); }, "OnCompleted of a stream subscriber");
      return Subscription();
    }
    auto node = std::shared_ptr<Node>(new Node{std::move(observer), true});
    nodes.push_back(node);
    std::weak_ptr<SubjectCore> weakCore = this->shared_from_this();
    std::weak_ptr<Node> weakNode = node;
    Subscription subscription([weakCore, weakNode] {
      auto core = weakCore.lock();
      auto n = weakNode.lock();
      if (core && n) core->Remove(n.get());
    });
    if (keepsLatest && latest) {
      auto keep = this->shared_from_this();
      const T value = *latest;  // a copy: the subscriber may set a new value
      ++emitting;
      Call([&] { node->observer.onNext(value); }, "OnNext of a stream subscriber");
      EndEmission();
    }
    return subscription;
  }

  void OnNext(const T& value) {
    if (completed) return;
    auto keep = this->shared_from_this();  // a subscriber may destroy the subject's owner
    if (keepsLatest) latest = value;
    ++emitting;
    const size_t n = nodes.size();
    for (size_t i = 0; i < n; ++i) {
      Node* node = nodes[i].get();
      if (!node->active) continue;
      try {
        node->observer.onNext(value);
      } catch (...) {
        ReportStreamException("OnNext of a stream subscriber");
      }
    }
    EndEmission();
  }

  void OnCompleted() {
    if (completed) return;
    completed = true;
    auto keep = this->shared_from_this();
    ++emitting;
    const size_t n = nodes.size();
    for (size_t i = 0; i < n; ++i) {
      Node* node = nodes[i].get();
      if (!node->active) continue;
      node->active = false;
      if (node->observer.onCompleted) Call([&] { node->observer.onCompleted(); }, "OnCompleted of a stream subscriber");
    }
    needsCompact = true;
    EndEmission();
  }

  bool IsCompleted() const { return completed; }
  bool HasObservers() const {
    for (auto& n : nodes)
      if (n->active) return true;
    return false;
  }
  int ObserverCount() const {
    int count = 0;
    for (auto& n : nodes) count += n->active ? 1 : 0;
    return count;
  }
  const std::optional<T>& Latest() const { return latest; }
  void SetLatest(const T& value) { latest = value; }

 private:
  struct Node {
    Observer<T> observer;
    bool active;
  };

  template <class F>
  static void Call(F&& f, const char* where) {
    try {
      f();
    } catch (...) {
      ReportStreamException(where);
    }
  }

  void Remove(Node* node) {
    node->active = false;
    if (emitting > 0) {
      needsCompact = true;
      return;
    }
    std::erase_if(nodes, [node](const std::shared_ptr<Node>& n) { return n.get() == node; });
  }

  void EndEmission() {
    if (--emitting == 0 && needsCompact) {
      needsCompact = false;
      std::erase_if(nodes, [](const std::shared_ptr<Node>& n) { return !n->active; });
    }
  }

  std::vector<std::shared_ptr<Node>> nodes;
  std::optional<T> latest;
  int emitting = 0;
  bool needsCompact = false;
  bool completed = false;
  bool keepsLatest;
};

}  // namespace Engine::detail
