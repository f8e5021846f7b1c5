#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/GlyphPreparation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRasterizer.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Engine;

const std::string ASSETS = (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets").string();
const char* COMMAND_PROMPT = "コマンドを打って改行で実行";

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web build's tests see no files of the host (the fonts)";
#endif
  }
  // Runs once before the tests of the suite. In the web build it leaves both pointers null, and
  // SetUp skips each test before its body could dereference them.
  static void SetUpTestSuite() {
#ifdef __EMSCRIPTEN__
    return;
#endif
    latin = Font::FromFile(ASSETS + "/Fonts/Lato-Bold.ttf");
    japanese = Font::FromFile(ASSETS + "/Fonts/ipag.ttf");
    // A failed assertion returns from this function, so AddFallback is not reached through a null
    // pointer.
    ASSERT_TRUE(latin && japanese) << "fonts missing: install fonts-lato and fonts-ipafont-gothic and configure again";
    latin->AddFallback(japanese);
    Font::SetDefault(latin);
  }
  static inline std::shared_ptr<Font> latin;
  static inline std::shared_ptr<Font> japanese;
};

TEST_F(TextTest, MeasuredWidthOfAFixedStringIsStable) {
  // Lato Bold at 100 pixels per em: the font's advances sum to 842.95 (16859 of 2000 units
  // per em, read from its tables), its kerning pairs take 4.55 off. A change here means a
  // change of font or of shaping.
  EXPECT_NEAR(TextLayout::MeasureWidth(*latin, "LEVEL COMPLETE", 100), 838.40f, 0.01f);
  // Half the size gives half the width, 419.20, so advances and kerning are not rounded to whole
  // pixels.
  EXPECT_NEAR(TextLayout::MeasureWidth(*latin, "LEVEL COMPLETE", 50), 838.40f / 2, 0.01f);
  EXPECT_FLOAT_EQ(TextLayout::MeasureWidth(*latin, "", 100), 0);
  // The widest line counts.
  EXPECT_FLOAT_EQ(TextLayout::MeasureWidth(*latin, "LEVEL\nLEVEL COMPLETE", 100),
                  TextLayout::MeasureWidth(*latin, "LEVEL COMPLETE", 100));
}

// A cleared atlas is clear white everywhere, whatever was drawn into it before: a stray pixel
// would show as a speck at the edge of some later glyph.
TEST_F(TextTest, AClearedAtlasIsClearWhiteEverywhere) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  ASSERT_GT(atlas.Get(*latin, 'W', 120).width, 0);
  atlas.Clear();
  EXPECT_EQ(atlas.GlyphCount(), 0);
  const PixelImage& image = atlas.Image();
  ASSERT_GT(image.width, 0);
  ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.height * 4);
  size_t wrong = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4)
    wrong += image.rgba[i] != 255 || image.rgba[i + 1] != 255 || image.rgba[i + 2] != 255 || image.rgba[i + 3] != 0;
  EXPECT_EQ(wrong, 0u) << "pixels that are not clear white";
}

TEST_F(TextTest, JapaneseComesFromTheFallbackFontAndDrawsNonEmptyGlyphs) {
  TextLayout layout;
  layout.Build(*latin, COMMAND_PROMPT, TextSettings{40, TextAnchor::UpperLeft, false, 1}, Rect{0, 0, 1000, 100});
  ASSERT_EQ(layout.Glyphs().size(), 13u);
  for (const PlacedGlyph& g : layout.Glyphs()) {
    EXPECT_EQ(g.font, japanese.get());
    EXPECT_NE(g.glyph, 0);
    const GlyphAtlas::Glyph& bitmap = GlyphAtlas::Shared().Get(*g.font, g.glyph, 40);
    ASSERT_GT(bitmap.width, 0);
    ASSERT_GT(bitmap.height, 0);
    int covered = 0;
    const PixelImage& atlas = GlyphAtlas::Shared().Image();
    // Counts texels of the glyph's box whose alpha, the fourth byte of each RGBA texel, is above
    // 128. A box of the right size left blank in the atlas would give 0 and fail.
    for (int y = 0; y < bitmap.height; ++y)
      for (int x = 0; x < bitmap.width; ++x)
        covered += atlas.rgba[(static_cast<size_t>(bitmap.y + y) * atlas.width + bitmap.x + x) * 4 + 3] > 128;
    EXPECT_GT(covered, 20);
  }
  // Pens move left to right by a full-width advance.
  EXPECT_NEAR(layout.Glyphs()[1].pen.x - layout.Glyphs()[0].pen.x, 40, 0.5f);
}

