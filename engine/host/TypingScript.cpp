#include "engine/host/TypingScript.h"

#include <algorithm>
#include <utility>

#include "engine/core/Input.h"

namespace Engine {

TypingScript::TypingScript(std::vector<ScriptedLine> value) : lines(std::move(value)) {
  std::stable_sort(lines.begin(), lines.end(),
                   [](const ScriptedLine& a, const ScriptedLine& b) { return a.frame < b.frame; });
}

void TypingScript::FeedBefore(std::uint64_t frame) {
  if (next >= lines.size()) return;
  const ScriptedLine& line = lines[next];
  if (!typed) {
    if (line.frame > frame) return;
    Input::FeedText(line.text);
    typed = true;
    return;
  }
  // Enter a frame after the text at the earliest, so that the field has taken the text first.
  Input::FeedKey(Key::Enter);
  typed = false;
  ++next;
}

}  // namespace Engine
