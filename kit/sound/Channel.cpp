/*
 * Turns a play request into calls on the audio source over successive advances. RequestPlay stores
 * the request and tries it at once with an advance of 0; later advances count down the delay, wait
 * for the clip, move the fade and notice the end. StopImmediately is the common way out and gives
 * back the clip reference taken by RequestPlay.
 */
#include "kit/sound/Channel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "kit/sound/Decibel.h"

namespace Tavrel {

void Channel::RequestPlay(const std::shared_ptr<Clip>& newClip, float base, float volumeModifier, bool loop,
                          float pitch, float newDelay, float fadeDuration, bool startWithPaused, float silenceDb) {
  // Returning before the stop leaves the current play untouched when the new clip is unusable.
  if (!newClip || newClip->Exception()) return;
  StopImmediately();
  baseVolume = volume = base;
  if (source) {
    source->SetLoop(loop);
    source->SetPitch(pitch);
  }
  clip = newClip;
  ++clip->referenceCount;
  playRequested = true;
  if (fadeDuration == 0) {
    fadeSpeed = 0;
    fadedVolume = base;
  } else {
    // From -80 dB to a base of 0 over 2 s this gives 40 dB per second.
    fadeSpeed = (base - silenceDb) / fadeDuration;
    fadedVolume = silenceDb;
  }
  if (source) source->SetVolume(FromDecibel(fadedVolume + volumeModifier));
  delay = newDelay;
  paused = startWithPaused;
  ManualUpdate(0, volumeModifier, silenceDb);
  // A clip still loading has length 0, so its estimated end is now.
  estimatedEndTime = loop ? MAX_END_TIME : Engine::Time::RealtimeSinceStartup() + clip->Length();
}

void Channel::ManualUpdate(float deltaTime, float volumeModifier, float silenceDb) {
  if (paused || !source) return;
  if (playRequested) {
    const float d = delay;
    delay -= deltaTime;
    // Tests the delay from before this advance: with 0.1 s left and an advance of 0.1 s the sound
    // starts one advance later. The delay also runs down while the clip loads.
    if (d > 0 || clip->Loading()) return;
    playRequested = false;
    if (clip->AudioClip()) {
      source->SetClip(clip->AudioClip());
      source->Play();
      playing = true;
    }
  }
  if (!playing) return;
  if (fadeSpeed != 0) {
    // An infinite speed (a fade of 0 s) jumps straight to its end, even on an advance of 0 s.
    const float next = std::isinf(fadeSpeed) ? (fadeSpeed < 0 ? silenceDb : 0.0f) : fadedVolume + fadeSpeed * deltaTime;
    fadedVolume = std::clamp(next, silenceDb, 0.0f);
    // The sign matters: a fade-in also begins at silence and must not be stopped there.
    if (fadedVolume <= silenceDb && fadeSpeed < 0) {
      StopImmediately();
      return;
    }
  }
  if (source->IsPlaying()) {
    const float level = fadedVolume + volumeModifier;
    if (level != volume) {
      source->SetVolume(FromDecibel(level));
      volume = level;
    }
    if (!actuallyStarted && source->Time() != 0) actuallyStarted = true;
  } else if (actuallyStarted) {
    StopImmediately();
  }
}

void Channel::StopImmediately() {
  if (source) source->Stop();
  if (clip) {
    --clip->referenceCount;  // released, not unloaded: the cache decides when it goes
    clip.reset();
  }
  playRequested = false;
  actuallyStarted = false;
  playing = false;
}

void Channel::FadeOut(float seconds, float silenceDb) {
  // Sets only the speed; ManualUpdate does the fading. Base 0 and silence -80 over 0.5 s give -160
  // dB per second.
  fadeSpeed = seconds == 0 ? -std::numeric_limits<float>::infinity() : (silenceDb - baseVolume) / seconds;
}

// Stops while the pointer is still valid. Afterwards Source and Looping must not be called, as
// they dereference it.
void Channel::Detach() {
  StopImmediately();
  source = nullptr;
}

}  // namespace Tavrel
