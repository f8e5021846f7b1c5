#pragma once
// Feeds scripted presses (HostOptions::presses) into Engine::Input frame by frame. A host
// calls FeedBefore(n) right before it runs frame n; the press then reads as
// GetMouseButtonDown on frame n and GetMouseButtonUp on frame n + holdFrames. A frame carries
// at most one edge, so a press that begins on the frame its predecessor ends starts one frame
// later (CommandLine refuses such scripts).
#include <cstdint>
#include <vector>

#include "engine/host/HostOptions.h"

namespace Engine {

class PressScript {
 public:
  explicit PressScript(const std::vector<ScriptedPress>& presses);

  /// Queues the pointer events due before frame `frame` (frames count from 1).
  void FeedBefore(std::uint64_t frame);
  /// True when every press has been pressed and released.
  bool Done() const;

 private:
  struct Edge {
    std::uint64_t frame;
    bool down;
    Vector2 position;
  };
  std::vector<Edge> edges;  // sorted by frame; a release before a press of the same frame
  std::size_t next = 0;
};

}  // namespace Engine
