#pragma once
// PaletteTable: the colours of the sky, fog, sea and clouds along the levels, from the resource
// "Settings/Palettes" (assets/Settings/Palettes.json):
//   {
//     "levelsPerPalette": 10,
//     "palettes": [
//       {"name": "Morning", "skyTop": [r, g, b], "skyBottom": [...], "fog": [...], "sea": [...],
//        "clouds": [...]},
//       ...
//     ]
//   }
// Levels 1 to levelsPerPalette take the first palette, the next ones the second, and so on;
// after the last palette the table starts again at the first. The first palette is the game's
// own look (the fallback the scene gives); a colour a palette leaves out or gets wrong (a
// logged error, Tavrel::SettingReader) is the fallback's. A missing or broken file, or no
// palettes, is the fallback alone: every level looks like the first.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Game {

struct Palette {
  std::string name = "Default";
  Engine::Color skyTop{0.30f, 0.56f, 0.92f, 1};
  Engine::Color skyBottom{0.86f, 0.93f, 1.0f, 1};
  Engine::Color fog{0.86f, 0.93f, 1.0f, 1};
  Engine::Color sea{0.10f, 0.42f, 0.72f, 1};
  /// A tint over the clouds' tuned colour.
  Engine::Color clouds{1, 1, 1, 1};
};

class PaletteTable {
 public:
  static constexpr const char* RESOURCE = "Settings/Palettes";
  static constexpr int DEFAULT_LEVELS_PER_PALETTE = 10;

  /// The fallback alone.
  explicit PaletteTable(const Palette& fallback);
  static PaletteTable FromJson(const nlohmann::ordered_json& json, std::string_view source, const Palette& fallback);
  /// The resource RESOURCE, or the fallback alone.
  static PaletteTable Load(const Palette& fallback);

  /// The palette of a level by its zero-based index (level 1 is index 0); below 0 counts as 0.
  const Palette& ForLevel(int levelIndex) const;
  int Count() const { return static_cast<int>(palettes.size()); }
  int LevelsPerPalette() const { return levelsPerPalette; }
  const Palette& First() const { return palettes.front(); }

 private:
  std::vector<Palette> palettes;
  int levelsPerPalette = DEFAULT_LEVELS_PER_PALETTE;
};

}  // namespace Game
