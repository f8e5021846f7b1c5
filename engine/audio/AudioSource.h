#pragma once
// AudioSource: plays one AudioClip at a time on the world's AudioSystem. The sound is
// two-dimensional (not attenuated by distance). Disabling or destroying the source stops it.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSystem;

class AudioSource final : public Component {
 public:
  const std::shared_ptr<AudioClip>& Clip() const { return clip; }
  /// Changing the clip stops the source.
  void SetClip(std::shared_ptr<AudioClip> value);
  /// Linear gain, clamped to 0..1.
  float Volume() const { return volume; }
  void SetVolume(float value);
  bool Loop() const { return loop; }
  void SetLoop(bool value);
  /// Playback speed factor (1 = normal; the pitch rises with it), clamped to >= 0.
  float Pitch() const { return pitch; }
  void SetPitch(float value);
  /// Playback position in seconds into the clip; set before Play to start part way.
  float Time() const;
  void SetTime(float seconds);
  /// Playing (or waiting to resume after an application pause); false once a non-looping
  /// clip has reached its end.
  bool IsPlaying() const;

  /// Starts the clip from Time() (from 0 after a stop or the end of the clip). Without a clip,
  /// or on a disabled source, it logs a warning and does nothing.
  void Play();
  /// Stops and rewinds to 0.
  void Stop();

  void OnDisable() override;
  void OnDestroy() override;

 private:
  int Voice();
  void ReleaseVoice();
  AudioSystem* system = nullptr;
  int voice = 0;
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  float startTime = 0;
  bool loop = false;
};

}  // namespace Engine
