/*
 * Covers the way from a sound file on disk to a clip that can be played. The fixture writes good,
 * broken and foreign files into a temporary folder and makes it the resource root; requests then
 * finish when the world steps, and each is examined for its asset, type name or error. The last
 * test leaves the fixture aside and loads the real sounds from the current root, so the fixture
 * has to restore the default one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/resources/Resources.h"
#include "tests/engine/audio/data/ToneOgg.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Engine;

// A one-second mono WAV of silence at 8 kHz.
std::string SilentWav() {
  const std::uint32_t rate = 8000, frames = 8000;
  std::string b = "RIFF";
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<char>(v));
    b.push_back(static_cast<char>(v >> 8));
  };
  // The RIFF size is the 44-byte header less its first 8 bytes, plus the data: 36 + 16000 = 16036.
  u32(36 + frames * 2);
  b += "WAVEfmt ";
  // The format fields in file order: chunk size, PCM, one channel, sample rate, bytes per second
  // (8000 * 2), bytes per frame and bits per sample. The comma operator runs the calls from left
  // to right, which this layout depends on.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  b += "data";
  u32(frames * 2);
  b.append(frames * 2, '\0');
  return b;
}

class AudioLoadTest : public ::testing::Test {
 protected:
  // The null back end keeps the tests independent of a sound device.
  AudioLoadTest() {
    AudioSystem::SetBackendKind(AudioBackendKind::Null);
    folder.Write("Sounds/Se/coin.wav", SilentWav());
    // The two iterators come from separate calls, so ToneOgg has to return a reference to one
    // container rather than a fresh copy.
    folder.Write("Sounds/Bgm/tone.ogg", std::string(::Test::ToneOgg().begin(), ::Test::ToneOgg().end()));
    // Starts with the Ogg tag but holds no valid stream, so the file is found and then fails to
    // decode.
    folder.Write("Sounds/Se/broken.ogg", "OggS but not really");
    folder.Write("Sounds/Se/notes.json", "{\"a\": 1}");
    Resources::SetRoot(folder.Path());
  }
  // The root is static and would otherwise still point at the temporary folder after its removal.
  ~AudioLoadTest() override { Resources::SetRoot(Resources::DefaultRoot()); }
  ::Test::TempFolder folder;
  ::Test::TestWorld world;
};

TEST_F(AudioLoadTest, AsyncLoadCompletesOnALaterFrameWithTheClip) {
  auto request = Resources::LoadAsync<AudioClip>("Sounds/Se/coin");
  // The untyped form works out the kind from the file. Paths are given without an extension in
  // both forms.
  auto music = Resources::LoadAsync("Sounds/Bgm/tone");
  // Even a small file must not complete within the call, so callers can rely on at least one frame
  // passing.
  EXPECT_FALSE(request->IsDone());
  world.Step(1);
  ASSERT_TRUE(request->IsDone());
  auto clip = request->Asset<AudioClip>();
  ASSERT_TRUE(clip);
  EXPECT_EQ(request->AssetTypeName(), "AudioClip");
  EXPECT_EQ(clip->Name(), "coin");
  EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
  ASSERT_TRUE(music->Asset<AudioClip>());
  EXPECT_EQ(music->Asset<AudioClip>()->Name(), "tone");
  EXPECT_NEAR(music->Asset<AudioClip>()->Length(), 0.5f, 0.01f);

  // The loaded clip plays.
  auto& source = world->CreateGameObject("Speaker").AddComponent<AudioSource>();
  source.SetClip(clip);
  source.Play();
  // Thirty frames at the test world's default step make half a second.
  world.Step(30);
  EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
}

TEST_F(AudioLoadTest, MissingCorruptAndOtherKindsOfResource) {
  auto missing = Resources::LoadAsync<AudioClip>("Sounds/Se/nothing_here");
  auto broken = Resources::LoadAsync<AudioClip>("Sounds/Se/broken");
  auto json = Resources::LoadAsync<AudioClip>("Sounds/Se/notes");
  world.Step(1);
  // Failed requests finish too; a caller waiting on IsDone would otherwise wait for ever.
  for (auto* r : {missing.get(), broken.get(), json.get()}) ASSERT_TRUE(r->IsDone()) << r->Path();
  EXPECT_FALSE(missing->HasAsset());
  EXPECT_FALSE(missing->Error().empty());
  EXPECT_FALSE(broken->HasAsset());
  // Another kind comes with its type name, so the caller can say what it got.
  EXPECT_TRUE(json->HasAsset());
  // HasAsset alone does not prove that the requested type arrived: the typed getter gives null for
  // the JSON file, so callers must check its result.
  EXPECT_EQ(json->Asset<AudioClip>(), nullptr);
  EXPECT_EQ(json->AssetTypeName(), "Json");
}

}  // namespace

namespace {

// Every sound the game ships decodes to a clip with a length.
TEST(GameSoundsTest, EveryShippedSoundDecodes) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web build's tests see no files of the host";
#endif
  const std::vector<std::string> paths = Engine::Resources::ListFolder("Sounds");
  // An empty list would let the loop below pass without checking a single sound.
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    auto clip = Engine::Resources::Load<Engine::AudioClip>(path);
    ASSERT_TRUE(clip) << path;
    EXPECT_GT(clip->Length(), 0.05f) << path;
  }
}

}  // namespace
