#pragma once
// TextLayout: UTF-8 text set in a rectangle: line breaks at '\n', wrapping at spaces (and
// between Japanese and Chinese characters, which need no spaces) when the width is exceeded,
// a word longer than the line broken where it must, nine alignments, glyphs from the font or
// its fallbacks, kerning within a font. Units are the caller's (reference pixels for texts).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"

namespace Engine {

/// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextSettings {
  /// Pixels per em, in the rectangle's units.
  float size = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Wrap lines longer than the rectangle's width (else they run past it).
  bool wrap = true;
  /// Line height factor.
  float lineSpacing = 1;
};

/// One glyph placed: the pen position on the baseline (rectangle units) and what to draw.
struct PlacedGlyph {
  Vector2 pen;
  const Font* font;
  int glyph;
};

class TextLayout {
 public:
  /// Code points of UTF-8 text; bytes that are not UTF-8 become U+FFFD.
  static std::vector<std::uint32_t> DecodeUtf8(std::string_view s);
  /// Width of one line of text (no wrapping; line breaks end the line and the widest counts).
  static float MeasureWidth(const Font& font, std::string_view text, float size);

  /// Lays `text` out in `rect`.
  void Build(const Font& font, std::string_view text, const TextSettings& settings, const Rect& rect);

  const std::vector<PlacedGlyph>& Glyphs() const { return glyphs; }
  int LineCount() const { return lineCount; }
  /// The laid-out text's width (widest line) and height (lines times line height).
  Vector2 PreferredSize() const { return preferred; }

 private:
  std::vector<PlacedGlyph> glyphs;
  int lineCount = 0;
  Vector2 preferred{0, 0};
};

}  // namespace Engine
