#pragma once
// IAudioBackend: what the audio system needs of a sound device. A voice is one playing slot
// (an AudioSource owns one). All calls come from the main thread.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace Engine {

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  /// "OpenAL" or "Null".
  virtual const char* Name() const = 0;

  /// A new idle voice; ids are > 0.
  virtual int CreateVoice() = 0;
  virtual void DestroyVoice(int voice) = 0;
  /// Starts `clip` on the voice at `offsetSeconds` into it (clamped to the clip).
  virtual void Play(int voice, const std::shared_ptr<AudioClip>& clip, float offsetSeconds) = 0;
  /// Stops and rewinds to 0.
  virtual void Stop(int voice) = 0;
  /// Linear gain 0..1.
  virtual void SetVolume(int voice, float volume) = 0;
  /// Playback speed factor (> 0).
  virtual void SetPitch(int voice, float pitch) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  /// Playback position in seconds into the clip.
  virtual float Time(int voice) const = 0;
  virtual void SetTime(int voice, float seconds) = 0;

  /// The listener's pose in world space.
  virtual void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) = 0;
  /// Gain 0..1 applied over every voice (0 mutes). The null back end has nothing to apply it to.
  virtual void SetMasterVolume(float volume) { (void)volume; }
  /// Application paused (true) or resumed (false): sound stops advancing while suspended.
  virtual void Suspend(bool suspended) = 0;
  /// Once per frame, in the render phase; `realDelta` is the frame's real (unscaled) time in
  /// seconds: sound plays in real time, as a device does, whatever the time scale.
  virtual void Update(float realDelta) = 0;
};

}  // namespace Engine
