#pragma once
// OpenALAudioBackend: one OpenAL source per voice, one buffer per clip (made on first play and
// deleted once the clip is gone). Desktop (OpenAL Soft) and web (Emscripten's OpenAL over Web
// Audio). Sources are not positioned: the game's sounds are two-dimensional, so every source
// plays at the listener. On the web the audio context is resumed at the first touch, click or
// key press (browsers start it suspended), and Suspend(true) pauses every playing source while
// the page is hidden. On a loopback device (OnLoopback) it plays into no speaker: the owner of
// the AudioLoopback renders the mix.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace Engine {

class AudioLoopback;

class OpenALAudioBackend final : public IAudioBackend {
 public:
  /// Opens the default device; nullptr (with a logged warning) when none opens.
  static std::unique_ptr<OpenALAudioBackend> Open();
  /// Plays into `loopback`'s context, which it keeps alive and leaves open when it goes.
  static std::unique_ptr<OpenALAudioBackend> OnLoopback(std::shared_ptr<AudioLoopback> loopback);
  ~OpenALAudioBackend() override;

  const char* Name() const override { return "OpenAL"; }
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
  void SetMasterVolume(float volume) override;
  void Suspend(bool value) override;
  void Update(float realDelta) override;

 private:
  OpenALAudioBackend() = default;
  unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);

  struct Voice {
    unsigned source = 0;
    std::shared_ptr<AudioClip> clip;
    bool pausedBySuspend = false;
  };
  struct Buffer {
    std::weak_ptr<AudioClip> clip;
    unsigned buffer = 0;
  };
  void* device = nullptr;
  void* context = nullptr;
  // Set when the device and context are the loopback's.
  std::shared_ptr<AudioLoopback> loopback;
  std::unordered_map<int, Voice> voices;
  std::unordered_map<const AudioClip*, Buffer> buffers;
  int nextId = 1;
  bool suspended = false;
};

}  // namespace Engine
