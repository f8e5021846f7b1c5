/*
 * Checks the word first, then looks for the cursor, so a bad argument is reported even when no
 * cursor exists.
 */
#include "game/dev/HandCursorCommand.h"

#if !VELMORANT_RELEASE
#include "engine/core/World.h"
#include "kit/capture/HandCursor.h"

namespace Game::Dev {

void HandCursorCommand::Execute(const std::vector<std::string>& args) {
  if (!args.empty() && args.front() != "on" && args.front() != "off") {
    Output("パラメーターが不正です: " + args.front());
    return;
  }
  auto* cursor =
      Engine::World::HasCurrent() ? Engine::World::Current().FindObjectOfType<Tavrel::Capture::HandCursor>() : nullptr;
  if (!cursor) {
    Output(MISSING_REPLY);
    return;
  }
  // A bare "hand" inverts the state, while "hand on" leaves a lit cursor on.
  cursor->SetOn(args.empty() ? !cursor->IsOn() : args.front() == "on");
  Output(cursor->IsOn() ? ON_REPLY : OFF_REPLY);
}

}  // namespace Game::Dev
#endif
