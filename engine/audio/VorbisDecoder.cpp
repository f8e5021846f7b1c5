#include "engine/audio/VorbisDecoder.h"

#include <cstdlib>
#include <cstring>

// The decoder's implementation lives in this translation unit only.
#include <stb_vorbis.h>

namespace Engine {

bool VorbisDecoder::Recognizes(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<DecodedAudio> VorbisDecoder::Decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
  if (!Recognizes(bytes)) {
    error = "not an Ogg file";
    return std::nullopt;
  }
  int channels = 0;
  int rate = 0;
  short* output = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
  if (frames < 0 || !output) {
    std::free(output);
    error = "corrupt or unsupported Ogg Vorbis stream";
    return std::nullopt;
  }
  DecodedAudio out;
  out.channels = channels;
  out.frequency = rate;
  out.samples.assign(output, output + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  std::free(output);
  if (channels < 1 || channels > 2) {
    error = "only mono and stereo streams are supported";
    return std::nullopt;
  }
  return out;
}

}  // namespace Engine