TEST_F(TextTest, UndecodableBytesAndUnknownCharactersDoNotBreakLayout) {
  // Each undecodable byte becomes its own U+FFFD: one for ff, two for the cut-off pair e3 81.
  // Decoding resumes at b, and the whole sequence e3 81 82 gives 0x3042. The literal is split
  // because a b right after \x81 would be read as another hexadecimal digit of the escape.
  const auto cps = TextLayout::DecodeUtf8(
      "a\xff\xe3\x81"
      "b\xe3\x81\x82");
  EXPECT_EQ(cps, (std::vector<std::uint32_t>{'a', 0xFFFD, 0xFFFD, 0xFFFD, 'b', 0x3042}));
  TextLayout layout;
  layout.Build(*latin, "\xF0\x9F\x98\x80 ok", TextSettings{}, Rect{0, 0, 500, 100});  // an emoji neither font has
  EXPECT_EQ(layout.Glyphs().size(), 3u);
}

TEST_F(TextTest, LineBreaksWrappingAndAlignment) {
  const float size = 40;
  const float lineHeight = latin->LineHeight(size);
  // One text per row, with the number of lines it must break into at the given width. In the first
  // row \r\n counts as a single break, else there would be four lines.
  struct Case {
    const char* what;
    const char* text;
    float width;
    bool wrap;
    int lines;
  } cases[] = {
      {"explicit line breaks", "ONE\nTWO\r\nTHREE", 1000, true, 3},
      {"wraps at spaces", "the quick brown fox jumps over the lazy dog", 300, true, 3},
      {"no wrapping when off", "the quick brown fox jumps over the lazy dog", 300, false, 1},
      {"a word longer than the line is cut", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 300, true, 3},
      {"Japanese wraps between characters", COMMAND_PROMPT, 200, true, 3},
      {"trailing line break makes an empty line", "A\n", 1000, true, 2},
  };
  for (const Case& c : cases) {
    TextLayout layout;
    layout.Build(*latin, c.text, TextSettings{size, TextAnchor::UpperLeft, c.wrap, 1}, Rect{0, 0, c.width, 1000});
    EXPECT_EQ(layout.LineCount(), c.lines) << c.what;
    // Empty lines count too: "A\n" is two line heights tall although only its first line has a
    // glyph.
    EXPECT_FLOAT_EQ(layout.PreferredSize().y, lineHeight * static_cast<float>(c.lines)) << c.what;
    if (c.wrap) {
      EXPECT_LE(layout.PreferredSize().x, c.width) << c.what;
    }
  }

  // The first line is as much as fits: "the quick brown" (with " fox" it would not).
  TextLayout wrapped;
  wrapped.Build(*latin, "the quick brown fox jumps over the lazy dog",
                TextSettings{size, TextAnchor::UpperLeft, true, 1}, Rect{0, 0, 300, 1000});
  // The preferred width is that of the widest line, here the first. Equality with the bare words
  // shows that the space at the break adds no width.
  EXPECT_FLOAT_EQ(wrapped.PreferredSize().x, TextLayout::MeasureWidth(*latin, "the quick brown", size));
  EXPECT_GT(TextLayout::MeasureWidth(*latin, "the quick brown fox", size), 300);

  // Nine alignments: where the first glyph's pen lands in a 1000 x 600 rectangle at (0, 0).
  const float w = TextLayout::MeasureWidth(*latin, "HI", size);
  // The rectangle's y grows upward, and a baseline lies one ascent below the top of its line. That
  // top is 600 for the upper anchors, (600 + lineHeight) / 2 for the middle ones and lineHeight
  // for the lower ones. With a line height of 48, say, a middle line would span 276 to 324.
  const float ascent = latin->Ascent(size);
  struct Align {
    TextAnchor anchor;
    float x, baseline;
  } aligns[] = {
      {TextAnchor::UpperLeft, 0, 600 - ascent},
      {TextAnchor::UpperCenter, (1000 - w) / 2, 600 - ascent},
      {TextAnchor::UpperRight, 1000 - w, 600 - ascent},
      {TextAnchor::MiddleLeft, 0, (600 + lineHeight) / 2 - ascent},
      {TextAnchor::MiddleCenter, (1000 - w) / 2, (600 + lineHeight) / 2 - ascent},
      {TextAnchor::MiddleRight, 1000 - w, (600 + lineHeight) / 2 - ascent},
      {TextAnchor::LowerLeft, 0, lineHeight - ascent},
      {TextAnchor::LowerCenter, (1000 - w) / 2, lineHeight - ascent},
      {TextAnchor::LowerRight, 1000 - w, lineHeight - ascent},
  };
  for (const Align& a : aligns) {
    TextLayout layout;
    layout.Build(*latin, "HI", TextSettings{size, a.anchor, true, 1}, Rect{0, 0, 1000, 600});
    ASSERT_EQ(layout.Glyphs().size(), 2u);
    EXPECT_NEAR(layout.Glyphs()[0].pen.x, a.x, 0.01f) << static_cast<int>(a.anchor);
    EXPECT_NEAR(layout.Glyphs()[0].pen.y, a.baseline, 0.01f) << static_cast<int>(a.anchor);
  }
}

