#include "engine/audio/GestureAudioBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace Engine {

GestureAudioBackend::GestureAudioBackend(Opener opener)
    : opener(std::move(opener)), stand(std::make_unique<NullAudioBackend>()) {}

GestureAudioBackend::~GestureAudioBackend() = default;

bool GestureAudioBackend::Open() {
  // The first attempt is final: after a failure, later calls return false without asking the
  // opener again.
  if (tried) return real != nullptr;
  tried = true;
  std::unique_ptr<IAudioBackend> device = opener ? opener() : nullptr;
  if (!device) {
    Log::Warning("GestureAudioBackend: no audio device opens; sound stays off");
    return false;
  }
  // Pause goes first, so that a voice started in the loop below does not sound while the
  // application is paused.
  device->Suspend(suspended);
  device->SetMasterVolume(masterVolume);
  device->SetListener(listenerPosition, listenerForward, listenerUp);
  for (auto& [id, v] : voices) {
    v.realId = device->CreateVoice();
    device->SetVolume(v.realId, v.volume);
    device->SetPitch(v.realId, v.pitch);
    device->SetLoop(v.realId, v.loop);
    if (v.clip && stand->IsPlaying(v.standId)) device->Play(v.realId, v.clip, stand->Time(v.standId));
  }
  // Active and Id switch over as soon as real is set, so this waits until every voice has its
  // realId.
  real = std::move(device);
  stand.reset();
  Log::Info(std::string("GestureAudioBackend: ") + real->Name() + " opened at the first gesture");
  return true;
}

const char* GestureAudioBackend::Name() const { return real ? real->Name() : "Waiting for a gesture"; }

IAudioBackend& GestureAudioBackend::Active() const { return real ? *real : *stand; }

int GestureAudioBackend::Id(int voice) const {
  auto it = voices.find(voice);
  // CreateVoice counts from 1, so 0 can mean an unknown voice.
  if (it == voices.end()) return 0;
  return real ? it->second.realId : it->second.standId;
}

int GestureAudioBackend::CreateVoice() {
  const int id = nextId++;
  Settings v;
  if (real)
    v.realId = real->CreateVoice();
  else
    v.standId = stand->CreateVoice();
  voices[id] = v;
  return id;
}

void GestureAudioBackend::DestroyVoice(int voice) {
  auto it = voices.find(voice);
  if (it == voices.end()) return;
  // The id has to be looked up before the erase, after which Id would return 0.
  Active().DestroyVoice(Id(voice));
  voices.erase(it);
}

void GestureAudioBackend::Play(int voice, const std::shared_ptr<AudioClip>& clip, float offsetSeconds) {
  auto it = voices.find(voice);
  if (it == voices.end()) return;
  it->second.clip = clip;
  Active().Play(Id(voice), clip, offsetSeconds);
}

void GestureAudioBackend::Stop(int voice) {
  if (voices.count(voice)) Active().Stop(Id(voice));
}

void GestureAudioBackend::SetVolume(int voice, float volume) {
  auto it = voices.find(voice);
  if (it == voices.end()) return;
  it->second.volume = volume;
  Active().SetVolume(Id(voice), volume);
}

void GestureAudioBackend::SetPitch(int voice, float pitch) {
  auto it = voices.find(voice);
  if (it == voices.end()) return;
  it->second.pitch = pitch;
  Active().SetPitch(Id(voice), pitch);
}

void GestureAudioBackend::SetLoop(int voice, bool loop) {
  auto it = voices.find(voice);
  if (it == voices.end()) return;
  it->second.loop = loop;
  Active().SetLoop(Id(voice), loop);
}

bool GestureAudioBackend::IsPlaying(int voice) const { return voices.count(voice) && Active().IsPlaying(Id(voice)); }

float GestureAudioBackend::Time(int voice) const { return voices.count(voice) ? Active().Time(Id(voice)) : 0.0f; }

void GestureAudioBackend::SetTime(int voice, float seconds) {
  if (voices.count(voice)) Active().SetTime(Id(voice), seconds);
}

void GestureAudioBackend::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
  listenerPosition = position;
  listenerForward = forward;
  listenerUp = up;
  Active().SetListener(position, forward, up);
}

void GestureAudioBackend::Suspend(bool value) {
  suspended = value;
  Active().Suspend(value);
}

void GestureAudioBackend::SetMasterVolume(float volume) {
  masterVolume = volume;
  Active().SetMasterVolume(volume);
}

void GestureAudioBackend::Update(float delta) { Active().Update(delta); }

}  // namespace Engine
