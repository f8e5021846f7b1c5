/*
 * Keeps one flag, the audio system, the icon and the stored preference in step.
 */
#include "kit/sound/MuteToggle.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Tavrel {

// Any integer other than 1 counts as sound on.
bool MuteToggle::StoredMuted() { return Engine::Prefs::GetInt(MUTED_KEY, 0) == 1; }

void MuteToggle::Awake() {
  // Applies the stored choice directly rather than through SetMuted, which would write it back and
  // log a change at each start.
  muted = StoredMuted();
  Engine::AudioSystem::SetMuted(muted);
  ShowState();
  if (button) button->OnClickStream().Subscribe([this] { SetMuted(!muted); }).AddTo(*this);
}

void MuteToggle::SetMuted(bool value) {
  muted = value;
  Engine::AudioSystem::SetMuted(value);
  ShowState();
  Engine::Prefs::SetInt(MUTED_KEY, value ? 1 : 0);
  Engine::Prefs::Save();
  Engine::Log::Info(value ? "MuteToggle: sound off" : "MuteToggle: sound on");
}

void MuteToggle::ShowState() {
  if (icon) icon->SetSprite(muted ? mutedSprite : soundOnSprite);
}

}  // namespace Tavrel
