#pragma once
// PNG encoding and decoding of 8-bit RGBA pictures (stb_image_write / stb_image underneath).
// Rows are top to bottom unless `flipVertically` says the input is bottom-up (as read back
// from OpenGL).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct PixelImage {
  int width = 0;
  int height = 0;
  /// width * height * 4 bytes, rows top to bottom.
  std::vector<std::uint8_t> rgba;
};

class Png {
 public:
  static std::vector<std::uint8_t> Encode(int width, int height, const std::uint8_t* rgba, bool flipVertically = false);
  /// Writes the file; false (and a logged error) when it cannot be written.
  static bool WriteFile(const std::string& path, int width, int height, const std::uint8_t* rgba,
                        bool flipVertically = false);
  /// Any PNG, converted to RGBA; nothing when the bytes are not a picture. What Refusal refuses
  /// never reaches the decoder underneath.
  static std::optional<PixelImage> Decode(const std::vector<std::uint8_t>& bytes);
  /// Why the file's layout is refused before decoding, or nothing when it is sound: a missing
  /// signature, a chunk cut short or claiming more bytes than are left, no end chunk.
  static std::optional<std::string> Refusal(const std::vector<std::uint8_t>& bytes);
  static std::optional<PixelImage> ReadFile(const std::string& path);
};

}  // namespace Engine
