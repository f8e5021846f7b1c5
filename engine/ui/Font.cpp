/*
 * Parses TrueType data with stb_truetype and answers which glyph draws a code point, how large it
 * is and what its coverage looks like. Creation ends in FromBytes, whether the data comes from a
 * file, the resource loader or the default font's path. The measuring methods scale font units to
 * the requested size on each call. Resolve looks in the font itself first and then walks the
 * fallbacks, and that walk loads the ones still known only by path.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace Engine {

struct Font::Impl {
  // info points into this buffer, so the bytes must stay unchanged and in place for as long as the
  // font is used.
  std::vector<std::uint8_t> bytes;
  stbtt_fontinfo info{};
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
};

namespace {
struct Defaults {
  std::shared_ptr<Font> font;
  bool tried = false;
};
Defaults& D() {
  static Defaults d;
  return d;
}
}  // namespace

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::string name, std::vector<std::uint8_t> bytes) {
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  // Data shorter than 12 bytes, the size of a font file's header, never reaches stb_truetype; -1
  // is also what the library returns for an unknown signature.
  const int offset = impl->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) {
    Log::Error("Font: '" + name + "' is not a TrueType font");
    return nullptr;
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  auto font = std::shared_ptr<Font>(new Font());
  font->impl = std::move(impl);
  font->name = std::move(name);
  static std::uint64_t nextId = 1;
  font->id = nextId++;
  return font;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Font: cannot read '" + path + "'");
    return nullptr;
  }
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return FromBytes(path, std::move(bytes));
}

std::shared_ptr<Font> Font::Default() {
  Defaults& d = D();
  if (!d.font && !d.tried) {
    // Set before loading, so that a failed load is not repeated on every call; SetDefault(nullptr)
    // clears it.
    d.tried = true;
    RegisterLoader();
    // Not from the cache: the default font gets a fallback of its own.
    if (auto bytes = Resources::ReadBytes(DEFAULT_LATIN_PATH))
      d.font = FromBytes(DEFAULT_LATIN_PATH, std::move(*bytes));
    if (d.font) d.font->AddFallback(std::string(DEFAULT_JAPANESE_PATH));
  }
  return d.font;
}

void Font::SetDefault(std::shared_ptr<Font> font) {
  // Must come before the move, which empties the parameter.
  D().tried = font != nullptr;
  D().font = std::move(font);
}

void Font::RegisterLoader() {
  Resources::RegisterLoader<Font>(
      TYPE_NAME, {"ttf", "otf"},
      [](const Resources::Bytes& bytes, const std::string& path) { return FromBytes(path, bytes); });
}

namespace {
[[maybe_unused]] const bool registered = (Font::RegisterLoader(), true);
}  // namespace

void Font::AddFallback(std::shared_ptr<Font> font) {
  if (!font || font.get() == this) return;
  LoadFallbacks();  // keeps the order they were added in
  fallbacks.push_back(std::move(font));
}

void Font::AddFallback(const std::string& resourcePath) { unloadedFallbacks.push_back(resourcePath); }

const std::vector<std::shared_ptr<Font>>& Font::Fallbacks() const {
  LoadFallbacks();
  return fallbacks;
}

void Font::LoadFallbacks() const {
  if (unloadedFallbacks.empty()) return;
  // The list is emptied before loading, so a path that fails, or that yields this very font, is
  // dropped and not tried again.
  const std::vector<std::string> paths = std::move(unloadedFallbacks);
  unloadedFallbacks.clear();
  for (const std::string& path : paths)
    if (auto font = Resources::Load<Font>(path); font && font.get() != this) fallbacks.push_back(std::move(font));
}

int Font::GlyphIndex(std::uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl->info, static_cast<int>(codepoint));
}

Font::Resolved Font::Resolve(std::uint32_t codepoint) const {
  // Index 0 is TrueType's missing glyph, so it counts as not found.
  if (int g = GlyphIndex(codepoint)) return {this, g};
  for (const auto& f : Fallbacks()) {
    // Recursive: a fallback's own fallbacks are searched before the next one in this list.
    Resolved r = f->Resolve(codepoint);
    if (r.glyph) return r;
  }
  return {this, 0};
}

float Font::ScaleFor(float size) const { return stbtt_ScaleForMappingEmToPixels(&impl->info, size); }
float Font::Ascent(float size) const { return static_cast<float>(impl->ascent) * ScaleFor(size); }
float Font::Descent(float size) const { return static_cast<float>(impl->descent) * ScaleFor(size); }
float Font::LineGap(float size) const { return static_cast<float>(impl->lineGap) * ScaleFor(size); }
float Font::LineHeight(float size) const {
  // descent is normally negative, so subtracting it adds. With ascent 800, descent -200 and gap
  // 100 the sum is 1100 units, or 22 pixels at a scale of 0.02.
  return static_cast<float>(impl->ascent - impl->descent + impl->lineGap) * ScaleFor(size);
}

float Font::Advance(int glyph, float size) const {
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&impl->info, glyph, &advance, &bearing);
  return static_cast<float>(advance) * ScaleFor(size);
}

float Font::Kerning(int left, int right, float size) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl->info, left, right)) * ScaleFor(size);
}

Font::Box Font::GlyphBox(int glyph, float scale) const {
  Box b{};
  stbtt_GetGlyphBitmapBox(&impl->info, glyph, scale, scale, &b.x0, &b.y0, &b.x1, &b.y1);
  return b;
}

void Font::Rasterize(int glyph, float scale, std::uint8_t* out, int width, int height, int stride) const {
  stbtt_MakeGlyphBitmap(&impl->info, out, width, height, stride, scale, scale, glyph);
}

}  // namespace Engine
