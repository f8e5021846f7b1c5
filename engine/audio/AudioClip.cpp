/*
 * Turns sound files or raw samples into AudioClip objects. The loader registered with Resources
 * derives a name from the path and calls Decode, which picks a decoder by content and passes the
 * result to Create, where the format is checked. A failure at either stage is logged and comes
 * back as a null pointer.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<std::int16_t> samples) {
  if (channels < 1 || channels > 2 || frequency <= 0) {
    Log::Error("AudioClip.Create: unsupported format of '" + name + "' (channels " + std::to_string(channels) +
               ", frequency " + std::to_string(frequency) + ")");
    return nullptr;
  }
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->name = std::move(name);
  clip->channels = channels;
  clip->frequency = frequency;
  clip->samples = std::move(samples);
  // Drops an incomplete last frame: 7 stereo samples become 6. The check above keeps `channels`
  // from being zero here.
  clip->samples.resize(clip->samples.size() - clip->samples.size() % static_cast<size_t>(channels));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, const std::vector<std::uint8_t>& bytes) {
  std::string error;
  std::optional<DecodedAudio> audio;
  // The content decides, not the extension. Data recognised as WAV that then fails to decode is
  // not tried as Vorbis.
  if (WavDecoder::Recognizes(bytes))
    audio = WavDecoder::Decode(bytes, error);
  else if (VorbisDecoder::Recognizes(bytes))
    audio = VorbisDecoder::Decode(bytes, error);
  else
    error = "neither WAV nor Ogg Vorbis data";
  if (!audio) {
    Log::Error("AudioClip.Decode: cannot decode '" + name + "': " + error);
    return nullptr;
  }
  return Create(std::move(name), audio->channels, audio->frequency, std::move(audio->samples));
}

void AudioClip::RegisterLoader() {
  Resources::RegisterLoader<AudioClip>(
      TYPE_NAME, {"wav", "ogg"}, [](const Resources::Bytes& bytes, const std::string& path) {
        // "Sounds/Se/shoot.ogg" gives "shoot". Without a slash npos + 1 wraps to 0 and the whole
        // path is kept; a dot in first place is not taken for an extension.
        std::string name = path.substr(path.find_last_of('/') + 1);
        if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
        return Decode(name, bytes);
      });
}

namespace {
// Registered before main, so that loads by path work whatever the program touched first.
[[maybe_unused]] const bool registered = (AudioClip::RegisterLoader(), true);
}  // namespace

}  // namespace Engine
