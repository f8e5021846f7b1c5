#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace Engine {

namespace {
AudioBackendKind& Kind() {
  static AudioBackendKind kind = AudioBackendKind::Auto;
  return kind;
}
}  // namespace

void AudioSystem::SetBackendKind(AudioBackendKind kind) { Kind() = kind; }
AudioBackendKind AudioSystem::BackendKind() { return Kind(); }

AudioSystem::AudioSystem(World& world) : WorldSystem(world) {
  AudioClip::RegisterLoader();
  const AudioBackendKind kind = Kind();
  const bool tryOpenAL = kind == AudioBackendKind::OpenAL || (kind == AudioBackendKind::Auto && Screen::HasGraphicsContext());
  if (tryOpenAL) backend = OpenALAudioBackend::Open();
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  Log::Info(std::string("AudioSystem: ") + backend->Name() + " back end");
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> value) {
  backend = value ? std::move(value) : std::make_unique<NullAudioBackend>();
  backend->Suspend(paused);
}

void AudioSystem::Render() {
  if (AudioListener* listener = world.FindObjectOfType<AudioListener>()) {
    const Transform& t = listener->transform();
    backend->SetListener(t.Position(), t.Forward(), t.Up());
  }
  backend->Update(world.GetTime().unscaledDeltaTime);
}

void AudioSystem::ApplicationPause(bool value) {
  paused = value;
  backend->Suspend(value);
}

}  // namespace Engine
