/*
 * Chooses a back end for each AudioSystem and keeps it supplied with the listener's pose, the time
 * passed, the pause state and the mute volume. The back-end kind, the mute flag and the gesture
 * state are shared by the whole process, so they outlive a world. On the web, the first gesture
 * travels from the page's event handler through velmorant_audio_gesture to OnUserGesture, which
 * opens the waiting device.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/GestureAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Calls velmorant_audio_gesture from inside the page's first touch end, click or key press, so
// that the audio context is made during the gesture (iOS takes only touchend among touches).
// clang-format off
EM_JS(void, velmorant_audio_wait_for_gesture, (), {
  var names = ["touchend", "mousedown", "click", "keydown"];
  var once = function() {
    // One gesture removes the handlers for all four events. The capture flag must match the one
    // used when adding them, or they would stay.
    names.forEach(function(name) { document.removeEventListener(name, once, true); });
    _velmorant_audio_gesture();
  };
  names.forEach(function(name) { document.addEventListener(name, once, {capture: true, passive: true}); });
});

// Tells the page's window.velmorant whether sound is muted (the page and its tests read it).
// Test programs run under Node, without a window.
EM_JS(void, velmorant_audio_publish_muted, (int value), {
  if (typeof window === "undefined") return;
  var state = (window.velmorant = window.velmorant || {});
  state.muted = value != 0;
});
// clang-format on
#endif

namespace Engine {

namespace {
// A static inside a function is initialised on first use, so the kind can be set even during
// static initialisation elsewhere.
AudioBackendKind& Kind() {
  static AudioBackendKind kind = AudioBackendKind::Auto;
  return kind;
}
bool muted = false;
bool gestureSeen = false;
// The audio system whose device waits for a gesture, if any.
GestureAudioBackend* waiting = nullptr;
[[maybe_unused]] const bool registered = ProcessState::Register("audio mute", [] { muted = false; });
}  // namespace

void AudioSystem::SetMuted(bool value) {
  muted = value;
#ifdef __EMSCRIPTEN__
  velmorant_audio_publish_muted(value ? 1 : 0);
#endif
  // Only the current world's system, if it has one, is told at once; systems made later read the
  // flag in their constructor.
  if (World::HasCurrent())
    if (auto* system = World::Current().FindSystem<AudioSystem>())
      system->Backend().SetMasterVolume(value ? 0.0f : 1.0f);
}

bool AudioSystem::Muted() { return muted; }

void AudioSystem::OnUserGesture() {
  // Remembered so that systems made after the gesture open OpenAL directly instead of waiting for
  // another one.
  gestureSeen = true;
  if (waiting) waiting->Open();
}

void AudioSystem::SetBackendKind(AudioBackendKind kind) { Kind() = kind; }
AudioBackendKind AudioSystem::BackendKind() { return Kind(); }

AudioSystem::AudioSystem(World& world) : WorldSystem(world) {
  AudioClip::RegisterLoader();
  const AudioBackendKind kind = Kind();
  const bool tryOpenAL =
      kind == AudioBackendKind::OpenAL || (kind == AudioBackendKind::Auto && Screen::HasGraphicsContext());
#ifdef __EMSCRIPTEN__
  // Only Auto waits; an explicit OpenAL kind tries the device straight away.
  if (kind == AudioBackendKind::Auto && tryOpenAL && !gestureSeen) {
    auto gated = std::make_unique<GestureAudioBackend>([] { return OpenALAudioBackend::Open(); });
    waiting = gated.get();
    backend = std::move(gated);
    // The page's handlers are installed once per process, however many systems are made before the
    // gesture.
    static bool listening = false;
    if (!listening) velmorant_audio_wait_for_gesture();
    listening = true;
  }
#endif
  // Skipped when the gated back end is already in place. A failed Open leaves backend null, and
  // the next line falls back to the null one.
  if (!backend && tryOpenAL) backend = OpenALAudioBackend::Open();
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  backend->SetMasterVolume(muted ? 0.0f : 1.0f);
  Log::Info(std::string("AudioSystem: ") + backend->Name() + " back end");
}

AudioSystem::~AudioSystem() {
  // waiting does not own its target, so it is cleared before the back end is freed; a later
  // gesture would otherwise call a dead object.
  if (waiting == backend.get()) waiting = nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> value) {
  // The old back end is freed by the assignment below, so the pointer to it has to go first.
  if (waiting == backend.get()) waiting = nullptr;
  backend = value ? std::move(value) : std::make_unique<NullAudioBackend>();
  // A new back end knows neither the pause nor the mute state, so both are passed on again.
  backend->Suspend(paused);
  backend->SetMasterVolume(muted ? 0.0f : 1.0f);
}

// Adding twice has no effect. Order matters because the front one counts: with A and B added,
// removing A makes B count, and A added again goes behind B.
void AudioSystem::AddListener(AudioListener& listener) {
  if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) listeners.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(listeners, &listener); }

void AudioSystem::Render() {
  // Without a listener no new pose is sent, but the back end still advances.
  if (AudioListener* listener = Listener()) {
    const Transform& t = listener->transform();
    backend->SetListener(t.Position(), t.Forward(), t.Up());
  }
  backend->Update(world.GetTime().unscaledDeltaTime);
}

void AudioSystem::ApplicationPause(bool value) {
  // Kept so that SetBackend can pass it to a replacement.
  paused = value;
  backend->Suspend(value);
}

}  // namespace Engine

#ifdef __EMSCRIPTEN__
// The page's script calls this by its C name, so it needs C linkage and must be kept from removal
// as unused.
extern "C" EMSCRIPTEN_KEEPALIVE void velmorant_audio_gesture() { Engine::AudioSystem::OnUserGesture(); }
#endif
