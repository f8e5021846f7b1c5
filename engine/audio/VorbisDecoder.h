#pragma once
// VorbisDecoder: Ogg Vorbis files decoded whole to 16-bit PCM, with the reference Ogg and Vorbis
// libraries, which are meant for untrusted input. Any file may be given: a corrupt or hostile
// one (a bad page checksum, a gap, a bad header or audio packet, more than two channels, a rate
// outside 8000..192000 Hz, more than MAX_SAMPLES samples or MAX_FILE_BYTES bytes) is refused
// with a reason, and the work spent on it is bounded by its size and those limits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/WavDecoder.h"

namespace Engine {

class VorbisDecoder {
 public:
  /// The largest file decoded (16 MiB).
  static constexpr std::size_t MAX_FILE_BYTES = 16u << 20;
  /// The most samples a sound may decode to (all channels together: 64 MiB of PCM, about six
  /// minutes of stereo at 44.1 kHz).
  static constexpr std::size_t MAX_SAMPLES = 32u << 20;
  static constexpr long MIN_RATE = 8000;
  static constexpr long MAX_RATE = 192000;

  /// True when the bytes start with an Ogg page.
  static bool Recognizes(const std::vector<std::uint8_t>& bytes);
  /// The samples, or nothing with `error` set to a short reason.
  static std::optional<DecodedAudio> Decode(const std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace Engine
