/*
 * Lays text out lazily and turns the placed glyphs into textured quads. Setters that affect the
 * layout only mark it dirty; measuring and drawing both call Relayout first, so several changes in
 * a row cost one rebuild. Populate then bakes the glyphs at screen resolution and scales the
 * bitmaps back to rectangle units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

void Text::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  dirty = true;
}

std::shared_ptr<Font> Text::GetFont() const { return font ? font : Font::Default(); }

void Text::SetFont(std::shared_ptr<Font> value) {
  font = std::move(value);
  dirty = true;
}

void Text::SetFontSize(float value) {
  if (value == settings.size) return;
  settings.size = std::max(0.0f, value);
  dirty = true;
}

void Text::SetAlignment(TextAnchor value) {
  settings.alignment = value;
  dirty = true;
}

void Text::SetWrap(bool value) {
  settings.wrap = value;
  dirty = true;
}

void Text::SetLineSpacing(float value) {
  settings.lineSpacing = value;
  dirty = true;
}

// Const because getters and drawing need it; the cached results are mutable. No setter reports a
// resized rectangle or a changed default font, so both are compared here along with the dirty
// flag.
void Text::Relayout() const {
  const Rect rect = rectTransform().GetRect();
  const std::shared_ptr<Font> f = GetFont();
  if (!dirty && rect == laidOutRect && f.get() == laidOutFont) return;
  laidOutRect = rect;
  laidOutFont = f.get();
  dirty = false;
  TextSettings laid = settings;
  if (f && shrinkToFit && rect.width > 0) {
    const float widest = TextLayout::MeasureWidth(*f, text, laid.size);
    // Size 40 with a widest line of 260 in a rectangle 200 wide gives 30.77, floored to 30. Only
    // the local copy shrinks, so the next layout starts from the set size again.
    if (widest > rect.width) laid.size = std::max(1.0f, std::floor(laid.size * rect.width / widest));
  }
  drawnSize = laid.size;
  if (f)
    layout.Build(*f, text, laid, rect);
  else
    layout = TextLayout();
}

void Text::SetShrinkToFit(bool value) {
  if (value == shrinkToFit) return;
  shrinkToFit = value;
  dirty = true;
}

float Text::DrawnSize() const {
  Relayout();
  return drawnSize;
}

int Text::PixelSize() const {
  Canvas* c = canvas();
  const float screenScale = c ? c->ScaleFactor() : 1.0f;
  return std::max(1, static_cast<int>(std::lround(DrawnSize() * screenScale)));
}

Vector2 Text::PreferredSize() const {
  Relayout();
  return layout.PreferredSize();
}

int Text::LineCount() const {
  Relayout();
  return layout.LineCount();
}

void Text::Populate(UiDrawList& list, float alpha) const {
  const Color color = FinalColor(alpha);
  if (color.a <= 0 || text.empty() || settings.size <= 0) return;
  Relayout();
  const float size = drawnSize;
  if (layout.Glyphs().empty()) return;
  const int pixelSize = PixelSize();
  // Divides by the rounded pixel size, not the canvas scale, so rounding leaves the drawn size
  // unchanged: size 30 at scale 1.25 bakes at 38 pixels, and k is 30/38.
  const float k = size / static_cast<float>(pixelSize);  // rectangle units per baked pixel
  const Matrix4& m = transform().LocalToWorldMatrix();
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  // Bake first: growing the atlas mid-way would move texture coordinates already written.
  for (const PlacedGlyph& g : layout.Glyphs()) atlas.Get(*g.font, g.glyph, pixelSize);
  // Taken after the baking loop, so the version covers every glyph the quads below refer to.
  const UiTextureRef texture{&atlas.Image(), atlas.Version(), nullptr};
  auto addGlyphs = [&](Vector2 offset, const Color& tint) {
    for (const PlacedGlyph& g : layout.Glyphs()) {
      const GlyphAtlas::Glyph& bitmap = atlas.Get(*g.font, g.glyph, pixelSize);
      if (bitmap.width == 0) continue;
      const float x0 = g.pen.x + offset.x + static_cast<float>(bitmap.left) * k;
      const float x1 = x0 + static_cast<float>(bitmap.width) * k;
      const float y1 = g.pen.y + offset.y + static_cast<float>(bitmap.top) * k;
      const float y0 = y1 - static_cast<float>(bitmap.height) * k;
      const Vector2 corners[4] = {Vector2(m * Vector4(x0, y0, 0, 1)), Vector2(m * Vector4(x0, y1, 0, 1)),
                                  Vector2(m * Vector4(x1, y1, 0, 1)), Vector2(m * Vector4(x1, y0, 0, 1))};
      Vector2 uvMin, uvMax;
      atlas.Uv(bitmap, uvMin, uvMax);
      list.AddQuad(corners, uvMin, uvMax, tint, texture);
    }
  };
  if (outlineWidth > 0 && outlineColor.a > 0) {
    Color tint = outlineColor;
    // The outline's alpha is scaled by the text's final alpha: 0.5 on a text at 0.5 draws at 0.25.
    tint.a *= color.a;
    // One over the square root of two, so diagonal copies lie as far out as straight ones: width 2
    // moves them about 1.41 on each axis.
    constexpr float DIAGONAL = 0.70710678f;
    const Vector2 directions[8] = {{1, 0},
                                   {-1, 0},
                                   {0, 1},
                                   {0, -1},
                                   {DIAGONAL, DIAGONAL},
                                   {-DIAGONAL, DIAGONAL},
                                   {DIAGONAL, -DIAGONAL},
                                   {-DIAGONAL, -DIAGONAL}};
    for (const Vector2& d : directions) addGlyphs(d * outlineWidth, tint);
  }
  addGlyphs({0, 0}, color);
}

// Leaves the layout clean: the outline is read only in Populate and never moves a glyph or changes
// PreferredSize.
void Text::SetOutline(const Color& color, float width) {
  outlineColor = color;
  outlineWidth = std::max(0.0f, width);
}

}  // namespace Engine
