/*
 * Turns UTF-8 text into glyphs with pen positions inside a rectangle. Build first resolves each
 * character to an item with its advance and kerning, then splits the items into lines, and only
 * then places glyphs, because alignment needs each line's width and the total height. Lines are
 * index ranges into the one list of items. MeasureWidth runs the same Build without wrapping, so
 * measured and drawn widths follow the same rules.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace Engine {

namespace {

bool IsSpace(std::uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Scripts written without spaces: a line may break before or after any of these characters.
bool BreaksFreely(std::uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

struct Item {
  std::uint32_t codepoint;
  Font::Resolved glyph;
  float advance;
  float kern;  // before this item, after the previous one of the same font
};

}  // namespace

// A bad lead byte, or a sequence cut short or broken, gives U+FFFD and moves on by one byte, so
// the bytes after it are still decoded. For E3 81 82, c goes from 0x3 to 0xC1 to 0x3042.
std::vector<std::uint32_t> TextLayout::DecodeUtf8(std::string_view s) {
  std::vector<std::uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    std::uint32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + static_cast<size_t>(k) >= s.size()) {
        ok = false;
        break;
      }
      const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cb & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

float TextLayout::MeasureWidth(const Font& font, std::string_view text, float size) {
  TextLayout layout;
  TextSettings settings;
  settings.size = size;
  settings.wrap = false;
  layout.Build(font, text, settings, Rect{0, 0, 0, 0});
  return layout.PreferredSize().x;
}

void TextLayout::Build(const Font& font, std::string_view text, const TextSettings& settings, const Rect& rect) {
  glyphs.clear();
  lineCount = 0;
  preferred = Vector2(0, 0);
  const float size = settings.size;
  const float lineHeight = font.LineHeight(size) * settings.lineSpacing;
  const float ascent = font.Ascent(size);
  // A negative width means no wrapping, which also applies to a rectangle without width.
  const float maxWidth = settings.wrap && rect.width > 0 ? rect.width : -1.0f;

  std::vector<Item> items;
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines;

  // Pen movement of item i when it follows item i - 1 on the same line.
  auto step = [&](size_t i, size_t lineStart) { return items[i].advance + (i > lineStart ? items[i].kern : 0.0f); };
  // Spaces at the end stay in the line's range but not in its width, so they do not push centred
  // or right-aligned text to the left.
  auto emit = [&](size_t begin, size_t end) {
    size_t last = end;
    while (last > begin && IsSpace(items[last - 1].codepoint)) --last;
    float width = 0;
    for (size_t k = begin; k < last; ++k) width += step(k, begin);
    lines.push_back({begin, end, width});
  };
  // Fills lines greedily; breakAt is the latest item that could start a new line. For "AB CD" with
  // advances of 10 and a limit of 35, C would reach 40, so the line ends before C with a width of
  // 20.
  auto paragraph = [&](size_t begin, size_t end) {
    size_t lineStart = begin;
    float width = 0;
    size_t breakAt = SIZE_MAX;
    size_t i = begin;
    while (i < end) {
      const bool space = IsSpace(items[i].codepoint);
      if (i > lineStart && !space &&
          (IsSpace(items[i - 1].codepoint) || BreaksFreely(items[i].codepoint) || BreaksFreely(items[i - 1].codepoint)))
        breakAt = i;
      const float advance = step(i, lineStart);
      // Spaces may overhang the edge. The test i > lineStart leaves at least one item on each
      // line, so a glyph wider than the rectangle cannot loop forever.
      if (maxWidth > 0 && !space && i > lineStart && width + advance > maxWidth) {
        // A word with no break in it is cut right before the item that does not fit.
        const size_t cut = breakAt != SIZE_MAX ? breakAt : i;
        emit(lineStart, cut);
        lineStart = cut;
        breakAt = SIZE_MAX;
        width = 0;
        // Items between the cut and i move to the new line and are measured again, since the first
        // of them loses its kerning.
        for (size_t k = lineStart; k < i; ++k) width += step(k, lineStart);
        continue;  // item i again, on the new line
      }
      width += advance;
      ++i;
    }
    emit(lineStart, end);
  };

  const Font* previousFont = nullptr;
  int previousGlyph = 0;
  size_t paragraphStart = 0;
  for (std::uint32_t c : DecodeUtf8(text)) {
    if (c == '\r') continue;
    if (c == '\n') {
      paragraph(paragraphStart, items.size());
      paragraphStart = items.size();
      // Kerning does not reach across a line break.
      previousFont = nullptr;
      continue;
    }
    const Font::Resolved r = font.Resolve(c);
    Item item{c, r, r.font->Advance(r.glyph, size), 0.0f};
    if (previousFont == r.font) item.kern = r.font->Kerning(previousGlyph, r.glyph, size);
    items.push_back(item);
    previousFont = r.font;
    previousGlyph = r.glyph;
  }
  // The last paragraph has no newline to end it; even an empty text gives one line here, so its
  // height is one line.
  paragraph(paragraphStart, items.size());

  lineCount = static_cast<int>(lines.size());
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  preferred = Vector2(widest, lineHeight * static_cast<float>(lineCount));

  const int h = static_cast<int>(settings.alignment) % 3;  // 0 left, 1 centre, 2 right
  const int v = static_cast<int>(settings.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  float top = rect.y + rect.height;
  // Text 40 high in a rectangle from 0 to 100 gets top = 70 and fills 70 down to 30.
  if (v == 1) top = rect.y + (rect.height + preferred.y) * 0.5f;
  if (v == 2) top = rect.y + preferred.y;

  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = rect.x;
    if (h == 1) x = rect.x + (rect.width - l.width) * 0.5f;
    if (h == 2) x = rect.x + rect.width - l.width;
    const float baseline = top - ascent - lineHeight * static_cast<float>(li);
    for (size_t i = l.begin; i < l.end; ++i) {
      // Follows the same rule as step, so the pen advances by the widths used for alignment.
      if (i > l.begin) x += items[i].kern;
      if (!IsSpace(items[i].codepoint))
        glyphs.push_back({Vector2(x, baseline), items[i].glyph.font, items[i].glyph.glyph});
      x += items[i].advance;
    }
  }
}

}  // namespace Engine
