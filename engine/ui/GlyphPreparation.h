#pragma once
// GlyphPreparation: glyphs baked into the shared GlyphAtlas ahead of the texts that will draw
// them, a few at a time (behind a loading screen), so that the first frame that shows a text
// rasterises nothing. Add() queues a text's own characters, and any others it may show later
// (a counter's digits), at the pixel size it is drawn at; Step() bakes some of what is queued.
// Each font, size and glyph is queued once. An outline draws the same bitmaps, so it needs
// nothing of its own. A text whose size changes later (another screen size) bakes its new
// glyphs when it is drawn, as it would without this.
#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

namespace Engine {

class Font;
class Text;

class GlyphPreparation {
 public:
  /// Queues the glyphs of `text`'s characters and of `moreCharacters` (UTF-8) at the size the
  /// text is drawn at now. A text without a font (none loads) queues nothing.
  void Add(const Text& text, std::string_view moreCharacters = {});
  /// Queues the glyphs that draw `characters` (UTF-8) with `font` (or its fallbacks) at
  /// `pixelSize` pixels per em.
  void Add(const std::shared_ptr<Font>& font, int pixelSize, std::string_view characters);
  /// Bakes up to `count` of the queued glyphs; whether any is left.
  bool Step(int count);
  /// Glyphs queued and not baked yet.
  int Pending() const { return static_cast<int>(queue.size() - next); }

 private:
  struct Item {
    std::shared_ptr<Font> owner;  // keeps the font (and its fallbacks) alive until baked
    const Font* font;
    int glyph;
    int pixelSize;
  };
  std::vector<Item> queue;
  size_t next = 0;
  std::set<std::tuple<std::uint64_t, int, int>> queued;
};

}  // namespace Engine
