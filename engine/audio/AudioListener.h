#pragma once
// AudioListener: marks the object whose pose is the ears of the scene (the main camera's
// object). With several, the first active and enabled one counts.
#include "engine/core/Component.h"

namespace Engine {

class AudioListener final : public Component {};

}  // namespace Engine
