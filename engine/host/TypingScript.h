#pragma once
// Feeds scripted lines of typing (HostOptions::lines) into Engine::Input frame by frame. A host
// calls FeedBefore(n) right before it runs frame n: a line's text then reads as
// Input::InputString on its frame and Enter as GetKeyDown on the frame after. Lines come in
// frame order, each at least two frames after the one before (CommandLine checks it).
#include <cstdint>
#include <vector>

#include "engine/host/HostOptions.h"

namespace Engine {

class TypingScript {
 public:
  explicit TypingScript(std::vector<ScriptedLine> lines);

  /// Queues the text or the Enter due before frame `frame` (frames count from 1).
  void FeedBefore(std::uint64_t frame);

 private:
  std::vector<ScriptedLine> lines;
  std::size_t next = 0;
  bool typed = false;  // the next line's text is in, its Enter not yet
};

}  // namespace Engine
