// The audio decoders (Ogg Vorbis and WAV): any bytes decode to sound or are refused with an
// error, and decoded sound has whole frames.
#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SetUp();
  const auto bytes = Fuzz::Bytes(data, size);
  std::string error;
  for (auto decoded : {Engine::VorbisDecoder::Decode(bytes, error), Engine::WavDecoder::Decode(bytes, error)}) {
    if (decoded && decoded->channels > 0 && decoded->samples.size() % static_cast<std::size_t>(decoded->channels) != 0)
      __builtin_trap();
  }
  return 0;
}
