#pragma once
// Texture: an 8-bit RGBA picture kept in memory and mirrored on the GPU by the back end.
// Pixel (0, 0) is the bottom-left corner and rows go upwards (texture coordinate (0, 0) is
// the bottom-left too); PixelImage and PNG files run top to bottom and are flipped on the way
// in and out. Change pixels with SetPixel/SetPixels, then Apply() to have them uploaded on the
// next draw. Share textures through std::shared_ptr; the GPU copy goes with the last owner.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Png.h"
#include "engine/render/RenderResource.h"

namespace Engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture : public RenderResource {
 public:
  /// A `width` x `height` texture filled with `fill` (sizes below 1 become 1).
  Texture(int width, int height, const Color& fill = Colors::Clear);

  /// From 8-bit RGBA bytes, rows bottom to top (width * height * 4 bytes); a wrong size gives
  /// nullptr and a logged error.
  static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp);
  /// From a decoded picture (rows top to bottom, as PixelImage holds them).
  static std::shared_ptr<Texture> FromImage(const PixelImage& image);
  /// A PNG file or PNG bytes; nullptr and a logged error when it is not a picture.
  static std::shared_ptr<Texture> LoadPng(const std::string& path);
  static std::shared_ptr<Texture> DecodePng(const std::vector<std::uint8_t>& bytes, const std::string& nameForLog = "");
  /// A shared 1 x 1 white texture.
  static std::shared_ptr<Texture> White();

  int Width() const { return width; }
  int Height() const { return height; }
  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  FilterMode Filter() const { return filter; }
  void SetFilter(FilterMode value) {
    filter = value;
    MarkModified();
  }
  WrapMode Wrap() const { return wrap; }
  void SetWrap(WrapMode value) {
    wrap = value;
    MarkModified();
  }

  /// True for a RenderTexture (no pixels in memory; drawn into by cameras).
  virtual bool IsRenderTarget() const { return false; }

  /// RGBA bytes, rows bottom to top.
  const std::vector<std::uint8_t>& Pixels() const { return pixels; }
  /// 0..1 channels; outside the picture gives clear.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  /// Replaces every pixel (rows bottom to top, width * height * 4 bytes); false on a wrong size.
  bool SetPixels(const std::vector<std::uint8_t>& rgbaBottomUp);
  /// Alpha of pixel (x, y), 0..255 (0 outside).
  std::uint8_t AlphaAt(int x, int y) const;
  /// Marks the pixels changed: the back end uploads them before the next draw.
  void Apply() { MarkModified(); }

  /// Rows top to bottom, ready for Png::Encode.
  PixelImage ToImage() const;
  std::vector<std::uint8_t> EncodeToPng() const;

 protected:
  struct RenderTargetTag {};
  Texture(int width, int height, RenderTargetTag);

 private:
  int width;
  int height;
  std::string name;
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;
  std::vector<std::uint8_t> pixels;
};

}  // namespace Engine
