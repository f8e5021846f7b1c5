/*
 * Picks a channel for each sound, hands it a cached clip and lets ManualUpdate carry the play
 * forward. Awake has to run before the first play, because it makes the channels and the clip
 * cache. The two music channels alternate: nextBgmChannelIndex names the one the next track gets,
 * and the other is the current one. bgmReserved marks a current track that is paused until the
 * outgoing one ends. After Dispose the channel lists are empty and new plays are refused.
 */
#include "kit/sound/SoundManager.h"

#include <cmath>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Tavrel {

SoundManager* SoundManager::instance = nullptr;

namespace {
// The variable exists for its initialiser, which registers the reset during static initialisation.
[[maybe_unused]] const bool registered =
    Engine::ProcessState::Register("sound manager instance", &SoundManager::ResetInstance);
}  // namespace

void SoundManager::ResetInstance() { instance = nullptr; }

void SoundManager::Awake() {
  auto makeChannel = [this](const std::string& name) {
    auto& child = world().CreateGameObject(name, &transform());
    return Channel(child.AddComponent<Engine::AudioSource>());
  };
  bgmChannels.push_back(makeChannel("BgmChannel0"));
  bgmChannels.push_back(makeChannel("BgmChannel1"));
  for (int i = 0; i < seChannelCount; ++i) seChannels.push_back(makeChannel("SeChannel" + std::to_string(i)));
  clipManager = std::make_unique<ClipManager>(assetRootPath, clipCacheSize);
  instance = this;
}

void SoundManager::Update() {
  if (autoUpdate) ManualUpdate(Engine::Time::DeltaTime());
}

void SoundManager::OnDestroy() {
  Dispose();
  // A manager destroyed after a newer one woke must not clear the newer one's entry.
  if (instance == this) instance = nullptr;
}

void SoundManager::PlaySe(const std::string& name, float volume, bool loop, bool stopSame, float pitch, float delay) {
  // Levels add up in decibels: 0 + -20 + -60 reaches a floor of -80 and is dropped. The muted flag
  // is tested only when a play is asked for, so running sounds go on.
  if (disposed || muted || masterVolume + seVolume + volume <= silenceDb) return;
  Channel* chosen = nullptr;
  Channel* idle = nullptr;
  Channel* endingFirst = nullptr;
  for (Channel& ch : seChannels) {
    if (ch.Busy()) {
      // Wins even over an idle channel found earlier, so the effect restarts in place.
      if (stopSame && ch.ClipName() == name) {
        ch.StopImmediately();
        chosen = &ch;
        break;
      }
      // A looping channel never ends, so it is never taken.
      if (ch.EstimatedEndTime() != Channel::MAX_END_TIME &&
          (!endingFirst || ch.EstimatedEndTime() < endingFirst->EstimatedEndTime()))
        endingFirst = &ch;
    } else if (!idle) {
      // The search goes on after the first idle channel, since a later one may hold the same name.
      idle = &ch;
    }
  }
  // With all channels busy and ends at 12, 10.5 and 11 s, the one ending at 10.5 is cut off.
  if (!chosen) chosen = idle ? idle : endingFirst;
  if (!chosen) return;  // every channel loops: the effect is dropped
  chosen->RequestPlay(clipManager->Load(name), volume, seVolume + masterVolume, loop, pitch, delay, 0, false,
                      silenceDb);
}

void SoundManager::StopSe(const std::string& name, float fadeDuration) {
  for (Channel& ch : seChannels)
    if (ch.GetClip() && ch.ClipName() == name) ch.FadeOut(fadeDuration, silenceDb);
}

void SoundManager::StopAllLoopSe() {
  for (Channel& ch : seChannels)
    if (ch.Busy() && ch.Looping()) ch.StopImmediately();
}

void SoundManager::StopAllSe() {
  for (Channel& ch : seChannels) ch.StopImmediately();
}

void SoundManager::PlayBgm(const std::string& name, float volume, bool loop, float fadeOutDuration,
                           float fadeInDuration, float overlapDuration, bool ignoreSame) {
  // Returns before the hand-over, so a refused track leaves the current music playing.
  if (disposed || muted || masterVolume + bgmVolume + volume <= silenceDb) return;
  HandOver(name, volume, loop, fadeOutDuration, fadeInDuration, overlapDuration, ignoreSame);
}

