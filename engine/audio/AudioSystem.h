#pragma once
// AudioSystem: the world's sound device (World::GetSystem<AudioSystem>()). It owns the back
// end, chosen when the system is made:
//   Auto    OpenAL when a graphics context exists (not headless) and a device opens, else Null;
//   OpenAL  OpenAL, falling back to Null when no device opens;
//   Null    always the null back end (tests, benchmarks, headless runs).
// In the web build, Auto makes no audio context before the player's first touch, click or key
// (browsers refuse one earlier): a GestureAudioBackend stands in and opens OpenAL then.
// In the render phase of every frame it hands the listener's pose to the back end and lets
// it advance by the frame's real time: sound goes on in slow motion and while the clock is
// stopped, as it does on a device. Application pause suspends sound.
#include <memory>
#include <vector>

#include "engine/audio/IAudioBackend.h"
#include "engine/core/WorldSystem.h"

namespace Engine {

class AudioListener;

enum class AudioBackendKind { Auto, OpenAL, Null };

class AudioSystem final : public WorldSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  /// The kind used by audio systems made from now on (process-wide; Auto by default).
  static void SetBackendKind(AudioBackendKind kind);
  static AudioBackendKind BackendKind();

  IAudioBackend& Backend() { return *backend; }
  /// Replaces the back end (tests). Voices of the old one are lost: call before any source plays.
  void SetBackend(std::unique_ptr<IAudioBackend> value);

  /// Mutes or unmutes every sound of the process (the player's mute toggle); kept across back
  /// ends and audio systems.
  static void SetMuted(bool value);
  static bool Muted();
  /// The page's first user gesture (web): opens a device that waited for one.
  static void OnUserGesture();

  /// The live listeners (AudioListener registers itself); the first one added counts.
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);
  AudioListener* Listener() const { return listeners.empty() ? nullptr : listeners.front(); }

  /// After the renderer: sound reads the final poses of the frame.
  int Order() const override { return 1000; }
  void Render() override;
  void ApplicationPause(bool value) override;

 private:
  std::unique_ptr<IAudioBackend> backend;
  std::vector<AudioListener*> listeners;
  bool paused = false;
};

}  // namespace Engine
