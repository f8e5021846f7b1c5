#pragma once
// Font: a TrueType font (stb_truetype underneath) with fallback fonts for the characters it
// lacks (the Latin display face falls back to the Japanese face). Sizes are pixels per em.
// A font keeps its file's bytes; glyph bitmaps are made on demand into the GlyphAtlas.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Font {
 public:
  static constexpr const char* TYPE_NAME = "Font";
  /// Resource paths of the default interface font (Debian's Lato Bold and IPA Gothic, copied
  /// into assets/Fonts by the build).
  static constexpr const char* DEFAULT_LATIN_PATH = "Fonts/Lato-Bold";
  static constexpr const char* DEFAULT_JAPANESE_PATH = "Fonts/ipag";

  /// Registers the "Font" loader of Resources for .ttf and .otf files. Done once at start-up
  /// by the interface module itself; calling it again does no harm.
  static void RegisterLoader();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// A font from the bytes of a .ttf file; nullptr (and a logged error) when they are not one.
  static std::shared_ptr<Font> FromBytes(std::string name, std::vector<std::uint8_t> bytes);
  /// Reads the file; nullptr (and a logged error) when it is missing or not a font.
  static std::shared_ptr<Font> FromFile(const std::string& path);

  /// The font that texts without a font of their own use. Until one is set, the first call
  /// loads the Latin face through Resources, with the Japanese face as its fallback, read the
  /// first time a character is missing from the Latin one; when the Latin face is missing it
  /// logs the error once and texts draw nothing.
  static std::shared_ptr<Font> Default();
  /// Replaces the default font (nullptr: load it again on the next call of Default()).
  static void SetDefault(std::shared_ptr<Font> font);

  const std::string& Name() const { return name; }
  /// Unique for the run (glyph caches key on it).
  std::uint64_t Id() const { return id; }
  /// Tried in order for characters this font has no glyph for.
  void AddFallback(std::shared_ptr<Font> font);
  /// A fallback loaded through Resources from `resourcePath` only when a character is first
  /// missing from this font (a large face that no text needs is never read); a path that does
  /// not load is logged then and left out.
  void AddFallback(const std::string& resourcePath);
  /// Every fallback, in order (those not loaded yet are loaded now).
  const std::vector<std::shared_ptr<Font>>& Fallbacks() const;

  /// This font's own glyph index for a code point, 0 when it has none.
  int GlyphIndex(std::uint32_t codepoint) const;
  /// The font (this or a fallback) and glyph that draw a code point; this font's missing
  /// glyph when none has it.
  struct Resolved {
    const Font* font;
    int glyph;
  };
  Resolved Resolve(std::uint32_t codepoint) const;

  /// Pixels per font unit at `size` pixels per em.
  float ScaleFor(float size) const;
  /// Above the baseline (positive), below it (negative), and the gap between lines, at `size`.
  float Ascent(float size) const;
  float Descent(float size) const;
  float LineGap(float size) const;
  /// Ascent - descent + line gap.
  float LineHeight(float size) const;
  /// Horizontal advance of one of this font's glyphs, at `size`.
  float Advance(int glyph, float size) const;
  /// Kerning between two of this font's glyphs, at `size`.
  float Kerning(int left, int right, float size) const;

  /// Glyph box at `scale` (pixels per font unit): offsets from the pen on the baseline, y down.
  struct Box {
    int x0, y0, x1, y1;
  };
  Box GlyphBox(int glyph, float scale) const;
  /// Renders the glyph's coverage into `out` (width x height bytes, `stride` per row, top down).
  void Rasterize(int glyph, float scale, std::uint8_t* out, int width, int height, int stride) const;

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> impl;
  std::string name;
  std::uint64_t id = 0;
  /// Loads the fallbacks still named by path, in order, behind the loaded ones.
  void LoadFallbacks() const;

  mutable std::vector<std::shared_ptr<Font>> fallbacks;
  mutable std::vector<std::string> unloadedFallbacks;
};

}  // namespace Engine
