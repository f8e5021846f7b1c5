/*
 * Keeps a picture as one flat byte array, four bytes per pixel, with the bottom row first. The
 * factories check sizes before they build a texture, and the PNG loaders go through FromImage,
 * which turns the rows over; ToImage turns them back. Reads and writes of single pixels share the
 * same bounds test and index formula. A render target has a size but an empty array, so the pixel
 * methods test for that before indexing.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Clamps before scaling so that the cast cannot wrap, and rounds to nearest: 0.5 gives 127.5,
// stored as 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

Texture::Texture(int w, int h, const Color& fill) : width(std::max(1, w)), height(std::max(1, h)) {
  // Widened to size_t before multiplying, so large sizes do not overflow int.
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const std::uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], c, 4);
}

// Leaves the pixel array empty on purpose; GetPixel, AlphaAt and ToImage take that as having no
// pixels in memory.
Texture::Texture(int w, int h, RenderTargetTag) : width(std::max(1, w)), height(std::max(1, h)) {}

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, const std::vector<std::uint8_t>& rgba) {
  if (w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
    Log::Error("Texture.FromPixels: " + std::to_string(rgba.size()) + " bytes do not make a " + std::to_string(w) +
               " x " + std::to_string(h) + " RGBA picture");
    return nullptr;
  }
  auto t = std::make_shared<Texture>(w, h);
  t->pixels = rgba;
  return t;
}

std::shared_ptr<Texture> Texture::FromImage(const PixelImage& image) {
  // A negative width is raised to 0 first, since casting it to size_t would give a huge stride.
  const size_t stride = static_cast<size_t>(std::max(0, image.width)) * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != stride * static_cast<size_t>(image.height)) {
    Log::Error("Texture.FromImage: the picture is empty or its size is wrong");
    return nullptr;
  }
  auto t = std::make_shared<Texture>(image.width, image.height);
  // Copies whole rows in reverse order: with height 3, row 0 here comes from picture row 2.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&t->pixels[static_cast<size_t>(y) * stride],
                &image.rgba[static_cast<size_t>(image.height - 1 - y) * stride], stride);
  return t;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  auto image = Png::ReadFile(path);
  if (!image) {
    Log::Error("Texture.LoadPng: " + path + " is missing or not a PNG picture");
    return nullptr;
  }
  auto t = FromImage(*image);
  if (t) t->SetName(path);
  return t;
}

std::shared_ptr<Texture> Texture::DecodePng(const std::vector<std::uint8_t>& bytes, const std::string& nameForLog) {
  auto image = Png::Decode(bytes);
  if (!image) {
    Log::Error("Texture.DecodePng: " + (nameForLog.empty() ? std::string("the data") : nameForLog) +
               " is not a PNG picture");
    return nullptr;
  }
  auto t = FromImage(*image);
  if (t) t->SetName(nameForLog);
  return t;
}

std::shared_ptr<Texture> Texture::White() {
  // Created on the first call and then shared, so a change made through one pointer is seen by
  // every holder.
  static std::shared_ptr<Texture> white = std::make_shared<Texture>(1, 1, Colors::White);
  return white;
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return Colors::Clear;
  // Pixel (1, 2) of a texture 4 wide is number 2 * 4 + 1 = 9, so its bytes start at 36.
  const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return;
  std::uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

bool Texture::SetPixels(const std::vector<std::uint8_t>& rgba) {
  // A render target is refused even when the size fits, because its pixel array has to stay empty.
  if (IsRenderTarget() || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
  pixels = rgba;
  MarkModified();
  return true;
}

std::uint8_t Texture::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return 0;
  return pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
}

PixelImage Texture::ToImage() const {
  PixelImage image;
  image.width = width;
  image.height = height;
  // A render target yields a picture with its width and height but no bytes.
  if (pixels.empty()) return image;
  const size_t stride = static_cast<size_t>(width) * 4;
  image.rgba.resize(pixels.size());
  for (int y = 0; y < height; ++y)
    std::memcpy(&image.rgba[static_cast<size_t>(y) * stride], &pixels[static_cast<size_t>(height - 1 - y) * stride],
                stride);
  return image;
}

std::vector<std::uint8_t> Texture::EncodeToPng() const {
  if (pixels.empty()) return {};
  return Png::Encode(width, height, pixels.data(), true);
}

}  // namespace Engine
