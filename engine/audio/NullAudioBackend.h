#pragma once
// NullAudioBackend: no device. Playback time advances as a device's would: by the frame's real
// (unscaled) time times the voice's pitch, whatever the time scale; a non-looping clip stops at
// its end and rewinds, a looping one wraps. Used headless (tests, benchmarks, CI) and whenever no device opens.
#include <unordered_map>

#include "engine/audio/IAudioBackend.h"

namespace Engine {

class NullAudioBackend final : public IAudioBackend {
 public:
  const char* Name() const override { return "Null"; }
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
  void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override {}
  void Suspend(bool value) override { suspended = value; }
  void Update(float realDelta) override;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double time = 0;
    float pitch = 1;
    float volume = 1;
    bool loop = false;
    bool playing = false;
  };
  std::unordered_map<int, Voice> voices;
  int nextId = 1;
  bool suspended = false;
};

}  // namespace Engine
