#pragma once
// SoundManager: the kit's audio component. Two music channels hand over from one track to the
// next with fades; a fixed pool of effect channels steals the channel ending soonest when all
// are busy; clips come from a cache loaded asynchronously by name. Levels are decibels with a
// silence floor. It advances once per frame in Update by the frame's scaled delta when
// autoUpdate is set, or when its owner calls ManualUpdate.
//
// Its channels are child objects "BgmChannel0", "BgmChannel1" and "SeChannel0".. made in Awake,
// each with one audio source, reused for every play.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "kit/sound/Channel.h"
#include "kit/sound/ClipManager.h"

namespace Tavrel {

class SoundManager final : public Engine::Component {
 public:
  /// Passed as the overlap of PlayBgm, queues the track behind the current one.
  static constexpr float OverlapDurationUntilEnd = -std::numeric_limits<float>::infinity();

  /// The live manager, or nullptr.
  static SoundManager* Instance() { return instance; }
  /// Forgets the instance (ProcessState::ResetAll; the component itself is left alone).
  static void ResetInstance();

  // Serialised settings (the template sets them before Awake).
  int seChannelCount = 4;
  float masterVolume = 0;
  float bgmVolume = 0;
  float seVolume = 0;
  bool muted = false;
  std::string assetRootPath;
  float silenceDb = -80;
  int clipCacheSize = 32;
  bool autoUpdate = true;

  float MasterVolume() const { return masterVolume; }
  void SetMasterVolume(float value) { masterVolume = value; }
  bool Muted() const { return muted; }
  void SetMuted(bool value) { muted = value; }

  /// `volume` in dB relative to the effect volume, `pitch` a speed factor, `delay` seconds.
  void PlaySe(const std::string& name, float volume = 0, bool loop = false, bool stopSame = false, float pitch = 1,
              float delay = 0);
  /// Fades out every effect channel holding `name`.
  void StopSe(const std::string& name, float fadeDuration = 0);
  void StopAllLoopSe();
  void StopAllSe();
  void PlayBgm(const std::string& name, float volume = 0, bool loop = true, float fadeOutDuration = 0.5f,
               float fadeInDuration = 0, float overlapDuration = 0, bool ignoreSame = true);
  /// Queues a track to start when the current one ends.
  void ReserveBgm(const std::string& name, float volume = 0, bool loop = true, float fadeInDuration = 0,
                  bool ignoreSame = true);
  void StopBgm(float fadeDuration = 0.5f);
  /// StopBgm over 0 s when immediately, else 0.5 s; then StopAllSe.
  void StopAll(bool immediately);
  bool IsClipLoading(const std::string& name) const;
  bool IsAnyClipLoading(const std::vector<std::string>& names) const;
  void ManualUpdate(float deltaTime);
  void UnloadUnused();
  void Dispose();

  bool BgmPlaying() const;
  bool BgmLooping() const;
  /// The current music channel's clip name, or "".
  std::string BgmName() const;
  bool BgmReserved() const { return bgmReserved; }

  const std::vector<Channel>& SeChannels() const { return seChannels; }
  const std::vector<Channel>& BgmChannels() const { return bgmChannels; }
  ClipManager* GetClipManager() const { return clipManager.get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandOver(const std::string& name, float volume, bool loop, float fadeOut, float fadeIn, float overlap,
                bool ignoreSame);
  Channel& CurrentBgm() { return bgmChannels[static_cast<size_t>(1 - nextBgmChannelIndex)]; }
  const Channel& CurrentBgm() const { return bgmChannels[static_cast<size_t>(1 - nextBgmChannelIndex)]; }

  static SoundManager* instance;
  std::vector<Channel> seChannels;
  std::vector<Channel> bgmChannels;
  int nextBgmChannelIndex = 0;
  std::unique_ptr<ClipManager> clipManager;
  bool bgmReserved = false;
  bool disposed = false;
};

}  // namespace Tavrel
