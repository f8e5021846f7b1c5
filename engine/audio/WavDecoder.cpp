/*
 * Turns a RIFF/WAVE byte buffer into interleaved 16-bit samples. Decode checks the 12-byte header
 * through Recognizes, then walks the chunks in file order: a format chunk sets channels and rate,
 * and the first data chunk after it ends the walk with a result. Chunks of other kinds are
 * skipped.
 */
#include "engine/audio/WavDecoder.h"

#include <cstring>

namespace Engine {

namespace {
// Little-endian whatever the host's byte order or the pointer's alignment: 44 AC 00 00 gives
// 44100. Widening before the shift keeps a high top byte out of an int's sign bit.
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
}  // namespace

bool WavDecoder::Recognizes(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
         std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

std::optional<DecodedAudio> WavDecoder::Decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
  if (!Recognizes(bytes)) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  DecodedAudio out;
  int bits = 0;
  bool haveFormat = false;
  size_t pos = 12;
  // The chunk's id and size need 8 bytes; this test also keeps `available` from wrapping below
  // zero.
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    const std::uint32_t size = U32(chunk + 4);
    const size_t body = pos + 8;
    const size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || available < 16) {
        error = "truncated format chunk";
        return std::nullopt;
      }
      const std::uint16_t format = U16(chunk + 8);
      out.channels = U16(chunk + 10);
      out.frequency = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
      // 0xFFFE (extensible) carries PCM in its sub-format; accept it when the bits say 16.
      if (format != 1 && format != 0xFFFE) {
        error = "not PCM (format " + std::to_string(format) + ")";
        return std::nullopt;
      }
      if (bits != 16) {
        error = "only 16-bit samples are supported (got " + std::to_string(bits) + ")";
        return std::nullopt;
      }
      if (out.channels < 1 || out.channels > 2 || out.frequency <= 0) {
        error = "unsupported channel count or sample rate";
        return std::nullopt;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The frame size below is a divisor, and channels stays 0 until a format chunk is accepted.
      if (!haveFormat) {
        error = "data chunk before format chunk";
        return std::nullopt;
      }
      // A truncated final chunk is common in the wild: keep the whole frames that are there (a
      // half frame of a stereo clip would leave its channels out of step).
      const size_t frameBytes = 2 * static_cast<size_t>(out.channels);
      // Stereo with 10 bytes left and a declared size of 4000: 10 / 4 * 4 = 8 bytes, so 4 samples.
      const size_t length = std::min<size_t>(size, available) / frameBytes * frameBytes;
      out.samples.resize(length / 2);
      for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<std::int16_t>(U16(bytes.data() + body + i * 2));
      return out;
    }
    // Chunk bodies are padded to an even length: a body at 20 with size 5 puts the next chunk at
    // 26.
    pos = body + size + (size & 1);
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

}  // namespace Engine
