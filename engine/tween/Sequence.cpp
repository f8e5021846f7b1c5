/*
 * Lays out a timeline by adding items with start times to the sequence's core. Append, Join and
 * Insert choose a start and leave the rest to Place; AppendCallback does the same through
 * InsertCallback. sequenceLength is the running end that the append calls build on, and duration
 * is its float copy, refreshed whenever the length may change.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {
// A sequence can only be laid out before it plays.
detail::TweenCore* Layout(const std::shared_ptr<detail::TweenCore>& s) {
  if (!s || !s->active) return nullptr;
  assert(!s->started && "a sequence is laid out before it starts playing");
  return s->started ? nullptr : s.get();
}
}  // namespace

Sequence& Sequence::Place(double at, const Tween& tween) {
  auto s = Lock();
  auto child = tween.Lock();
  detail::TweenCore* seq = Layout(s);
  // An ended child, or the sequence itself, is ignored without an error.
  if (!seq || !child || !child->active || child.get() == seq) return *this;
  assert(!child->inSequence && "a tween belongs to one sequence at most");
  if (child->inSequence) return *this;
  child->inSequence = true;
  // An endless child has no finite end, so this must precede TotalDuration.
  if (child->loops < 0) child->loops = 1;
  seq->items.push_back({at, child, nullptr, false});
  seq->lastInsertStart = at;
  const double end = at + child->TotalDuration();
  // A child of total length 1.5 placed at 2 ends at 3.5: a length of 3 grows to 3.5, a length of 5
  // stays.
  seq->sequenceLength = std::max(seq->sequenceLength, end);
  seq->duration = static_cast<float>(seq->sequenceLength);
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  auto s = Lock();
  return Place(s ? s->sequenceLength : 0, tween);
}

Sequence& Sequence::Join(const Tween& tween) {
  // After tweens of 1 and 2 seconds are appended, the anchor is 1, so the joined tween starts at
  // 1.
  auto s = Lock();
  return Place(s ? s->lastInsertStart : 0, tween);
}

Sequence& Sequence::Insert(float at, const Tween& tween) { return Place(std::max(0.0f, at), tween); }

Sequence& Sequence::AppendInterval(float seconds) {
  auto s = Lock();
  if (detail::TweenCore* seq = Layout(s)) {
    seq->sequenceLength += std::max(0.0f, seconds);
    seq->duration = static_cast<float>(seq->sequenceLength);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  auto s = Lock();
  return InsertCallback(s ? static_cast<float>(s->sequenceLength) : 0.0f, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  auto s = Lock();
  if (detail::TweenCore* seq = Layout(s)) {
    detail::SequenceItem item;
    item.start = std::max(0.0f, at);
    item.callback = std::move(callback);
    // The maximum also keeps the length intact when an appended callback's start was rounded down
    // to float.
    seq->sequenceLength = std::max(seq->sequenceLength, item.start);
    seq->items.push_back(std::move(item));
    seq->duration = static_cast<float>(seq->sequenceLength);
  }
  return *this;
}

}  // namespace Engine
