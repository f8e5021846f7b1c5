/*
 * Checks the decoder with files held in memory: WAVE bytes assembled here by hand and a short Ogg
 * Vorbis tone stored as data. MakeWav builds on Put16 and Put32, and its result goes to
 * AudioClip::Decode, either whole or cut short. Good input is compared by format, length and
 * samples. Bad input must give a null clip and exactly one logged error that names the clip and
 * the reason.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/engine/audio/data/ToneOgg.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::AudioClip;

// Lowest byte first, as RIFF requires: 0x01020304 is stored as 04 03 02 01.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A WAVE file as a sound editor writes it, with an extra chunk before the data to skip.
std::vector<std::uint8_t> MakeWav(int channels, int rate, int bits, const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> b;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // A placeholder for the RIFF size, which is known only once all chunks are written and is filled
  // in at the end.
  Put32(b, 0);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, static_cast<std::uint16_t>(channels));
  Put32(b, static_cast<std::uint32_t>(rate));
  Put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
  // Bytes per frame across all channels: 2 channels of 16 bits give 2 * 16 / 8 = 4.
  Put16(b, static_cast<std::uint16_t>(channels * bits / 8));
  Put16(b, static_cast<std::uint16_t>(bits));
  b.insert(b.end(), {'L', 'I', 'S', 'T'});
  // The size says 3 although 4 bytes follow, because RIFF pads chunks to an even length without
  // counting the pad. A reader that skips only 3 bytes misses the data chunk.
  Put32(b, 3);
  b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  // Samples are written as two bytes whatever the bits argument says; that argument changes only
  // the format chunk.
  Put32(b, static_cast<std::uint32_t>(samples.size() * 2));
  for (std::int16_t s : samples) Put16(b, static_cast<std::uint16_t>(s));
  // The RIFF size leaves out its own tag and size field, which are 8 bytes.
  const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
  std::memcpy(b.data() + 4, &riff, 4);
  return b;
}

TEST(AudioClipTest, DecodesStereoWavSamplesAndLength) {
  std::vector<std::int16_t> samples;
  // Left rises while right falls, so swapped or merged channels would show. The 16000 values make
  // 8000 frames, and 8000 / 16000 Hz is 0.5 s.
  for (int i = 0; i < 8000; ++i) {
    samples.push_back(static_cast<std::int16_t>(i));
    samples.push_back(static_cast<std::int16_t>(-i));
  }
  auto clip = AudioClip::Decode("Sounds/Se/Shot", MakeWav(2, 16000, 16, samples));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Sounds/Se/Shot");
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frequency(), 16000);
  EXPECT_EQ(clip->FrameCount(), 8000);
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  EXPECT_EQ(clip->Samples(), samples);
}

TEST(AudioClipTest, DecodesOggVorbis) {
  auto clip = AudioClip::Decode("tone", ::Test::ToneOgg());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->Frequency(), 22050);
  EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
  // A 440 Hz sine at half scale: loud, and crossing zero about 440 times a second.
  int peak = 0;
  int crossings = 0;
  const auto& s = clip->Samples();
  for (size_t i = 1; i < s.size(); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    // Counts sign changes between neighbouring samples. A sine changes sign twice per cycle, so
    // half a second at 440 Hz gives 0.5 * 440 * 2 = 440.
    if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  }
  // Half scale is about 16384; the lower bound leaves room for lossy coding.
  EXPECT_GT(peak, 12000);
  EXPECT_NEAR(crossings, 440, 10);
}

TEST(AudioClipTest, BadDataLogsAnErrorAndYieldsNothing) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  auto wav8 = MakeWav(1, 8000, 8, {1, 2});
  auto truncatedOgg = ::Test::ToneOgg();
  // The start of the file survives, so the data is still recognised as Ogg and fails later, in the
  // Vorbis decoder.
  truncatedOgg.resize(60);
  // Each reason is a fragment expected in the message. The 12 bytes of the header-only case are
  // the RIFF tag, the size and the WAVE tag, enough to be taken for a WAVE file with no chunks.
  const Case cases[] = {
      {"empty", {}, "neither WAV nor Ogg"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "neither WAV nor Ogg"},
      {"8-bit wav", wav8, "16-bit"},
      {"header only", std::vector<std::uint8_t>(wav8.begin(), wav8.begin() + 12), "no format chunk"},
      {"truncated ogg", truncatedOgg, "Ogg Vorbis"},
  };
  for (const Case& c : cases) {
    ::Test::LogCapture log;
    EXPECT_FALSE(AudioClip::Decode("bad", c.bytes)) << c.what;
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1) << c.what;
    EXPECT_TRUE(log.Contains("'bad'")) << c.what;
    EXPECT_TRUE(log.Contains(c.reason)) << c.what << ": " << log.Entries()[0].message;
  }
}

}  // namespace
