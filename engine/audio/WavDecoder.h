#pragma once
// WavDecoder: RIFF/WAVE files with 16-bit PCM samples, one or two channels.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct DecodedAudio {
  int channels = 0;
  int frequency = 0;
  /// Interleaved signed 16-bit samples.
  std::vector<std::int16_t> samples;
};

class WavDecoder {
 public:
  /// True when the bytes start like a WAVE file.
  static bool Recognizes(const std::vector<std::uint8_t>& bytes);
  /// The samples, or nothing with `error` set to a short reason.
  static std::optional<DecodedAudio> Decode(const std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace Engine
