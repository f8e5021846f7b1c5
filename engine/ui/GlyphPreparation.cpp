/*
 * Turns characters into a list of distinct glyphs and bakes them into the shared atlas in
 * portions. Fallbacks are resolved when characters are added, not when they are baked. Step calls
 * GlyphAtlas::Get only for its caching and ignores the result.
 */
#include "engine/ui/GlyphPreparation.h"

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

void GlyphPreparation::Add(const Text& text, std::string_view moreCharacters) {
  const std::shared_ptr<Font> font = text.GetFont();
  if (!font) return;
  std::string characters = text.GetText();
  characters.append(moreCharacters);
  Add(font, text.PixelSize(), characters);
}

void GlyphPreparation::Add(const std::shared_ptr<Font>& font, int pixelSize, std::string_view characters) {
  if (!font || pixelSize <= 0) return;
  for (const std::uint32_t codepoint : TextLayout::DecodeUtf8(characters)) {
    if (codepoint == '\n') continue;
    const Font::Resolved resolved = font->Resolve(codepoint);
    // Keyed by the font that draws the glyph, so two fonts sharing a fallback queue its glyph
    // once.
    if (!queued.emplace(resolved.font->Id(), resolved.glyph, pixelSize).second) continue;
    queue.push_back({font, resolved.font, resolved.glyph, pixelSize});
  }
}

bool GlyphPreparation::Step(int count) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  for (; count > 0 && next < queue.size(); --count, ++next) {
    Item& item = queue[next];
    atlas.Get(*item.font, item.glyph, item.pixelSize);
    item.owner.reset();
  }
  // Baked items stay in place until the whole queue is done, then both reset together.
  if (next == queue.size()) {
    queue.clear();
    next = 0;
  }
  return Pending() > 0;
}

}  // namespace Engine
