#include "engine/render/Png.h"

#include <algorithm>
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

const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The largest chunk length a PNG file may give (2^31 - 1).
constexpr std::uint32_t MAX_CHUNK_LENGTH = 0x7FFFFFFFu;

struct Chunk {
  size_t at;  // offset of its length field
  std::uint32_t length;
  bool emptyImageData;
};

// The chunks of the file, or why it is refused. Every chunk must be whole inside the file: its
// length, type, `length` bytes of data and checksum, the length no more than the format allows
// and no more than what is left. The file ends with its end chunk (bytes after it are never
// read). The decoder trusts the lengths: it grows a buffer to a claimed length before reading
// (two gigabytes for the header of one chunk, without its data), and it reads a chunk header
// cut short past the end of the file as zeros.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& bytes, std::string& refusal) {
  std::vector<Chunk> chunks;
  if (bytes.size() < 8 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0) {
    refusal = "no PNG signature";
    return {};
  }
  if (bytes.size() > MAX_CHUNK_LENGTH) {
    refusal = "larger than the decoder reads";
    return {};
  }
  size_t at = 8;
  while (true) {
    const size_t left = bytes.size() - at;
    if (left == 0) {
      refusal = "no end chunk";
      return {};
    }
    if (left < 12) {
      refusal = "a chunk at byte " + std::to_string(at) + " is cut short: " + std::to_string(left) + " bytes left";
      return {};
    }
    const std::uint32_t length = BigEndian32(bytes.data() + at);
    if (length > MAX_CHUNK_LENGTH || length > left - 12) {
      refusal = "the chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) + " bytes, " +
                std::to_string(left - 12) + " are left";
      return {};
    }
    const std::uint8_t* type = bytes.data() + at + 4;
    chunks.push_back({at, length, length == 0 && std::memcmp(type, "IDAT", 4) == 0});
    at += 12 + size_t{length};
    if (std::memcmp(type, "IEND", 4) == 0) return chunks;
  }
}

// The bytes without their empty image-data chunks. The decoder copies each image-data chunk
// into a buffer that it makes at the first non-empty one: an empty chunk before it is a copy of
// nothing to a null pointer, which is undefined behaviour. Such a chunk adds nothing to the
// picture, so leaving it out changes nothing else.
std::vector<std::uint8_t> WithoutEmptyImageData(const std::vector<std::uint8_t>& bytes,
                                                const std::vector<Chunk>& chunks) {
  std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + 8);
  for (const Chunk& chunk : chunks)
    if (!chunk.emptyImageData)
      out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(chunk.at),
                 bytes.begin() + static_cast<std::ptrdiff_t>(chunk.at + 12 + chunk.length));
  return out;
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

std::optional<std::string> Png::Refusal(const std::vector<std::uint8_t>& bytes) {
  std::string refusal;
  if (Chunks(bytes, refusal).empty()) return refusal;
  return std::nullopt;
}

std::optional<PixelImage> Png::Decode(const std::vector<std::uint8_t>& original) {
  std::string refusal;
  const std::vector<Chunk> chunks = Chunks(original, refusal);
  if (chunks.empty()) return std::nullopt;
  const bool anyEmpty = std::any_of(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.emptyImageData; });
  const std::vector<std::uint8_t> cleaned =
      anyEmpty ? WithoutEmptyImageData(original, chunks) : std::vector<std::uint8_t>();
  const std::vector<std::uint8_t>& bytes = anyEmpty ? cleaned : original;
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
