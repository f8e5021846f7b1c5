#pragma once
// Text: UTF-8 text drawn in the element's rectangle with a TrueType font (the default font,
// Latin with a Japanese fallback, unless one is set). Size is reference pixels per em; colour
// and alpha tint every glyph. Glyphs are baked at the size the screen shows them (size times
// the canvas scale, whole pixels), so scaling the element (a pop-in tween) stretches the same
// bitmaps rather than baking new ones. Without a font to draw with, nothing is drawn.
// An outline (off by default) draws each glyph eight times around itself in the outline's
// colour, under the glyph, so that a caption reads over any background; it fades with the text.
// With ShrinkToFit (off by default) a text whose widest line is wider than its rectangle is laid
// out and drawn at the whole size that fits (never below 1), so a long number never wraps or
// leaves its box; FontSize() stays what was set, DrawnSize() says what is drawn.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class Font;

class Text final : public Graphic {
 public:
  const std::string& GetText() const { return text; }
  void SetText(std::string value);
  /// The font set, or the default font when none is.
  std::shared_ptr<Font> GetFont() const;
  void SetFont(std::shared_ptr<Font> value);
  /// Reference pixels per em.
  float FontSize() const { return settings.size; }
  void SetFontSize(float value);
  TextAnchor Alignment() const { return settings.alignment; }
  void SetAlignment(TextAnchor value);
  /// Wrap at the rectangle's width (true by default).
  bool Wrap() const { return settings.wrap; }
  void SetWrap(bool value);
  float LineSpacing() const { return settings.lineSpacing; }
  void SetLineSpacing(float value);
  bool ShrinkToFit() const { return shrinkToFit; }
  void SetShrinkToFit(bool value);
  /// The size the text is laid out and drawn at: FontSize(), or smaller with ShrinkToFit.
  float DrawnSize() const;
  /// Pixels per em its glyphs are baked at: DrawnSize() times its canvas's scale, whole, at
  /// least 1.
  int PixelSize() const;

  const Color& OutlineColor() const { return outlineColor; }
  /// Reference pixels; 0 (the default) draws no outline.
  float OutlineWidth() const { return outlineWidth; }
  void SetOutline(const Color& color, float width);

  /// Width and height the text needs (reference pixels), wrapped at the current width.
  Vector2 PreferredSize() const;
  int LineCount() const;

  void Populate(UiDrawList& list, float alpha) const override;

 private:
  void Relayout() const;
  std::string text;
  std::shared_ptr<Font> font;
  TextSettings settings;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
  bool shrinkToFit = false;
  mutable float drawnSize = 0;
  mutable TextLayout layout;
  mutable bool dirty = true;
  mutable Rect laidOutRect;
  mutable const Font* laidOutFont = nullptr;
};

}  // namespace Engine
