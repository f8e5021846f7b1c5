/*
 * Plays a clip through a back end voice that is created on the first Play and kept until the
 * source is destroyed. Settings are stored here and passed on at once if a voice exists; Play
 * sends volume, pitch and loop again, so values set earlier also reach a new voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

// A `voice` of 0 means none. `system` is set and cleared together with it, so a nonzero voice
// implies a usable pointer.
int AudioSource::Voice() {
  if (!voice) {
    system = &world().GetSystem<AudioSystem>();
    voice = system->Backend().CreateVoice();
  }
  return voice;
}

void AudioSource::ReleaseVoice() {
  if (!voice) return;
  // The audio system may have left the world before this source; the stored pointer is used only
  // if it is still the current one.
  if (world().FindSystem<AudioSystem>() == system) system->Backend().DestroyVoice(voice);
  voice = 0;
  system = nullptr;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
  // Setting the same clip again does not interrupt it.
  if (value == clip) return;
  Stop();
  clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  if (voice) system->Backend().SetVolume(voice, volume);
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  if (voice) system->Backend().SetLoop(voice, loop);
}

void AudioSource::SetPitch(float value) {
  pitch = std::max(0.0f, value);
  if (voice) system->Backend().SetPitch(voice, pitch);
}

float AudioSource::Time() const {
  if (voice && system->Backend().IsPlaying(voice)) return system->Backend().Time(voice);
  return startTime;
}

void AudioSource::SetTime(float seconds) {
  const float length = clip ? clip->Length() : 0.0f;
  // Without a clip the length is 0, so the time becomes 0.
  startTime = std::clamp(seconds, 0.0f, length);
  if (voice && system->Backend().IsPlaying(voice)) system->Backend().SetTime(voice, startTime);
}

bool AudioSource::IsPlaying() const { return voice && system->Backend().IsPlaying(voice); }

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource.Play: the source on '" + gameObject().Name() + "' is disabled");
    return;
  }
  if (!clip) {
    Log::Warning("AudioSource.Play: no clip on '" + gameObject().Name() + "'");
    return;
  }
  IAudioBackend& b = world().GetSystem<AudioSystem>().Backend();
  const int v = Voice();
  b.SetVolume(v, volume);
  b.SetPitch(v, pitch);
  b.SetLoop(v, loop);
  // A clip that played to its end starts again from the beginning.
  if (startTime >= clip->Length()) startTime = 0;
  b.Play(v, clip, startTime);
  // The start position counts for one Play; the next begins at 0 unless SetTime is called again.
  startTime = 0;
}

void AudioSource::Stop() {
  if (voice) system->Backend().Stop(voice);
  startTime = 0;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

}  // namespace Engine
