#pragma once
// VorbisDecoder: Ogg Vorbis files decoded whole to 16-bit PCM (stb_vorbis underneath).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/WavDecoder.h"

namespace Engine {

class VorbisDecoder {
 public:
  /// True when the bytes start with an Ogg page.
  static bool Recognizes(const std::vector<std::uint8_t>& bytes);
  /// The samples, or nothing with `error` set to a short reason.
  static std::optional<DecodedAudio> Decode(const std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace Engine
