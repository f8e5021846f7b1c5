/*
 * Tests the PNG encoder and decoder on small pictures whose chunks are inserted, cut or given
 * false lengths. Helpers walk and edit the chunk layout directly, so a test can damage one field
 * and leave the rest intact. Refusal gives a reason when the structure is bad, and Decode must
 * return nothing for the same bytes.
 */
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Png.h"

namespace {

using Engine::Png;

// The CRC-32 that PNG puts after each chunk, worked out bit by bit. 0u - (crc & 1u) is all ones
// when the low bit is set and zero otherwise, so the polynomial is applied without a branch.
std::uint32_t Crc(const std::uint8_t* data, size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// `png` with a chunk of `type` and no data inserted before its first chunk of `before`.
std::vector<std::uint8_t> WithEmptyChunk(std::vector<std::uint8_t> png, const char* type, const char* before) {
  // The first chunk follows the 8-byte signature. A chunk is a 4-byte big-endian length, a 4-byte
  // type, the data and a 4-byte checksum, so one with 20 data bytes is 32 long. If no chunk
  // matches, the walk ends at the end of the file and the new chunk is appended.
  size_t at = 8;
  while (at + 8 <= png.size() && std::string(png.begin() + at + 4, png.begin() + at + 8) != before) {
    const std::uint32_t length = (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
                                 (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    at += 12 + length;
  }
  std::vector<std::uint8_t> chunk = {0, 0, 0, 0};
  chunk.insert(chunk.end(), type, type + 4);
  // The checksum covers type and data but not the length, so it starts 4 bytes in.
  const std::uint32_t crc = Crc(chunk.data() + 4, 4);
  for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(crc >> shift));
  png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
  return png;
}

// An image-data chunk may be empty; the picture is the same (and the sanitizer build sees no
// copy to a null buffer).
TEST(PngTest, EmptyImageDataChunksDecodeToTheSamePicture) {
  const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 9, 8, 7, 6};
  const auto png = Png::Encode(2, 2, rgba.data());
  ASSERT_FALSE(png.empty());
  // The first variant has an empty chunk before the real data, the second has one on each side of
  // it.
  for (const auto& bytes :
       {WithEmptyChunk(png, "IDAT", "IDAT"), WithEmptyChunk(WithEmptyChunk(png, "IDAT", "IDAT"), "IDAT", "IEND")}) {
    const auto image = Png::Decode(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba, rgba);
  }
}

// A file that can't be opened gives an empty vector, which callers must check before trusting a
// refusal.
std::vector<std::uint8_t> ReadData(const std::string& name) {
  std::ifstream in(std::string(VELMORANT_TESTS_DIR) + "/engine/render/data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites the big-endian length of the chunk starting at `at`. The checksum doesn't cover this
// field, so it still matches the type and data.
void SetLength(std::vector<std::uint8_t>& png, size_t at, std::uint32_t length) {
  for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
}

// Files that reached the decoder before: a chunk's header without its data or checksum.
TEST(PngTest, ChunksCutShortAreRefusedBeforeDecoding) {
  for (const char* name : {"gigabyte-image-data-cut-short.png", "empty-image-data-cut-short.png"}) {
    const auto bytes = ReadData(name);
    ASSERT_FALSE(bytes.empty()) << name;
    const auto refusal = Png::Refusal(bytes);
    ASSERT_TRUE(refusal.has_value()) << name;
    EXPECT_NE(refusal->find("cut short"), std::string::npos) << name << ": " << *refusal;
    EXPECT_FALSE(Png::Decode(bytes).has_value()) << name;
  }
}

// A good picture cut at any byte, or with any chunk's length made a lie, is refused.
TEST(PngTest, EveryTruncationAndLyingLengthIsRefused) {
  const std::vector<std::uint8_t> rgba(4 * 4, 200);
  const auto png = WithEmptyChunk(Png::Encode(2, 2, rgba.data()), "IDAT", "IDAT");
  ASSERT_FALSE(Png::Refusal(png).has_value());
  ASSERT_TRUE(Png::Decode(png).has_value());
  // Stops one byte short of the full size, since the whole file is valid.
  for (size_t size = 0; size < png.size(); ++size) {
    const std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_TRUE(Png::Refusal(cut).has_value()) << "cut to " << size << " bytes";
    EXPECT_FALSE(Png::Decode(cut).has_value()) << "cut to " << size << " bytes";
  }
  std::vector<size_t> chunkStarts;
  for (size_t at = 8; at + 12 <= png.size();) {
    chunkStarts.push_back(at);
    at += 12 + ((size_t{png[at]} << 24) | (size_t{png[at + 1]} << 16) | (size_t{png[at + 2]} << 8) | png[at + 3]);
  }
  ASSERT_EQ(chunkStarts.size(), 4u);  // header, empty data, data, end
  // Each claims more data than remains. The file's own size is the smallest such lie; with
  // 0xFFFFFFFF, adding the 12 bytes of framing in 32 bits would wrap round to 11 and look short.
  const std::uint32_t lies[] = {static_cast<std::uint32_t>(png.size()), 0x40000000u, 0x7FFFFFFFu, 0xFFFFFFFFu};
  for (size_t at : chunkStarts) {
    for (std::uint32_t lie : lies) {
      auto bad = png;
      SetLength(bad, at, lie);
      EXPECT_TRUE(Png::Refusal(bad).has_value()) << "chunk at " << at << " claims " << lie;
      EXPECT_FALSE(Png::Decode(bad).has_value()) << "chunk at " << at << " claims " << lie;
    }
  }
  // Bytes after the end chunk are never read.
  auto trailing = png;
  trailing.insert(trailing.end(), {1, 2, 3});
  EXPECT_FALSE(Png::Refusal(trailing).has_value());
  EXPECT_TRUE(Png::Decode(trailing).has_value());
}

TEST(PngTest, NonPicturesDecodeToNothing) {
  const std::vector<std::uint8_t> rgba(4 * 4, 200);
  auto png = Png::Encode(2, 2, rgba.data());
  // No bytes, letters without the signature, the signature alone, and a cut at 40: 8 bytes of
  // signature and 25 of header chunk leave 7, too few for the next chunk's length and type.
  const std::vector<std::vector<std::uint8_t>> bad = {{},
                                                      {'P', 'N', 'G'},
                                                      std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
                                                      std::vector<std::uint8_t>(png.begin(), png.begin() + 40)};
  for (const auto& bytes : bad) EXPECT_FALSE(Png::Decode(bytes).has_value()) << bytes.size() << " bytes";
}

}  // namespace
