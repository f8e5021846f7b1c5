#pragma once
// GlyphAtlas: one picture in memory holding every glyph bitmap the interface has drawn (white,
// coverage in alpha), shared by all texts so that a caption mixing Latin and Japanese is one
// batch. Glyphs are made on first use at a whole pixel size and packed in shelves; the
// picture starts at 1024 x 1024, doubles up to 4096 x 4096 when full, and is then cleared
// (Generation() changes, and texts lay themselves out again).
#include <cstdint>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Png.h"
#include "engine/ui/Font.h"

namespace Engine {

class GlyphAtlas {
 public:
  static GlyphAtlas& Shared();

  struct Glyph {
    /// Pixel rectangle in the atlas, rows from the top.
    int x = 0, y = 0, width = 0, height = 0;
    /// Bitmap's offset from the pen on the baseline at the baked size: left, and top (y up).
    int left = 0, top = 0;
    /// Pixel size it was baked at.
    int pixelSize = 0;
  };
  /// The glyph of `font` at `pixelSize` pixels per em, made now when new. An empty glyph
  /// (width 0) for spaces and the like.
  const Glyph& Get(const Font& font, int glyph, int pixelSize);

  /// Texture coordinates (origin bottom left) of a glyph's rectangle.
  void Uv(const Glyph& g, Vector2& uvMin, Vector2& uvMax) const;

  const PixelImage& Image() const { return image; }
  /// Changes whenever pixels are added.
  std::uint64_t Version() const { return version; }
  /// Changes when the atlas is cleared or grows (cached glyph rectangles become invalid).
  std::uint64_t Generation() const { return generation; }
  int GlyphCount() const { return static_cast<int>(glyphs.size()); }
  void Clear();

 private:
  GlyphAtlas();
  bool Place(int w, int h, int& x, int& y);
  void Grow();

  PixelImage image;
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  std::uint64_t version = 1;
  std::uint64_t generation = 1;
};

}  // namespace Engine
