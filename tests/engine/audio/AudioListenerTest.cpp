// The listener's pose reaches the back end each frame: the live listener enabled first counts,
// the next takes over when it goes, and without one the back end keeps the last pose.
#include "engine/audio/AudioListener.h"

#include <optional>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Vector3;

// The null back end that remembers the last listener position it was handed.
class ListenerBackend final : public Engine::IAudioBackend {
 public:
  // The audio system takes ownership of the back end, so the position is written to a variable of
  // the test, which must outlive the system's use of it.
  explicit ListenerBackend(std::optional<Vector3>& heard) : heard(heard) {}
  const char* Name() const override { return "Listener"; }
  int CreateVoice() override { return inner.CreateVoice(); }
  void DestroyVoice(int voice) override { inner.DestroyVoice(voice); }
  void Play(int voice, const std::shared_ptr<Engine::AudioClip>& clip, float offset) override {
    inner.Play(voice, clip, offset);
  }
  void Stop(int voice) override { inner.Stop(voice); }
  void SetVolume(int voice, float volume) override { inner.SetVolume(voice, volume); }
  void SetPitch(int voice, float pitch) override { inner.SetPitch(voice, pitch); }
  void SetLoop(int voice, bool loop) override { inner.SetLoop(voice, loop); }
  bool IsPlaying(int voice) const override { return inner.IsPlaying(voice); }
  float Time(int voice) const override { return inner.Time(voice); }
  void SetTime(int voice, float seconds) override { inner.SetTime(voice, seconds); }
  // The one call that is not passed on to the inner back end. Only the position is kept; the two
  // direction vectors are ignored.
  void SetListener(const Vector3& position, const Vector3&, const Vector3&) override { heard = position; }
  void Suspend(bool value) override { inner.Suspend(value); }
  void Update(float realDelta) override { inner.Update(realDelta); }

 private:
  Engine::NullAudioBackend inner;
  std::optional<Vector3>& heard;
};

TEST(AudioListenerTest, TheFirstLiveListenerIsTheSceneEarsAndTheNextTakesOver) {
  ::Test::TestWorld world;
  std::optional<Vector3> heard;
  world->GetSystem<Engine::AudioSystem>().SetBackend(std::make_unique<ListenerBackend>(heard));
  world.Step();
  // The optional tells "never called" apart from a listener at the origin.
  EXPECT_FALSE(heard) << "no listener yet";

  Engine::GameObject& first = world->CreateGameObject("Camera");
  first.transform().SetPosition(Vector3(1, 2, 3));
  auto& firstEars = first.AddComponent<Engine::AudioListener>();
  Engine::GameObject& second = world->CreateGameObject("Other");
  second.transform().SetPosition(Vector3(7, 8, 9));
  // Added after the first one, so it is second in the order of enabling and must not be heard
  // while the first is live.
  second.AddComponent<Engine::AudioListener>();
  world.Step();
  EXPECT_EQ(heard, Vector3(1, 2, 3));

  first.transform().SetPosition(Vector3(4, 5, 6));
  world.Step();
  EXPECT_EQ(heard, Vector3(4, 5, 6)) << "the pose of this frame";

  // Disabling the component alone is enough: its object stays active and in place.
  firstEars.SetEnabled(false);
  world.Step();
  EXPECT_EQ(heard, Vector3(7, 8, 9)) << "the other listener once the first is disabled";

  // The second listener has now been enabled for longer than the first, so it is switched off in
  // the same frame to hand the role back. This time the object is made inactive, not the
  // component.
  firstEars.SetEnabled(true);
  second.SetActive(false);
  world.Step();
  EXPECT_EQ(heard, Vector3(4, 5, 6)) << "back to the first once the other's object is inactive";

  // The second listener's object is still inactive, so this leaves none live. The reference
  // firstEars must not be used from here on.
  world->DestroyImmediate(first);
  // Emptied so that any call during the next step would show; staying empty means the back end was
  // not called.
  heard.reset();
  world.Step();
  EXPECT_FALSE(heard) << "no live listener: the back end keeps the last pose";
}

}  // namespace
