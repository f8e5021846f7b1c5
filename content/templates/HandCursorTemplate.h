#pragma once
// HandCursorTemplate: builds the hand cursor of promotional videos (Tavrel::Capture::HandCursor)
// on a canvas of the pointer's sorting order, above every canvas of the interface whenever that
// one is made (the simulated ads', the on-screen keyboard's): the ring of a tap (RingPicture) under the hand picture, neither
// taking a tap. The picture is the settings' "picture": the code-drawn glove (HandPicture, its
// fingertip on the touch point) or a picture resource (its top centre on the point); a picture
// that cannot be loaded is a logged error and the glove instead. The object survives scene
// loads.
#include "kit/capture/HandCursorSettings.h"

namespace Engine {
class World;
}

namespace Tavrel::Capture {
class HandCursor;
}

namespace Content {

class HandCursorTemplate {
 public:
  static constexpr const char* NAME = "HandCursor";
  static Tavrel::Capture::HandCursor& Build(Engine::World& world, const Tavrel::Capture::HandCursorSettings& settings);
};

}  // namespace Content
