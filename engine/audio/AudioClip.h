#pragma once
// AudioClip: decoded sound data held in memory as interleaved signed 16-bit PCM. Clips are
// shared (std::shared_ptr): every AudioSource that plays one keeps it alive, and a back end
// may attach its own copy (an OpenAL buffer) for as long as the clip lives. Load clips by
// resource path with Resources::Load<AudioClip> or Resources::LoadAsync<AudioClip>.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
 public:
  /// Resource type name, as reported by asynchronous loads of another kind.
  static constexpr const char* TYPE_NAME = "AudioClip";

  /// A clip from raw samples: `samples` interleaved by channel, `channels` 1 or 2,
  /// `frequency` samples per second per channel (> 0).
  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                           std::vector<std::int16_t> samples);
  /// Decodes a WAV (16-bit PCM) or Ogg Vorbis file, told apart by its first bytes. Bad or
  /// unsupported data logs an error naming the clip and returns nullptr.
  static std::shared_ptr<AudioClip> Decode(std::string name, const std::vector<std::uint8_t>& bytes);

  /// Registers the "AudioClip" loader of Resources for .wav and .ogg files (clips are named
  /// after their file, without folder or extension). Done once at start-up by the audio
  /// module itself; calling it again does no harm.
  static void RegisterLoader();

  /// The clip's name: its file name without the extension, or the name given.
  const std::string& Name() const { return name; }
  int Channels() const { return channels; }
  /// Samples per second per channel.
  int Frequency() const { return frequency; }
  /// Sample frames (samples per channel).
  int FrameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  /// Length in seconds.
  float Length() const {
    return frequency > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(frequency) : 0.0f;
  }
  const std::vector<std::int16_t>& Samples() const { return samples; }

 private:
  AudioClip() = default;
  std::string name;
  int channels = 0;
  int frequency = 0;
  std::vector<std::int16_t> samples;
};

}  // namespace Engine