TEST_F(TextTest, DefaultFontLoadsThroughResourcesWithTheJapaneseFallback) {
  Font::SetDefault(nullptr);
  const std::shared_ptr<Font> d = Font::Default();
  ASSERT_TRUE(d);
  ASSERT_EQ(d->Fallbacks().size(), 1u);
  EXPECT_EQ(d->Resolve('A').font, d.get());
  EXPECT_EQ(d->Resolve(0x30B3).font, d->Fallbacks()[0].get());  // コ
  // The same pointer, not just an equal font: Resources hands out the object that the fallback
  // already uses.
  EXPECT_EQ(Resources::Load<Font>("Fonts/ipag"), d->Fallbacks()[0]);
  Font::SetDefault(latin);
}

// A fallback named by its resource path is read only once a character is missing from the
// font: Latin text never reads it; one that does not load is logged then, once, and left out.
TEST_F(TextTest, AFallbackByPathIsReadOnlyWhenACharacterNeedsIt) {
  struct Case {
    const char* path;
    int errors;
    bool drawsKo;
  };
  for (const Case& c : {Case{"Fonts/ipag", 0, true}, Case{"Fonts/NoSuchFace", 1, false}}) {
    SCOPED_TRACE(c.path);
    ::Test::LogCapture log;
    const std::shared_ptr<Font> font = Font::FromFile(ASSETS + "/Fonts/Lato-Bold.ttf");
    ASSERT_TRUE(font);
    font->AddFallback(std::string(c.path));
    EXPECT_EQ(font->Resolve('A').font, font.get());
    EXPECT_GT(TextLayout::MeasureWidth(*font, "LEVEL COMPLETE", 100), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0) << "read before a character needed it";
    const Font::Resolved ko = font->Resolve(0x30B3);  // コ
    EXPECT_EQ(ko.glyph != 0, c.drawsKo);
    EXPECT_EQ(ko.font != font.get(), c.drawsKo);
    font->Resolve(0x30DE);  // マ: the path is not tried again
    EXPECT_EQ(log.Count(LogType::Error), c.errors);
    EXPECT_EQ(font->Fallbacks().size(), c.drawsKo ? 1u : 0u);
  }
}

