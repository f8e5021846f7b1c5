#pragma once
// SaveFailureNotice: tells the player once per run that progress cannot be saved. When a save
// first fails (Engine::PendingSaves::NoticeDue) it shows `root` with TEXT for SHOW_SECONDS of
// real time, then hides it. It takes no taps (they go on to the game under it), so the game plays
// on meanwhile; the saves are written again once the data folder can take them
// (Tavrel::SaveRetrier).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tavrel {

class SaveFailureNotice final : public Engine::Component {
 public:
  static constexpr const char* TEXT =
      "Your progress cannot be saved: the game's data folder cannot be written. You can still play, and the game "
      "saves again as soon as it can.";
  static constexpr float SHOW_SECONDS = 8.0f;

  // Set by the builder.
  Engine::Ref<Engine::GameObject> root;
  Engine::Ref<Engine::Text> text;

  void Awake() override;
  void Update() override;
  bool Showing() const;

 private:
  float shownAt = -1.0f;
};

}  // namespace Tavrel
