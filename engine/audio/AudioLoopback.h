#pragma once
// AudioLoopback: an OpenAL Soft device that plays to no speaker (ALC_SOFT_loopback). Whatever
// its context plays is mixed only when asked for, a given number of sample frames at a time, so
// sound can be rendered offline in step with frames that take longer than real time (a video
// of a replay). The device and its one context are made together at a fixed rate, 16-bit
// stereo; an OpenALAudioBackend made on it (OpenALAudioBackend::OnLoopback) plays into it.
// Not available in the web build (Open fails there).
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class AudioLoopback {
 public:
  static constexpr int CHANNELS = 2;

  /// A loopback device mixing at `frequency` Hz, its context current; nullptr when OpenAL
  /// has no loopback device or refuses the format (`whyNot` says why).
  static std::shared_ptr<AudioLoopback> Open(int frequency, std::string* whyNot = nullptr);
  ~AudioLoopback();
  AudioLoopback(const AudioLoopback&) = delete;
  AudioLoopback& operator=(const AudioLoopback&) = delete;

  int Frequency() const { return frequency; }
  /// Mixes the next `frames` sample frames of everything playing into `out` (CHANNELS
  /// interleaved 16-bit samples a frame), which moves sound on by frames / Frequency() seconds.
  void Render(std::int16_t* out, int frames);

  /// The ALCdevice and ALCcontext (for the back end).
  void* Device() const { return device; }
  void* Context() const { return context; }

 private:
  AudioLoopback() = default;
  int frequency = 0;
  void* device = nullptr;
  void* context = nullptr;
  [[maybe_unused]] void* render = nullptr;  // alcRenderSamplesSOFT (none in the web build)
};

}  // namespace Engine
