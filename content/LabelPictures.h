#pragma once
// LabelPictures: pictures of short texts drawn from the game's display font, for labels in the
// world (the goal boxes' "x" and multipliers): white glyphs with a dark outline so that they read
// on any colour, on a transparent background. One picture per text, made once.
#include <map>
#include <memory>
#include <string>

namespace Engine {
class WorldSprite;
}

namespace Content {

class LabelPictures {
 public:
  /// Glyph size of the pictures, pixels per em.
  static constexpr float PIXEL_SIZE = 96.0f;
  /// Pixels per world unit: a capital is about 1.6 units tall.
  static constexpr float PIXELS_PER_UNIT = 44.0f;

  /// The picture of `text`, centred on its pivot; nullptr when the font is missing.
  static std::shared_ptr<Engine::WorldSprite> Get(const std::string& text);
  /// Whether the picture of `text` was made already (Get then costs nothing).
  static bool Has(const std::string& text);

 private:
  static std::map<std::string, std::shared_ptr<Engine::WorldSprite>>& Made();
};

}  // namespace Content