void SoundManager::ReserveBgm(const std::string& name, float volume, bool loop, float fadeInDuration, bool ignoreSame) {
  if (disposed || muted || masterVolume + bgmVolume + volume <= silenceDb) return;
  PlayBgm(name, volume, loop, 0, fadeInDuration, OverlapDurationUntilEnd, ignoreSame);
}

void SoundManager::StopBgm(float fadeDuration) {
  if (disposed) return;
  // The empty name requests no new track, and ignoreSame is false so that it is not taken for a
  // match with an empty channel.
  HandOver("", 0, false, fadeDuration, 0, 0, false);
}

void SoundManager::StopAll(bool immediately) {
  StopBgm(immediately ? 0.0f : 0.5f);
  StopAllSe();
}

void SoundManager::HandOver(const std::string& name, float volume, bool loop, float fadeOut, float fadeIn,
                            float overlap, bool ignoreSame) {
  if (ignoreSame && name == BgmName()) return;
  if (std::isinf(overlap) && overlap < 0) {
    // The new track is requested now, so its clip can load, but stays paused. With no track
    // playing, the next ManualUpdate lifts the pause.
    bgmReserved = true;
    overlap = 0;
    fadeOut = 0;  // the current track plays to its end
  } else {
    bgmReserved = false;
    Channel& current = CurrentBgm();
    if (current.Busy()) {
      current.FadeOut(fadeOut, silenceDb);
    } else {
      fadeOut = 0;
      // Nothing is left to overlap with, but a negative overlap remains as a gap: -1 delays the
      // start by 1 s.
      if (overlap > 0) overlap = 0;
    }
  }
  if (!name.empty()) {
    // A fade-out of 0.5 s with an overlap of 0.2 s starts the new track after 0.3 s. RequestPlay
    // first stops whatever this channel still holds.
    bgmChannels[static_cast<size_t>(nextBgmChannelIndex)].RequestPlay(
        clipManager->Load(name), volume, bgmVolume + masterVolume, loop, 1, fadeOut - overlap, fadeIn, bgmReserved,
        silenceDb);
  }
  // From here the channel just requested is the current one, and the outgoing track sits at
  // nextBgmChannelIndex.
  nextBgmChannelIndex = 1 - nextBgmChannelIndex;
}

bool SoundManager::IsClipLoading(const std::string& name) const { return clipManager && clipManager->IsLoading(name); }

bool SoundManager::IsAnyClipLoading(const std::vector<std::string>& names) const {
  for (const auto& n : names)
    if (IsClipLoading(n)) return true;
  return false;
}

void SoundManager::ManualUpdate(float deltaTime) {
  if (disposed || !clipManager) return;
  // Clips go first, so one that finishes loading can start in this same advance.
  clipManager->ManualUpdate(deltaTime);
  for (Channel& ch : seChannels) ch.ManualUpdate(deltaTime, masterVolume + seVolume, silenceDb);
  for (Channel& ch : bgmChannels) ch.ManualUpdate(deltaTime, masterVolume + bgmVolume, silenceDb);
  // Watches the outgoing channel; a looping track keeps the reserved one waiting until it is
  // stopped. The released track starts at the next advance.
  if (bgmReserved && !bgmChannels[static_cast<size_t>(nextBgmChannelIndex)].Busy()) {
    CurrentBgm().SetPaused(false);
    bgmReserved = false;
  }
}

void SoundManager::UnloadUnused() {
  if (clipManager) clipManager->UnloadUnused();
}

void SoundManager::Dispose() {
  if (disposed) return;
  disposed = true;
  for (auto* list : {&bgmChannels, &seChannels}) {
    for (Channel& ch : *list) {
      // Taken before Detach, which clears the pointer that Source() dereferences.
      Engine::GameObject& child = ch.Source().gameObject();
      ch.Detach();
      if (child.IsAlive()) world().Destroy(child);
    }
    list->clear();
  }
  // Comes after the channels have returned their clip references.
  if (clipManager) clipManager->Dispose();
}

bool SoundManager::BgmPlaying() const {
  for (const Channel& ch : bgmChannels)
    if (ch.Playing()) return true;
  return false;
}

bool SoundManager::BgmLooping() const {
  // Before Awake and after Dispose there are no channels for CurrentBgm to index.
  if (bgmChannels.size() < 2) return false;
  const Channel& current = CurrentBgm();
  return current.Playing() && current.Looping();
}

std::string SoundManager::BgmName() const {
  if (bgmChannels.size() < 2) return "";
  return CurrentBgm().ClipName();
}

}  // namespace Tavrel
