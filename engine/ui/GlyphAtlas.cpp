/*
 * Packs glyph bitmaps into one square RGBA picture and remembers where each one went. On a miss,
 * Get measures the glyph, has Place find room, rasterises it and writes the coverage into alpha.
 * Place fills horizontal shelves from the top and calls Grow when the picture is full; once growth
 * is exhausted, Get empties everything and starts over. Growing and clearing both invalidate
 * texture coordinates, so cached ones hold only while Generation stays the same.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Engine {

namespace {
constexpr int START_SIZE = 1024;
constexpr int MAX_SIZE = 4096;
constexpr int PADDING = 1;

// `pixels` pixels of clear white (alpha 0, so that filtering at a glyph's edge blends toward
// its own colour): one pixel written, then the filled part copied onto the rest, doubling. A
// loop over the bytes took some 8 ms for the 1024 x 1024 atlas in a browser, in the first
// frame that shows a text.
std::vector<std::uint8_t> ClearWhite(size_t pixels) {
  std::vector<std::uint8_t> out(pixels * 4);
  if (out.empty()) return out;
  out[0] = out[1] = out[2] = 255;
  // For 3 pixels (12 bytes) filled goes 4, 8, 12; the min cuts the last copy to the 4 bytes left.
  for (size_t filled = 4; filled < out.size();) {
    const size_t n = std::min(filled, out.size() - filled);
    std::memcpy(out.data() + filled, out.data(), n);
    filled += n;
  }
  return out;
}

std::uint64_t Key(const Font& font, int glyph, int pixelSize) {
  // The parts stay apart while the glyph index is below 2^24 and the pixel size below 2^16.
  return (font.Id() << 40) ^ (static_cast<std::uint64_t>(pixelSize) << 24) ^ static_cast<std::uint64_t>(glyph);
}
}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() { Clear(); }

void GlyphAtlas::Clear() {
  image.width = image.height = START_SIZE;
  image.rgba = ClearWhite(static_cast<size_t>(START_SIZE) * START_SIZE);
  glyphs.clear();
  shelfX = shelfY = shelfHeight = 0;
  ++version;
  ++generation;
}

void GlyphAtlas::Grow() {
  const int size = image.width * 2;
  PixelImage bigger;
  bigger.width = bigger.height = size;
  bigger.rgba = ClearWhite(static_cast<size_t>(size) * size);
  // Copied row by row because the row length changes; glyphs keep their pixel positions, so the
  // map needs no update.
  for (int row = 0; row < image.height; ++row)
    std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(row) * image.width * 4, image.width * 4,
                bigger.rgba.begin() + static_cast<std::ptrdiff_t>(row) * size * 4);
  image = std::move(bigger);
  ++generation;  // texture coordinates of every glyph changed
  ++version;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  for (;;) {
    // With width 1024, shelfX 1000 and w 30, 1031 exceeds the row, so a new shelf starts below the
    // tallest glyph of this one.
    if (shelfX + w + PADDING > image.width) {
      shelfY += shelfHeight + PADDING;
      shelfX = 0;
      shelfHeight = 0;
    }
    if (shelfY + h + PADDING <= image.height && w + PADDING <= image.width) break;
    if (image.width >= MAX_SIZE) return false;
    Grow();
  }
  x = shelfX;
  y = shelfY;
  shelfX += w + PADDING;
  shelfHeight = std::max(shelfHeight, h);
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const Font& font, int glyph, int pixelSize) {
  const std::uint64_t key = Key(font, glyph, pixelSize);
  if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
  const float scale = font.ScaleFor(static_cast<float>(pixelSize));
  const Font::Box box = font.GlyphBox(glyph, scale);
  Glyph g;
  g.pixelSize = pixelSize;
  g.width = std::max(0, box.x1 - box.x0);
  g.height = std::max(0, box.y1 - box.y0);
  g.left = box.x0;
  g.top = -box.y0;
  if (g.width > 0 && g.height > 0) {
    int x = 0, y = 0;
    // A second failure, on an emptied atlas, is stored as an empty glyph, so it is not attempted
    // again until the next Clear.
    if (!Place(g.width, g.height, x, y)) {
      Clear();
      if (!Place(g.width, g.height, x, y)) return glyphs[key] = Glyph{};
    }
    g.x = x;
    g.y = y;
    std::vector<std::uint8_t> coverage(static_cast<size_t>(g.width) * g.height);
    font.Rasterize(glyph, scale, coverage.data(), g.width, g.height, g.width);
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col)
        image.rgba[(static_cast<size_t>(y + row) * image.width + x + col) * 4 + 3] =
            coverage[static_cast<size_t>(row) * g.width + col];
    ++version;
  }
  // The reference survives later insertions but not a Clear, which a later Get may trigger.
  return glyphs[key] = g;
}

void GlyphAtlas::Uv(const Glyph& g, Vector2& uvMin, Vector2& uvMax) const {
  const float w = static_cast<float>(image.width);
  const float h = static_cast<float>(image.height);
  // Rows count from the top but v from the bottom: y 0 and height 32 in a 1024 atlas give v from
  // 0.96875 to 1.
  uvMin = Vector2(static_cast<float>(g.x) / w, 1.0f - static_cast<float>(g.y + g.height) / h);
  uvMax = Vector2(static_cast<float>(g.x + g.width) / w, 1.0f - static_cast<float>(g.y) / h);
}

}  // namespace Engine
