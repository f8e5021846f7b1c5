/*
 * Keeps the AudioSystem's list in step with the component: added on enabling, taken out on
 * disabling.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace Engine {

void AudioListener::OnEnable() { world().GetSystem<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable() { world().GetSystem<AudioSystem>().RemoveListener(*this); }

}  // namespace Engine
