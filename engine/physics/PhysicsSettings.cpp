/*
 * Turns the settings JSON into a PhysicsSettings value, checking each key before it is used. The
 * result is built in a local that starts at the defaults, so a failure returns empty and never
 * hands out half-read settings.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {
bool IsLayer(const nlohmann::json& v) {
  // The type test comes first because get throws on a string or an array. A layer written as 8.0
  // is a float to the parser and is refused.
  return v.is_number_integer() && v.get<std::int64_t>() >= 0 &&
         v.get<std::int64_t>() < LayerCollisionMatrix::LAYER_COUNT;
}
}  // namespace

std::optional<PhysicsSettings> PhysicsSettings::Parse(std::string_view text, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<PhysicsSettings> {
    if (error) *error = why;
    return std::nullopt;
  };
  // The final false turns parse exceptions off, so bad text comes back as a discarded value.
  const auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("the document is not an object");
  PhysicsSettings settings;
  if (auto it = doc.find("gravity"); it != doc.end()) {
    if (!it->is_array() || it->size() != 3) return fail("\"gravity\" must be an array of 3 numbers");
    for (int i = 0; i < 3; ++i) {
      const auto& v = (*it)[static_cast<size_t>(i)];
      if (!v.is_number()) return fail("\"gravity\" must be an array of 3 numbers");
      settings.gravity[i] = v.get<float>();
    }
  }
  if (auto it = doc.find("ignoredLayerPairs"); it != doc.end()) {
    if (!it->is_array()) return fail("\"ignoredLayerPairs\" must be an array of pairs");
    for (const auto& pair : *it) {
      if (!pair.is_array() || pair.size() != 2 || !IsLayer(pair[0]) || !IsLayer(pair[1]))
        return fail("each entry of \"ignoredLayerPairs\" must be two layer numbers 0..31");
      settings.matrix.SetCollides(pair[0].get<int>(), pair[1].get<int>(), false);
    }
  }
  return settings;
}

}  // namespace Engine
