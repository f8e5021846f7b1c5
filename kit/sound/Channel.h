#pragma once
// Channel: one audio source of the sound manager and the play it holds. Levels in decibels.
// A channel is idle, requested (waiting for its delay, its clip or the end of its pause),
// playing, or fading; it becomes idle when stopped, when a fade-out reaches silence, or when
// its sound ends.
#include <limits>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "kit/sound/Clip.h"

namespace Tavrel {

class Channel {
 public:
  static constexpr double MAX_END_TIME = std::numeric_limits<double>::infinity();

  explicit Channel(Engine::AudioSource& source) : source(&source) {}

  /// Stops whatever the channel does and requests a play of `clip` (nothing when the clip
  /// failed to load). `fadeDuration` > 0 fades in from silence.
  void RequestPlay(const std::shared_ptr<Clip>& clip, float baseVolume, float volumeModifier, bool loop, float pitch,
                   float delay, float fadeDuration, bool startWithPaused, float silenceDb);
  /// Advances by `deltaTime` seconds.
  void ManualUpdate(float deltaTime, float volumeModifier, float silenceDb);
  /// Stops the source and releases the clip.
  void StopImmediately();
  /// Fades to silence over `seconds` (0: stops at the next advance).
  void FadeOut(float seconds, float silenceDb);

  bool Playing() const { return playing; }
  bool Busy() const { return playRequested || playing; }
  const std::shared_ptr<Clip>& GetClip() const { return clip; }
  /// The clip's name, or "" without a clip.
  std::string ClipName() const { return clip ? clip->Name() : std::string(); }
  bool Looping() const { return source->Loop(); }
  float BaseVolume() const { return baseVolume; }
  float Volume() const { return volume; }
  float FadedVolume() const { return fadedVolume; }
  /// Real seconds since start at which a non-looping play should end; MAX_END_TIME for a loop.
  double EstimatedEndTime() const { return estimatedEndTime; }
  bool Paused() const { return paused; }
  void SetPaused(bool value) { paused = value; }
  Engine::AudioSource& Source() const { return *source; }
  /// Drops the source (its object is being destroyed).
  void Detach();

 private:
  Engine::AudioSource* source;
  std::shared_ptr<Clip> clip;
  bool playing = false;
  bool playRequested = false;
  bool actuallyStarted = false;
  float baseVolume = 0;
  float volume = 0;
  float fadedVolume = 0;
  float fadeSpeed = 0;  // dB per second; > 0 fading in, < 0 fading out
  float delay = 0;
  bool paused = false;
  double estimatedEndTime = 0;
};

}  // namespace Tavrel
