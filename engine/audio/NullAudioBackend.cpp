/*
 * Keeps each voice as a record in a map keyed by id and produces no sound. Play, Stop and SetTime
 * place a voice's position, and Update moves it on from frame to frame, ending or wrapping it at
 * the clip's length. Calls with an unknown id do nothing, and queries on one answer false or 0.
 */
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int NullAudioBackend::CreateVoice() {
  voices[nextId] = Voice();
  return nextId++;
}

void NullAudioBackend::DestroyVoice(int voice) { voices.erase(voice); }

void NullAudioBackend::Play(int voice, const std::shared_ptr<AudioClip>& clip, float offsetSeconds) {
  auto it = voices.find(voice);
  if (it == voices.end()) return;
  Voice& v = it->second;
  v.clip = clip;
  // A null or zero-length clip leaves the voice idle, so IsPlaying is false straight away.
  v.playing = clip && clip->Length() > 0;
  v.time = clip ? std::clamp<double>(offsetSeconds, 0.0, clip->Length()) : 0.0;
}

void NullAudioBackend::Stop(int voice) {
  if (auto it = voices.find(voice); it != voices.end()) {
    it->second.playing = false;
    it->second.time = 0;
  }
}

void NullAudioBackend::SetVolume(int voice, float volume) {
  if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
}
void NullAudioBackend::SetPitch(int voice, float pitch) {
  // A negative pitch becomes 0, which holds the position still; Update tests only the clip's end,
  // so time must not run backwards.
  if (auto it = voices.find(voice); it != voices.end()) it->second.pitch = std::max(0.0f, pitch);
}
void NullAudioBackend::SetLoop(int voice, bool loop) {
  if (auto it = voices.find(voice); it != voices.end()) it->second.loop = loop;
}
bool NullAudioBackend::IsPlaying(int voice) const {
  auto it = voices.find(voice);
  return it != voices.end() && it->second.playing;
}
float NullAudioBackend::Time(int voice) const {
  auto it = voices.find(voice);
  return it == voices.end() ? 0.0f : static_cast<float>(it->second.time);
}
void NullAudioBackend::SetTime(int voice, float seconds) {
  auto it = voices.find(voice);
  if (it == voices.end()) return;
  const double length = it->second.clip ? it->second.clip->Length() : 0.0;
  it->second.time = std::clamp<double>(seconds, 0.0, length);
}

void NullAudioBackend::Update(float realDelta) {
  if (suspended || realDelta <= 0) return;
  for (auto& [id, v] : voices) {
    if (!v.playing || !v.clip) continue;
    const double length = v.clip->Length();
    v.time += static_cast<double>(realDelta) * v.pitch;
    if (v.time < length) continue;
    if (v.loop && length > 0) {
      // The overshoot is kept: with a 2 s clip, a time of 4.5 s wraps to 0.5 s, even when one
      // frame spans several loops.
      v.time = Mathf::Fmod(v.time, length);
    } else {
      v.playing = false;
      v.time = 0;
    }
  }
}

}  // namespace Engine
