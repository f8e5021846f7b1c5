/*
 * Tests PNG decoding with unusual and broken input. Valid files come from Png::Encode;
 * WithEmptyChunk then splices in an extra chunk, using Crc to give it a correct checksum, and the
 * decoded pixels must equal the originals. Cut-off or foreign data must decode to no value.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Png.h"

namespace {

using Engine::Png;

std::uint32_t Crc(const std::uint8_t* data, size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is applied only when a 1 is shifted out.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// `png` with a chunk of `type` and no data inserted before its first chunk of `before`.
std::vector<std::uint8_t> WithEmptyChunk(std::vector<std::uint8_t> png, const char* type, const char* before) {
  // Chunks start after the 8-byte signature. Each has 4 bytes of length, 4 of type, the data and 4
  // of checksum, hence the stride of 12 + length.
  size_t at = 8;
  while (at + 8 <= png.size() && std::string(png.begin() + at + 4, png.begin() + at + 8) != before) {
    const std::uint32_t length = (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
                                 (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    at += 12 + length;
  }
  std::vector<std::uint8_t> chunk = {0, 0, 0, 0};
  chunk.insert(chunk.end(), type, type + 4);
  // The checksum covers the type and data but not the length, so the first four bytes are skipped.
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
  // First an empty chunk ahead of the image data, then one on each side of it.
  for (const auto& bytes :
       {WithEmptyChunk(png, "IDAT", "IDAT"), WithEmptyChunk(WithEmptyChunk(png, "IDAT", "IDAT"), "IDAT", "IEND")}) {
    const auto image = Png::Decode(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba, rgba);
  }
}

TEST(PngTest, NonPicturesDecodeToNothing) {
  const std::vector<std::uint8_t> rgba(4 * 4, 200);
  auto png = Png::Encode(2, 2, rgba.data());
  // The 40-byte piece holds the signature and the header chunk, which end at byte 33, and breaks
  // off 7 bytes into the next chunk.
  const std::vector<std::vector<std::uint8_t>> bad = {{},
                                                      {'P', 'N', 'G'},
                                                      std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
                                                      std::vector<std::uint8_t>(png.begin(), png.begin() + 40)};
  for (const auto& bytes : bad) EXPECT_FALSE(Png::Decode(bytes).has_value()) << bytes.size() << " bytes";
}

}  // namespace
