#include "engine/render/Png.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
// The game's pictures are small: a larger size is refused before anything is allocated for it.
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace Engine {

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The bytes without their empty image-data chunks, or nothing when there are none. The decoder
// copies each image-data chunk into a buffer that it makes at the first non-empty one: an empty
// chunk before it is a copy of nothing to a null pointer, which is undefined behaviour. Such a
// chunk adds nothing to the picture, so leaving it out changes nothing else.
std::optional<std::vector<std::uint8_t>> WithoutEmptyImageData(const std::vector<std::uint8_t>& bytes) {
  static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0) return std::nullopt;
  auto isEmptyImageData = [&](size_t at) {
    return BigEndian32(bytes.data() + at) == 0 && std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0;
  };
  bool found = false;
  for (size_t at = 8; at + 12 <= bytes.size(); at += 12 + BigEndian32(bytes.data() + at)) {
    if (isEmptyImageData(at)) {
      found = true;
      break;
    }
    if (BigEndian32(bytes.data() + at) > bytes.size()) break;  // a length past the end: let the decoder refuse
  }
  if (!found) return std::nullopt;
  std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + 8);
  size_t at = 8;
  while (at + 12 <= bytes.size()) {
    const std::uint32_t length = BigEndian32(bytes.data() + at);
    if (length > bytes.size() - at - 12) break;
    if (!isEmptyImageData(at)) out.insert(out.end(), bytes.begin() + at, bytes.begin() + at + 12 + length);
    at += 12 + length;
  }
  out.insert(out.end(), bytes.begin() + at, bytes.end());
  return out;
}

// True when a chunk says it is longer than what is left of the file. The decoder would first
// grow its buffer to the length a chunk claims (up to gigabytes for a few bytes of input), so
// such a file is refused before it sees it.
bool HasChunkPastTheEnd(const std::vector<std::uint8_t>& bytes) {
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = BigEndian32(bytes.data() + at);
    if (length > bytes.size() - at - 12) return true;
    at += 12 + length;
  }
  return false;
}

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> Png::Encode(int width, int height, const std::uint8_t* rgba, bool flipVertically) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0 || !rgba) return out;
  const std::uint8_t* rows = rgba;
  std::vector<std::uint8_t> flipped;
  if (flipVertically) {
    const size_t stride = static_cast<size_t>(width) * 4;
    flipped.resize(stride * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
      std::memcpy(&flipped[static_cast<size_t>(y) * stride], rgba + static_cast<size_t>(height - 1 - y) * stride,
                  stride);
    rows = flipped.data();
  }
  stbi_write_png_to_func(Append, &out, width, height, 4, rows, width * 4);
  return out;
}

bool Png::WriteFile(const std::string& path, int width, int height, const std::uint8_t* rgba, bool flipVertically) {
  const auto bytes = Encode(width, height, rgba, flipVertically);
  if (bytes.empty()) {
    Log::Error("Png.WriteFile: nothing to encode for " + path);
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    Log::Error("Png.WriteFile: cannot write " + path);
    return false;
  }
  return true;
}

std::optional<PixelImage> Png::Decode(const std::vector<std::uint8_t>& original) {
  if (original.empty()) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> cleaned = WithoutEmptyImageData(original);
  const std::vector<std::uint8_t>& bytes = cleaned ? *cleaned : original;
  if (HasChunkPastTheEnd(bytes)) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) return std::nullopt;
  PixelImage image;
  image.width = w;
  image.height = h;
  image.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return image;
}

std::optional<PixelImage> Png::ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return Decode(bytes);
}

}  // namespace Engine
