/*
 * Feeds broken and intact Ogg Vorbis bytes to the decoder and checks that each input ends in
 * samples or in a refusal with a reason. The stored hostile files go in two ways: through
 * Resources from a temporary folder, where the refusal must reach the log, and straight into
 * VorbisDecoder::Decode, where the heap must not grow. Damaged copies of a known good tone and the
 * shipped sounds then pin both sides, so a decoder that refuses everything fails as surely as one
 * that accepts too much.
 */
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/resources/Resources.h"
#include "tests/engine/audio/data/ToneOgg.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature and GCC through __SANITIZE_ADDRESS__, so both
// are asked. The test for __has_feature stands in an #if of its own because a preprocessor without
// it could not parse the call.
#define VELMORANT_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELMORANT_TEST_ASAN 1
#endif

namespace {

using namespace Engine;

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators take the bytes raw, whitespace included. A file that does not open
  // gives an empty vector, which Hostile turns into a failure.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Files that broke the decoder used before: see data/hostile/README.md.
const char* const HOSTILE[] = {"wild_free", "comment_count_overflow", "leak", "endless_work"};

std::vector<std::uint8_t> Hostile(const std::string& name) {
  auto bytes = ReadBytes(std::string(VELMORANT_TESTS_DIR) + "/engine/audio/data/hostile/" + name + ".ogg");
  EXPECT_FALSE(bytes.empty()) << name << ".ogg is missing";
  return bytes;
}

// The way the sound manager loads a sound: by resource path, through the loader of clips.
TEST(HostileOggTest, AreRefusedWithALoggedErrorThroughTheResourceLoader) {
  ::Test::TempFolder folder;
  for (const char* name : HOSTILE) {
    const auto bytes = Hostile(name);
    folder.Write(std::string("Sounds/Se/") + name + ".ogg", std::string(bytes.begin(), bytes.end()));
  }
  Resources::SetRoot(folder.Path());
  for (const char* name : HOSTILE) {
    ::Test::LogCapture log;
    EXPECT_FALSE(Resources::Load<AudioClip>(std::string("Sounds/Se/") + name)) << name;
    EXPECT_GE(log.Count(LogType::Error), 1) << name;
    EXPECT_TRUE(log.Contains(std::string("cannot decode '") + name + "'")) << name;
  }
  // The root outlives this test, so it is put back for whatever loads next.
  Resources::SetRoot(Resources::DefaultRoot());
}

// Ten refusals of each keep nothing: the heap is back where it was (the sanitizer build checks
// the same with its leak checker at exit).
TEST(HostileOggTest, RefusalsKeepNoMemory) {
#if !defined(__GLIBC__) || defined(VELMORANT_TEST_ASAN)
  GTEST_SKIP() << "needs the C library's own heap figures";
#else
  std::vector<std::vector<std::uint8_t>> files;
  for (const char* name : HOSTILE) files.push_back(Hostile(name));
  std::string error;
  (void)VorbisDecoder::Decode(files[0], error);  // first-use allocations out of the way
  // Taken after the files are read, so their own buffers count on both sides and cancel out.
  const auto before = static_cast<long long>(mallinfo2().uordblks);
  for (int round = 0; round < 10; ++round)
    for (const auto& bytes : files) {
      std::string reason;
      EXPECT_FALSE(VorbisDecoder::Decode(bytes, reason).has_value());
      EXPECT_FALSE(reason.empty());
    }
  const auto after = static_cast<long long>(mallinfo2().uordblks);
  // 4 files times 10 rounds is 40 refusals, so 64 KiB allows about 1.6 KB for each; a steady leak
  // above that fails.
  EXPECT_LT(after - before, 64 * 1024) << "bytes kept after 40 refused files";
#endif
}

// Damage anywhere in a good file is refused with a reason, never half-decoded.
TEST(HostileOggTest, DamageAnywhereIsRefused) {
  const std::vector<std::uint8_t>& tone = ::Test::ToneOgg();
  auto cut = [&](size_t size) { return std::vector<std::uint8_t>(tone.begin(), tone.begin() + size); };
  auto flipped = [&](size_t at) {
    auto bytes = tone;
    // XOR with a value other than zero changes the byte whatever it was.
    bytes[at] ^= 0x5A;
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The first page ends at byte 58, so flipped(58) hits the first letter of the next page's OggS
  // mark.
  const Case cases[] = {
      {"only the first page", cut(58)},
      {"cut inside the setup header", cut(1000)},
      {"cut before the last page", cut(tone.size() - 40)},
      {"a changed byte in the setup header", flipped(2000)},
      {"a changed byte in the sound", flipped(tone.size() - 100)},
      {"a page header that is no page", flipped(58)},
      {"many pages of nothing",
       [&] {
         auto bytes = cut(58);
         // Each round adds 6 bytes that start like a page and stop short of a full header, 12000
         // bytes in all.
         for (int i = 0; i < 2000; ++i) bytes.insert(bytes.end(), {'O', 'g', 'g', 'S', 0, 0});
         return bytes;
       }()},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(VorbisDecoder::Decode(c.bytes, error).has_value()) << c.what;
    EXPECT_NE(error.find("Ogg Vorbis"), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  const auto whole = VorbisDecoder::Decode(tone, error);
  ASSERT_TRUE(whole.has_value()) << error;
  EXPECT_EQ(whole->samples.size(), 11025u) << "exactly the 0.5 s the last page gives";
}

// Every sound the game ships decodes.
TEST(HostileOggTest, TheGamesOwnSoundsAllDecode) {
  int decoded = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(VELMORANT_TESTS_DIR) + "/../assets/Sounds")) {
    if (entry.path().extension() != ".ogg") continue;
    std::string error;
    const auto audio = VorbisDecoder::Decode(ReadBytes(entry.path().string()), error);
    ASSERT_TRUE(audio.has_value()) << entry.path().filename() << ": " << error;
    EXPECT_GT(audio->samples.size(), 0u) << entry.path().filename();
    ++decoded;
  }
  // Without this a folder with no .ogg files would pass.
  EXPECT_GT(decoded, 0);
}

}  // namespace
