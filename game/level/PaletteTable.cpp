/*
 * Builds the palette list from a JSON document and picks a level's palette by integer division
 * with wrap-around. Load fetches the document and hands it to FromJson, which starts from the
 * fallback alone and replaces the list only when at least one entry was an object. ForLevel
 * divides by levelsPerPalette and by the list's size, so the lower bound of 1 and the non-empty
 * list must both hold.
 */
#include "game/level/PaletteTable.h"

#include "engine/core/Log.h"
#include "kit/SettingReader.h"

namespace Game {

namespace {

void ReadColor(const Tavrel::SettingReader& read, const char* key, Engine::Color& color) {
  // The current colour fills the array first, so an absent or rejected key keeps it; alpha becomes
  // 1 either way.
  float rgb[3] = {color.r, color.g, color.b};
  read.Numbers(key, 3, 0, 1, rgb);
  color = {rgb[0], rgb[1], rgb[2], 1};
}

}  // namespace

PaletteTable::PaletteTable(const Palette& fallback) : palettes{fallback} {}

PaletteTable PaletteTable::FromJson(const nlohmann::ordered_json& json, std::string_view source,
                                    const Palette& fallback) {
  PaletteTable table(fallback);
  const Tavrel::SettingReader read(json, source);
  read.Integer("levelsPerPalette", 1, 1000000, table.levelsPerPalette);
  if (!read.IsObject()) return table;
  const auto list = json.find("palettes");
  if (list == json.end()) return table;
  if (!list->is_array()) {
    Engine::Log::Error(std::string(source) + ": \"palettes\" is not a list; every level keeps the first look");
    return table;
  }
  std::vector<Palette> readPalettes;
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string where = std::string(source) + " palette " + std::to_string(i + 1);
    const Tavrel::SettingReader entry((*list)[i], where);
    if (!entry.IsObject()) continue;  // logged; the palette is left out
    // Each entry starts from the fallback, not from the entry before it.
    Palette p = fallback;
    entry.String(
        "name", "a text", [](const std::string&) { return true; }, p.name);
    ReadColor(entry, "skyTop", p.skyTop);
    ReadColor(entry, "skyBottom", p.skyBottom);
    ReadColor(entry, "fog", p.fog);
    ReadColor(entry, "sea", p.sea);
    ReadColor(entry, "clouds", p.clouds);
    readPalettes.push_back(p);
  }
  if (!readPalettes.empty()) table.palettes = std::move(readPalettes);
  return table;
}

PaletteTable PaletteTable::Load(const Palette& fallback) {
  const auto json = Tavrel::SettingReader::Document(RESOURCE);
  return json ? FromJson(*json, RESOURCE, fallback) : PaletteTable(fallback);
}

const Palette& PaletteTable::ForLevel(int levelIndex) const {
  // With 10 levels per palette and 3 palettes, index 9 gives 0, index 10 gives 1, and index 30
  // gives 3, which wraps to 0.
  const int index = levelIndex < 0 ? 0 : levelIndex / levelsPerPalette;
  return palettes[static_cast<size_t>(index % Count())];
}

}  // namespace Game
