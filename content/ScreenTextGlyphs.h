#pragma once
// ScreenTextGlyphs: the glyphs of the interface's texts (every text of the scene, shown or
// hidden, with the digits that counters and level numbers show later) baked into the glyph
// atlas a few a frame behind the loading screen, so that no frame of play rasterises the glyphs
// of "TAP TO SHOOT", "LEVEL COMPLETE!" or the coin counter the first time they show.
namespace Engine {
class World;
}

namespace Content {

class ScreenTextGlyphs {
 public:
  /// Glyphs baked a call.
  static constexpr int GLYPHS_A_CALL = 48;
  /// Bakes the next few glyphs of the current world's texts (gathered at the first call,
  /// at the sizes they are drawn at then); whether any is left. Nothing without a drawing
  /// back end, which draws no text.
  static bool PrepareNext();
  /// The same for `world`.
  static bool PrepareNext(Engine::World& world);
  /// Forgets what was gathered, so that the next call gathers the texts again.
  static void Reset();
};

}  // namespace Content
