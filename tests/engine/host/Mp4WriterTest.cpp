// The MP4 writer of the desktop build (the web and release builds write no videos).
#include "engine/host/Mp4Writer.h"

#if VELMORANT_VIDEO

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

using Engine::Mp4Writer;
using Engine::VideoSettings;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

VideoSettings Small(const std::string& path) {
  VideoSettings settings;
  settings.path = path;
  settings.width = 64;
  settings.height = 48;
  return settings;
}

// A second of pictures and sound, written under the temporary name and moved over the older
// file only by Finish; a writer that goes before it leaves the older file and no temporary one.
TEST(Mp4Writer, MovesAWholeFileToItsNameAndLeavesNothingOtherwise) {
  ::Test::TempFolder folder;
  const std::string path = folder.Write("clip.mp4", "an older video");
  std::vector<std::uint8_t> picture(64 * 48 * 4, 200);
  std::vector<std::int16_t> sound(1600 * 2, 3000);
  {
    std::string error;
    auto cut = Mp4Writer::Open(Small(path), error);
    ASSERT_TRUE(cut) << error;
    EXPECT_TRUE(std::filesystem::exists(path + ".part"));
    EXPECT_TRUE(cut->AddPicture(picture.data(), 3));
    EXPECT_TRUE(cut->AddSound(sound.data(), 1600));
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  EXPECT_EQ(Read(path), "an older video");

  std::string error;
  auto writer = Mp4Writer::Open(Small(path), error);
  ASSERT_TRUE(writer) << error;
  for (int i = 0; i < 15; ++i) {
    for (std::size_t p = 0; p < picture.size(); ++p) picture[p] = static_cast<std::uint8_t>(p + 17 * i);
    ASSERT_TRUE(writer->AddPicture(picture.data(), 2)) << writer->Error();
    // Pieces of sound of any length, as frames of any step give them.
    ASSERT_TRUE(writer->AddSound(sound.data(), 1600 + (i % 2 ? 37 : -37))) << writer->Error();
  }
  EXPECT_EQ(writer->PicturesWritten(), 30);
  EXPECT_EQ(Read(path), "an older video") << "not before it is whole";
  ASSERT_TRUE(writer->Finish()) << writer->Error();
  EXPECT_FALSE(writer->AddPicture(picture.data(), 1)) << "nothing after the end";
  writer.reset();
  const std::string file = Read(path);
  ASSERT_GT(file.size(), 1000u);
  EXPECT_EQ(file.substr(4, 4), "ftyp") << "an MP4 file";
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

// Pictures of noise, far over the bit rate's cap, so that the cap holds the encoder back in
// every frame: two writers given the same pictures and sound write the same bytes.
TEST(Mp4Writer, TheSamePicturesMakeTheSameFile) {
  ::Test::TempFolder folder;
  auto write = [&](const std::string& name) {
    VideoSettings settings = Small(folder.File(name));
    settings.width = 180;
    settings.height = 320;
    std::string error;
    auto writer = Mp4Writer::Open(settings, error);
    EXPECT_TRUE(writer) << error;
    if (!writer) return std::string();
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(settings.width) * settings.height * 4);
    std::vector<std::int16_t> sound(1600 * 2, 3000);
    std::uint32_t noise = 12345;
    for (int i = 0; i < 90; ++i) {
      for (std::uint8_t& byte : picture) {
        noise = noise * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(noise >> 24u);
      }
      EXPECT_TRUE(writer->AddPicture(picture.data(), 1)) << writer->Error();
      EXPECT_TRUE(writer->AddSound(sound.data(), 1600)) << writer->Error();
    }
    EXPECT_TRUE(writer->Finish()) << writer->Error();
    return Read(settings.path);
  };
  const std::string first = write("first.mp4");
  ASSERT_GT(first.size(), 100000u) << "the pictures are noise: far over the cap of a small video";
  EXPECT_TRUE(first == write("second.mp4")) << "two renders of the same pictures differ";
}

struct BadSettings {
  const char* name;
  int width;
  int height;
  int fps;
  const char* errorMentions;
};

const BadSettings BAD[] = {
    {"odd width", 63, 48, 30, "even"}, {"odd height", 64, 47, 30, "even"}, {"over 4096", 4098, 48, 30, "4096"},
    {"nothing", 0, 0, 30, "even"},     {"24 fps", 64, 48, 24, "30 or 60"},
};

class Mp4WriterBad : public ::testing::TestWithParam<BadSettings> {};

TEST_P(Mp4WriterBad, OpensNothing) {
  ::Test::TempFolder folder;
  VideoSettings settings = Small(folder.File("clip.mp4"));
  settings.width = GetParam().width;
  settings.height = GetParam().height;
  settings.fps = GetParam().fps;
  std::string error;
  EXPECT_FALSE(Mp4Writer::Open(settings, error));
  EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

INSTANTIATE_TEST_SUITE_P(Table, Mp4WriterBad, ::testing::ValuesIn(BAD),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace

#endif
