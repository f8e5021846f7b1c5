#pragma once
// CloudSettings: the look of the decorative clouds (CloudField), tuned with the developer panel
// and kept as the resource "Settings/Clouds" (assets/Settings/Clouds.json), which every build
// reads at start:
//   {
//     "count": 6,               clouds in each layer's width (0 to 40)
//     "sizeMin": 14,            a cloud's width in world units at the nearest layer's distance
//     "sizeMax": 30,            (farther layers scale it with their distance)
//     "speed": 1.2,             drift of the nearest layer, world units per second of game time
//     "heightMin": 2,           the band they float in: degrees above the camera's level
//     "heightMax": 12,
//     "color": [0.97, 0.98, 1], the colour of a lit side, before a level's palette tints it
//     "opacity": 0.9,           0 shows only the sky behind, 1 only the cloud
//     "seed": 7                 the shapes and places (clouds draw no game random numbers)
//   }
// Every key is optional (a missing file is the defaults); a bad key is a logged error and
// keeps its default (Tavrel::SettingReader). A maximum below its minimum is raised to it.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Tavrel::Clouds {

struct CloudSettings {
  static constexpr const char* RESOURCE = "Settings/Clouds";
  static constexpr int MAX_COUNT = 40;
  static constexpr float MIN_SIZE = 2.0f, MAX_SIZE = 200.0f;
  static constexpr float MAX_SPEED = 20.0f;
  static constexpr float MIN_HEIGHT = -10.0f, MAX_HEIGHT = 40.0f;

  int count = 6;
  float sizeMin = 14.0f;
  float sizeMax = 30.0f;
  float speed = 1.2f;
  float heightMin = 2.0f;
  float heightMax = 12.0f;
  Engine::Color color{0.97f, 0.98f, 1.0f, 1.0f};
  float opacity = 0.9f;
  std::uint32_t seed = 7;

  bool operator==(const CloudSettings&) const = default;

  static CloudSettings FromJson(const nlohmann::ordered_json& json, std::string_view source);
  nlohmann::ordered_json ToJson() const;
  /// The resource RESOURCE, or the defaults.
  static CloudSettings Load();
  /// Writes ToJson to the file of RESOURCE under the resource root (atomically); false and a
  /// logged error when it cannot. `path` gets the file written.
  bool Save(std::string* path = nullptr) const;
};

}  // namespace Tavrel::Clouds