TEST_F(TextTest, MissingFontsAreLoggedAndTextDrawsNothing) {
  ::Test::LogCapture log;
  EXPECT_FALSE(Font::FromFile(ASSETS + "/Fonts/NoSuchFont.ttf"));
  EXPECT_FALSE(Font::FromBytes("junk", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(log.Count(LogType::Error), 2);
  EXPECT_TRUE(log.Contains("NoSuchFont.ttf"));

  // No font files at all: one logged error, and texts draw nothing.
  ::Test::TempFolder empty;
  // Both the root and the default have to change before drawing: with the suite's font still set,
  // the empty folder would not be searched.
  Resources::SetRoot(empty.Path());
  Font::SetDefault(nullptr);
  ::Test::TestWorld world;
  auto& canvas = world->CreateGameObject("Canvas").AddComponent<Canvas>();
  auto& text = world->CreateGameObject("Label", &canvas.transform()).AddComponent<Text>();
  text.SetText("HELLO");
  log.Clear();
  UiDrawList list;
  world->GetSystem<UiSystem>().BuildDrawList(list);
  // The second build must not log the failure again, or each frame would repeat it.
  world->GetSystem<UiSystem>().BuildDrawList(list);
  EXPECT_EQ(list.QuadCount(), 0);
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_TRUE(log.Contains("Fonts/Lato-Bold"));
  Resources::SetRoot(Resources::DefaultRoot());
  Font::SetDefault(latin);
  // The same Text draws once a default font exists, one quad per letter, so the earlier failure
  // does not stick to it.
  world->GetSystem<UiSystem>().BuildDrawList(list);
  EXPECT_EQ(list.QuadCount(), 5);
}

// Headless the interface's draw list of a frame is left empty, as nothing draws it, unless the
// render system counts without drawing: then it holds the frame's quads, and the null back end
// is given them.
TEST_F(TextTest, AHeadlessFrameFillsTheDrawListOnlyWhenCounting) {
  ::Test::TestWorld world;
  auto& canvas = world->CreateGameObject("Canvas").AddComponent<Canvas>();
  world->CreateGameObject("Label", &canvas.transform()).AddComponent<Text>().SetText("HI");
  RenderSystem& render = world->GetSystem<RenderSystem>();
  world.Step(1);
  EXPECT_EQ(world->GetSystem<UiSystem>().DrawList().QuadCount(), 0);
  EXPECT_EQ(render.Backend().Stats().quads2D, 0);
  render.SetCountWithoutDrawing(true);
  world.Step(1);
  EXPECT_EQ(world->GetSystem<UiSystem>().DrawList().QuadCount(), 2);
  EXPECT_EQ(render.Backend().Stats().quads2D, 2);
}

// An outline draws the glyphs eight times in its colour first, offset by its width, and fades
// with the text; a negative width is no outline.
TEST_F(TextTest, AnOutlineDrawsEightOffsetCopiesUnderTheGlyphsAndFadesWithTheText) {
  Screen::SetSize(1080, 1920);
  ::Test::TestWorld world;
  auto& canvas = world->CreateGameObject("Canvas").AddComponent<Canvas>();
  auto& text = world->CreateGameObject("Label", &canvas.transform()).AddComponent<Text>();
  text.SetText("HI");
  text.SetFontSize(100);
  text.SetColor({1, 0.8f, 0.2f, 0.5f});
  UiDrawList list;
  world->GetSystem<UiSystem>().BuildDrawList(list);
  ASSERT_EQ(list.QuadCount(), 2);
  // Where the first corner of the H lies without an outline; the copies are measured against it.
  const Vector2 plain = list.Vertices()[0].position;

  text.SetOutline({0, 0, 0, 0.8f}, 6);
  world->GetSystem<UiSystem>().BuildDrawList(list);
  // Two glyphs drawn nine times. The list is rebuilt, not appended to, or the two quads from
  // before would make it 20.
  ASSERT_EQ(list.QuadCount(), 18);
  const auto& v = list.Vertices();
  const size_t perQuad = v.size() / 18;
  float farthest = 0;
  for (size_t q = 0; q < 16; ++q) {
    const UiVertex& corner = v[q * perQuad];
    EXPECT_FLOAT_EQ(corner.color.r, 0);
    EXPECT_FLOAT_EQ(corner.color.a, 0.4f) << "the outline's alpha times the text's";
    // Even quads are the copies of the H, comparable with plain. The largest distance must be the
    // width itself, so diagonal copies may not lie farther out: an offset of (6, 6) would measure
    // 8.49 and fail.
    if (q % 2 == 0) farthest = std::max(farthest, glm::length(corner.position - plain));
  }
  EXPECT_NEAR(farthest, 6 * canvas.ScaleFactor(), 0.01f) << "offset by the width in reference pixels";
  EXPECT_FLOAT_EQ(v[16 * perQuad].color.r, 1) << "the glyphs themselves come last, on top";
  EXPECT_EQ(v[16 * perQuad].position, plain);

  text.SetOutline({0, 0, 0, 1}, -3);
  EXPECT_EQ(text.OutlineWidth(), 0);
  world->GetSystem<UiSystem>().BuildDrawList(list);
  EXPECT_EQ(list.QuadCount(), 2);
}

// A number that outgrows its box: with ShrinkToFit it stays on one line inside the box at a
// smaller whole size, and returns to its own size when it is short again; without, it wraps.
TEST_F(TextTest, ShrinkToFitKeepsALongLineInItsBoxOnOneLine) {
  Screen::SetSize(1080, 1920);
  ::Test::TestWorld world;
  auto& canvas = world->CreateGameObject("Canvas").AddComponent<Canvas>();
  auto& text = world->CreateGameObject("Coins", &canvas.transform()).AddComponent<Text>();
  text.rectTransform().SetSizeDelta({220, 90});
  text.SetFontSize(56);
  struct Case {
    const char* value;
    bool shrinks;
  };
  for (const Case c : {Case{"1250", false}, Case{"10001950", true}, Case{"2147483647", true}, Case{"0", false}}) {
    SCOPED_TRACE(c.value);
    text.SetText(c.value);
    text.SetShrinkToFit(false);
    const int wrapped = text.LineCount();
    text.SetShrinkToFit(true);
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_LE(text.PreferredSize().x, 220.0f);
    EXPECT_EQ(text.FontSize(), 56);
    if (c.shrinks) {
      EXPECT_GT(wrapped, 1) << "the case is meant to outgrow the box";
      EXPECT_LT(text.DrawnSize(), 56);
      EXPECT_EQ(text.DrawnSize(), std::floor(text.DrawnSize())) << "whole sizes: few glyph bakes";
    } else {
      EXPECT_EQ(text.DrawnSize(), 56);
    }
  }
}

// The level-complete caption on a small phone screen, drawn on the CPU and written as a PNG
// to look at; its pixels are checked where the words must be.
TEST_F(TextTest, RenderedCaptionPicture) {
  Screen::SetSize(540, 960);
  ::Test::TestWorld world;
  auto& canvas = world->CreateGameObject("Canvas").AddComponent<Canvas>();
  auto& band = world->CreateGameObject("Band", &canvas.transform()).AddComponent<Image>();
  band.rectTransform().SetAnchors({0, 0.5f}, {1, 0.5f});
  band.rectTransform().SetSizeDelta({0, 420});
  band.SetColor({0.1f, 0.1f, 0.2f, 0.85f});
  auto& caption = world->CreateGameObject("Caption", &band.transform()).AddComponent<Text>();
  caption.rectTransform().SetAnchors({0, 0.5f}, {1, 1});
  caption.rectTransform().SetSizeDelta({-60, 0});
  caption.SetText("LEVEL COMPLETE");
  caption.SetFontSize(120);
  caption.SetAlignment(TextAnchor::MiddleCenter);
  caption.SetColor({1, 0.85f, 0.2f, 1});
  auto& line = world->CreateGameObject("Line", &band.transform()).AddComponent<Text>();
  line.rectTransform().SetAnchors({0, 0}, {1, 0.5f});
  line.rectTransform().SetSizeDelta({-60, 0});
  line.SetText(std::string(COMMAND_PROMPT) + "\nhelp: ヘルプを表示");
  line.SetFontSize(56);
  line.SetAlignment(TextAnchor::MiddleCenter);
  world->GetSystem<RenderSystem>().SetCountWithoutDrawing(true);
  world.Step(1);

  const UiDrawList& list = world->GetSystem<UiSystem>().DrawList();
  const PixelImage picture = UiRasterizer::Render(list, 540, 960, {0.4f, 0.7f, 0.9f, 1});
  const std::string path = ::testing::TempDir() + "velmorant-caption.png";
  ASSERT_TRUE(Png::WriteFile(path, picture.width, picture.height, picture.rgba.data()));
  std::printf("caption picture: %s\n", path.c_str());

  auto pixel = [&](int x, int yFromTop) { return &picture.rgba[(static_cast<size_t>(yFromTop) * 540 + x) * 4]; };
  auto yellowInRow = [&](int yFromTop) {
    int n = 0;
    for (int x = 0; x < 540; ++x) {
      const std::uint8_t* p = pixel(x, yFromTop);
      n += p[0] > 200 && p[1] > 160 && p[2] < 100;
    }
    return n;
  };
  // Sky blue outside the band, dark inside it, yellow letters across the upper half.
  EXPECT_GT(pixel(10, 10)[2], 200);
  EXPECT_LT(pixel(5, 480 + 100)[0], 60);
  int yellowRows = 0;
  for (int y = 270; y < 480; ++y) yellowRows += yellowInRow(y) > 20;
  EXPECT_GT(yellowRows, 20);
  // White Japanese glyphs in the lower half.
  int white = 0;
  for (int y = 480; y < 690; ++y)
    for (int x = 0; x < 540; ++x) white += pixel(x, y)[0] > 220 && pixel(x, y)[1] > 220 && pixel(x, y)[2] > 220;
  EXPECT_GT(white, 500);
}

// Glyphs prepared ahead of a text (its own characters and those it shows later, at the size it
// is drawn at, outline or not) make its first draw add nothing to the atlas; an unprepared one
// at another size bakes its glyphs as it draws.
TEST_F(TextTest, APreparedTextsFirstDrawBakesNoGlyph) {
  Screen::SetSize(1080, 1920);
  struct Case {
    const char* prepared;  // the text's characters when prepared
    const char* more;      // characters it may show later
    const char* shown;     // what it shows when drawn
    float size;
    float outline;
  };
  const Case cases[] = {
      {"LEVEL COMPLETE!", "", "LEVEL COMPLETE!", 83, 6},
      {"TAP TO SHOOT", "", "TAP TO SHOOT", 79, 0},
      {"0", "0123456789", "4072", 61, 5},
      {COMMAND_PROMPT, "", COMMAND_PROMPT, 47, 0},
      {"LEVEL\n12", "0123456789", "LEVEL\n37", 53, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ::Test::TestWorld world;
    auto& canvas = world->CreateGameObject("Canvas").AddComponent<Canvas>();
    auto& text = world->CreateGameObject("Label", &canvas.transform()).AddComponent<Text>();
    text.rectTransform().SetSizeDelta({1000, 400});
    text.SetFontSize(c.size);
    text.SetOutline({0, 0, 0, 1}, c.outline);
    text.SetText(c.prepared);
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    atlas.Clear();  // what other tests baked is not there
    const int before = atlas.GlyphCount();

    GlyphPreparation preparation;
    preparation.Add(text, c.more);
    const int pending = preparation.Pending();
    ASSERT_GT(pending, 0);
    EXPECT_EQ(atlas.GlyphCount(), before) << "nothing is baked before a step";
    preparation.Add(text, c.more);
    EXPECT_EQ(preparation.Pending(), pending) << "a glyph is queued once";
    int steps = 0;
    while (preparation.Step(2)) ++steps;
    EXPECT_EQ(steps, (pending + 1) / 2 - 1) << "two glyphs a step";
    EXPECT_EQ(preparation.Pending(), 0);
    EXPECT_GT(atlas.GlyphCount(), before);

    text.SetText(c.shown);
    const int prepared = atlas.GlyphCount();
    const std::uint64_t version = atlas.Version();
    UiDrawList list;
    world->GetSystem<UiSystem>().BuildDrawList(list);
    EXPECT_GT(list.QuadCount(), 0);
    EXPECT_EQ(atlas.GlyphCount(), prepared) << "the first draw bakes no glyph";
    EXPECT_EQ(atlas.Version(), version) << "nor changes the atlas's pixels";

    // The same text one size up was not prepared: its draw bakes.
    text.SetFontSize(c.size + 1);
    world->GetSystem<UiSystem>().BuildDrawList(list);
    EXPECT_GT(atlas.GlyphCount(), prepared);
  }
}

}  // namespace
