#include "engine/host/PressScript.h"

#include <algorithm>

#include "engine/core/Input.h"

namespace Engine {

PressScript::PressScript(const std::vector<ScriptedPress>& presses) {
  for (const ScriptedPress& p : presses) {
    const int hold = std::max(1, p.holdFrames);
    edges.push_back({p.frame, true, p.position});
    edges.push_back({p.frame + static_cast<std::uint64_t>(hold), false, p.position});
  }
  // Releases first within a frame, so a press that follows another at once still begins on
  // its own frame.
  std::stable_sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) {
    if (a.frame != b.frame) return a.frame < b.frame;
    return !a.down && b.down;
  });
}

void PressScript::FeedBefore(std::uint64_t frame) {
  // One edge a frame, as Input reads it: an edge that shares its frame with another (presses
  // that touch) moves to the next frame instead of being merged or lost.
  if (next >= edges.size() || edges[next].frame > frame) return;
  const Edge& e = edges[next++];
  Input::FeedPointerMove(e.position);
  if (e.down)
    Input::FeedPointerDown(e.position);
  else
    Input::FeedPointerUp(e.position);
}

bool PressScript::Done() const { return next == edges.size(); }

}  // namespace Engine
