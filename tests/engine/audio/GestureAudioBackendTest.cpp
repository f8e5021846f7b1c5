#include "engine/audio/GestureAudioBackend.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"

namespace {

using Engine::AudioClip;
using Engine::GestureAudioBackend;
using Engine::IAudioBackend;

std::shared_ptr<AudioClip> Silence(float seconds, int rate = 1000) {
  return AudioClip::Create("silence", 1, rate,
                           std::vector<std::int16_t>(static_cast<size_t>(seconds * static_cast<float>(rate)), 0));
}

// A device that records what it is told; voices are numbered from 100 so that a mix-up of ids
// between the stand-in and the device shows.
class RecordingBackend final : public IAudioBackend {
 public:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    // The negative offset marks a voice that has not been started, which differs from one started
    // at zero.
    float offset = -1, volume = 1, pitch = 1;
    bool loop = false, playing = false;
  };
  std::map<int, Voice> voices;
  std::vector<std::string> calls;
  float master = 1;
  bool suspended = false;

  const char* Name() const override { return "Recording"; }
  int CreateVoice() override {
    const int id = 100 + static_cast<int>(voices.size());
    // Indexing the map inserts a voice with default values.
    voices[id];
    return id;
  }
  void DestroyVoice(int voice) override {
    calls.push_back("destroy " + std::to_string(voice));
    voices.erase(voice);
  }
  void Play(int voice, const std::shared_ptr<AudioClip>& clip, float offset) override {
    voices[voice].clip = clip;
    voices[voice].offset = offset;
    voices[voice].playing = true;
  }
  void Stop(int voice) override { voices[voice].playing = false; }
  void SetVolume(int voice, float v) override { voices[voice].volume = v; }
  void SetPitch(int voice, float p) override { voices[voice].pitch = p; }
  void SetLoop(int voice, bool l) override { voices[voice].loop = l; }
  bool IsPlaying(int voice) const override { return voices.count(voice) && voices.at(voice).playing; }
  // Update does nothing here, so the time is simply the last offset handed over. That lets the
  // test read exactly what was passed at the move.
  float Time(int voice) const override { return voices.count(voice) ? voices.at(voice).offset : 0; }
  void SetTime(int voice, float s) override { voices[voice].offset = s; }
  void SetListener(const Engine::Vector3&, const Engine::Vector3&, const Engine::Vector3&) override {}
  void Suspend(bool s) override { suspended = s; }
  void SetMasterVolume(float v) override { master = v; }
  void Update(float) override {}
};

struct Opened {
  // Not an owner: the device belongs to the back end that called the opener, and this pointer is
  // valid only as long as that back end keeps it.
  RecordingBackend* device = nullptr;
  int opens = 0;
};

// The returned function holds a reference to the record, which therefore has to outlive the back
// end; the test declares it first for that reason.
GestureAudioBackend::Opener OpenInto(Opened& opened) {
  return [&opened]() -> std::unique_ptr<IAudioBackend> {
    ++opened.opens;
    auto device = std::make_unique<RecordingBackend>();
    opened.device = device.get();
    return device;
  };
}

TEST(GestureAudioBackendTest, VoicesPlayOnTheStandInUntilTheGestureThenMoveOnWithTheirState) {
  Opened opened;
  GestureAudioBackend backend(OpenInto(opened));
  const auto music = Silence(10.0f);
  const auto shot = Silence(0.2f);

  const int musicVoice = backend.CreateVoice();
  backend.SetLoop(musicVoice, true);
  backend.SetVolume(musicVoice, 0.5f);
  backend.SetPitch(musicVoice, 1.5f);
  backend.Play(musicVoice, music, 0.0f);
  const int shotVoice = backend.CreateVoice();
  backend.Play(shotVoice, shot, 0.0f);
  backend.SetMasterVolume(0.0f);
  backend.Suspend(true);
  backend.Suspend(false);
  backend.Update(1.0f);  // the shot (0.2 s) has ended; the music is 1.5 s in (pitch 1.5)

  EXPECT_FALSE(backend.IsOpen());
  EXPECT_EQ(opened.opens, 0) << "no device before the gesture";
  EXPECT_TRUE(backend.IsPlaying(musicVoice));
  EXPECT_FALSE(backend.IsPlaying(shotVoice));

  ASSERT_TRUE(backend.Open());
  ASSERT_NE(opened.device, nullptr);
  const RecordingBackend& device = *opened.device;
  ASSERT_EQ(device.voices.size(), 2u);
  int musicId = 0, shotId = 0;
  // The conditional chooses which variable receives the id. Every voice without the music clip
  // counts as the shot, so this works even if an ended voice arrives on the device with no clip.
  for (const auto& [id, v] : device.voices) (v.clip == music ? musicId : shotId) = id;
  // Zero can stand for not found because the device's ids start at 100.
  ASSERT_NE(musicId, 0) << "the music is on the device";
  const RecordingBackend::Voice& moved = device.voices.at(musicId);
  EXPECT_NEAR(moved.offset, 1.5f, 1e-4) << "music goes on from where it had got to";
  EXPECT_TRUE(moved.loop);
  EXPECT_FLOAT_EQ(moved.volume, 0.5f);
  EXPECT_FLOAT_EQ(moved.pitch, 1.5f);
  EXPECT_FALSE(device.voices.at(shotId).playing) << "an ended clip is not started again";
  EXPECT_FLOAT_EQ(device.master, 0.0f) << "the mute carries over";

  // The same ids keep working, and reach the device's own voices.
  EXPECT_TRUE(backend.IsPlaying(musicVoice));
  // The caller still uses the id from before the move; the back end has to translate it to the
  // device's own id for this sound to start there.
  backend.Play(shotVoice, shot, 0.05f);
  EXPECT_TRUE(device.voices.at(shotId).playing);
  const int later = backend.CreateVoice();
  // A voice made after the move must not reuse an id given out before it, or two callers would
  // control the same voice.
  EXPECT_NE(later, musicVoice);
  EXPECT_NE(later, shotVoice);
  backend.DestroyVoice(musicVoice);
  // The recorded call carries the device's id and not the caller's, which proves the translation
  // on destruction as well.
  EXPECT_EQ(device.calls.back(), "destroy " + std::to_string(musicId));

  EXPECT_TRUE(backend.Open()) << "a second gesture changes nothing";
  EXPECT_EQ(opened.opens, 1);
}

// A failed opening is remembered: the second Open reports failure again without calling the
// opener.
TEST(GestureAudioBackendTest, NoDeviceAtTheGestureKeepsTheStandInAndTriesOnlyOnce) {
  int tries = 0;
  GestureAudioBackend backend([&tries]() -> std::unique_ptr<IAudioBackend> {
    ++tries;
    return nullptr;
  });
  const int voice = backend.CreateVoice();
  backend.Play(voice, Silence(1.0f), 0.0f);
  EXPECT_FALSE(backend.Open());
  EXPECT_FALSE(backend.Open());
  EXPECT_EQ(tries, 1);
  EXPECT_TRUE(backend.IsPlaying(voice));
  backend.Update(2.0f);
  EXPECT_FALSE(backend.IsPlaying(voice));
}

}  // namespace
