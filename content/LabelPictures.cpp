/*
 * Turns a short text into a sprite and keeps it for later calls. Get looks in the shared map and
 * calls Draw only on a miss. Draw places the glyphs along a pen line, merges their bitmaps into
 * one coverage map, grows that map into an outline, colours both into RGBA pixels and finally sets
 * the pivot from the part that was drawn.
 */
#include "content/LabelPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/WorldSprite.h"
#include "engine/ui/Font.h"

namespace Content {

namespace {

// Outline radius in pixels. It is also the margin on each side of the picture, plus one spare
// pixel, which leaves room for the grown edge.
constexpr int OUTLINE = 5;

std::shared_ptr<Engine::WorldSprite> Draw(const std::string& text) {
  std::shared_ptr<Engine::Font> font = Engine::Font::Default();
  if (!font) return nullptr;
  const float scale = font->ScaleFor(LabelPictures::PIXEL_SIZE);
  const int ascent = static_cast<int>(std::lround(font->Ascent(LabelPictures::PIXEL_SIZE)));
  // The font gives the descent as a negative number below the baseline; the sign is turned so that
  // it adds to the height.
  const int descent = static_cast<int>(std::lround(-font->Descent(LabelPictures::PIXEL_SIZE)));
  // Pen positions of the glyphs (ASCII labels only).
  struct Placed {
    int glyph;
    float pen;
  };
  std::vector<Placed> placed;
  float pen = 0;
  // -1 means no glyph yet, so the first one gets no kerning.
  int previous = -1;
  for (const char c : text) {
    const int glyph = font->GlyphIndex(static_cast<unsigned char>(c));
    if (previous >= 0) pen += font->Kerning(previous, glyph, LabelPictures::PIXEL_SIZE);
    placed.push_back({glyph, pen});
    pen += font->Advance(glyph, LabelPictures::PIXEL_SIZE);
    previous = glyph;
  }
  // A pen end of 100.4 gives 100 + 10 + 2 = 112 pixels.
  const int width = static_cast<int>(std::lround(pen)) + 2 * OUTLINE + 2;
  const int height = ascent + descent + 2 * OUTLINE + 2;
  std::vector<std::uint8_t> coverage(static_cast<size_t>(width * height), 0);  // rows top down
  for (const Placed& p : placed) {
    const Engine::Font::Box box = font->GlyphBox(p.glyph, scale);
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    // A space has no box to draw, but its advance is already in the pen positions.
    if (w <= 0 || h <= 0) continue;
    std::vector<std::uint8_t> bitmap(static_cast<size_t>(w * h), 0);
    font->Rasterize(p.glyph, scale, bitmap.data(), w, h, w);
    // Box offsets count from the pen and, downwards, from the baseline, which lies at row OUTLINE
    // + 1 + ascent. The pen's fraction is dropped: pen 53.7 with x0 = 2 starts at column 61.
    const int ox = OUTLINE + 1 + static_cast<int>(p.pen) + box.x0, oy = OUTLINE + 1 + ascent + box.y0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int tx = ox + x, ty = oy + y;
        if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
        auto& cell = coverage[static_cast<size_t>(ty * width + tx)];
        // The maximum is kept because neighbouring boxes can overlap, and a plain write would let
        // the empty corner of one glyph erase part of another.
        cell = std::max(cell, bitmap[static_cast<size_t>(y * w + x)]);
      }
  }
  // Outline: the coverage grown by OUTLINE pixels (a round brush).
  std::vector<std::uint8_t> outline(coverage.size(), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t best = 0;
      for (int dy = -OUTLINE; dy <= OUTLINE && best < 255; ++dy)
        for (int dx = -OUTLINE; dx <= OUTLINE; ++dx) {
          // Keeps the brush round: offset (3, 4) gives 25 and counts, (4, 4) gives 32 and does
          // not.
          if (dx * dx + dy * dy > OUTLINE * OUTLINE) continue;
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
          best = std::max(best, coverage[static_cast<size_t>(sy * width + sx)]);
        }
      outline[static_cast<size_t>(y * width + x)] = best;
    }
  std::vector<std::uint8_t> rgba(static_cast<size_t>(width * height * 4), 0);  // rows bottom up
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float fill = coverage[static_cast<size_t>(y * width + x)] / 255.0f;
      const float edge = outline[static_cast<size_t>(y * width + x)] / 255.0f;
      const float shade = 0.16f + 0.84f * fill;  // dark outline, white glyph
      // Turns the picture over: coverage row 0, the top, goes to the last row of the texture.
      std::uint8_t* out = &rgba[static_cast<size_t>(((height - 1 - y) * width + x) * 4)];
      // Uncovered pixels get grey 41, full ones 255 and half-covered ones about 148, so the
      // glyph's edge blends into the outline.
      out[0] = out[1] = out[2] = static_cast<std::uint8_t>(std::lround(shade * 255));
      out[3] = static_cast<std::uint8_t>(std::lround(std::max(fill, edge) * 255));
    }
  auto texture = Engine::Texture::FromPixels(width, height, rgba);
  if (!texture) return nullptr;
  texture->SetName("Label " + text);
  // Pivot at the centre of the drawn part, so that a label sits where it is put.
  auto whole = Engine::WorldSprite::Create(texture, {0.5f, 0.5f}, LabelPictures::PIXELS_PER_UNIT);
  // The first sprite serves to measure the drawn part; with nothing drawn it is returned as it is.
  const Engine::FloatRect drawn = whole->TextureRect();
  if (drawn.width <= 0 || drawn.height <= 0) return whole;
  // The pivot is a fraction of the whole texture: a part 60 wide starting at 20 in a width of 112
  // gives 50 / 112, about 0.45.
  const Engine::Vector2 pivot((drawn.x + drawn.width / 2) / static_cast<float>(width),
                              (drawn.y + drawn.height / 2) / static_cast<float>(height));
  return Engine::WorldSprite::Create(texture, pivot, LabelPictures::PIXELS_PER_UNIT);
}

}  // namespace

std::map<std::string, std::shared_ptr<Engine::WorldSprite>>& LabelPictures::Made() {
  static std::map<std::string, std::shared_ptr<Engine::WorldSprite>> made;
  return made;
}

bool LabelPictures::Has(const std::string& text) {
  // Uses find and not the index operator, so that asking does not add an empty entry.
  auto it = Made().find(text);
  return it != Made().end() && it->second;
}

std::shared_ptr<Engine::WorldSprite> LabelPictures::Get(const std::string& text) {
  auto& made = Made();
  auto it = made.find(text);
  if (it != made.end() && it->second) return it->second;
  auto sprite = Draw(text);
  // A failed drawing is not stored, so the next call for the same text tries again.
  if (sprite) made[text] = sprite;
  return sprite;
}

}  // namespace Content
