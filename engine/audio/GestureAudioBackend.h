#pragma once
// GestureAudioBackend: a sound device that is opened only when the player first touches,
// clicks or types. Browsers refuse to start an audio context before a user gesture (and warn
// when a page makes one), so the web build makes none until then. Until Open() the voices play
// on a stand-in with no device (time advances as on the null back end); Open() makes the real
// device and moves every voice onto it with its clip, position, volume, pitch and loop, so
// music that started behind the loading screen is heard from where it has got to. Voice ids
// stay the same across the hand-over. When no device opens, sound stays on the stand-in.
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/audio/IAudioBackend.h"

namespace Engine {

class NullAudioBackend;

class GestureAudioBackend final : public IAudioBackend {
 public:
  using Opener = std::function<std::unique_ptr<IAudioBackend>()>;
  explicit GestureAudioBackend(Opener opener);
  ~GestureAudioBackend() override;

  /// Opens the device (once; later calls do nothing). True when a device is in use afterwards.
  bool Open();
  bool IsOpen() const { return real != nullptr; }

  const char* Name() const override;
  int CreateVoice() override;
  void DestroyVoice(int voice) override;
  void Play(int voice, const std::shared_ptr<AudioClip>& clip, float offsetSeconds) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  void SetLoop(int voice, bool loop) override;
  bool IsPlaying(int voice) const override;
  float Time(int voice) const override;
  void SetTime(int voice, float seconds) override;
  void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;
  void Suspend(bool value) override;
  void SetMasterVolume(float volume) override;
  void Update(float delta) override;

 private:
  struct Settings {
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    int standId = 0;
    int realId = 0;
  };
  // The voice's id on the back end in use.
  int Id(int voice) const;
  IAudioBackend& Active() const;

  Opener opener;
  bool tried = false;
  std::unique_ptr<NullAudioBackend> stand;
  std::unique_ptr<IAudioBackend> real;
  std::unordered_map<int, Settings> voices;
  int nextId = 1;
  bool suspended = false;
  float masterVolume = 1;
  Vector3 listenerPosition{0}, listenerForward{0, 0, 1}, listenerUp{0, 1, 0};
};

}  // namespace Engine
