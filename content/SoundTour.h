#pragma once
// SoundTour: a developer check that plays every sound effect of the catalogue and then the
// music, one after another through the game's sound service, logging each, and quits with
// exit code 0 (the --play-sounds flag).
#include "engine/core/Component.h"

namespace Content {

class SoundTour final : public Engine::Component {
 public:
  /// Seconds of music played at the end.
  float musicSeconds = 4.0f;
  void Start() override;

 private:
  Engine::Routine TourCo();
};

}  // namespace Content
