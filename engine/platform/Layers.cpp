/*
 * Keeps one table of 32 layer names and searches it in both directions. The table starts with the
 * built-in names, Load swaps in a project's set, and Reset brings the built-in ones back. Load
 * checks the whole document before touching the table, so lookups see either the old names or the
 * complete new ones.
 */
#include "engine/platform/Layers.h"

#include <array>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace Engine {

namespace {

using Names = std::array<std::string, Layers::COUNT>;

Names BuiltIn() {
  Names n;
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}

Names& Current() {
  // Built on first use, so callers do not depend on the order in which files are initialised.
  static Names names = BuiltIn();
  return names;
}

[[maybe_unused]] const bool registered = ProcessState::Register("layer names", &Layers::Reset);

}  // namespace

int Layers::NameToLayer(const std::string& name) {
  // Unnamed layers hold "", so without this test an empty name would match the first of them.
  if (name.empty()) return -1;
  const Names& names = Current();
  for (int i = 0; i < COUNT; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= COUNT) return {};
  return Current()[static_cast<size_t>(layer)];
}

bool Layers::Load(const nlohmann::ordered_json& settings) {
  const auto fail = [](const std::string& why) {
    Log::Error("Layers.Load: " + why + "; keeping the layer names as they were");
    return false;
  };
  // The order matters: the const operator[] must not be given a missing key, so contains comes
  // first.
  if (!settings.is_object() || !settings.contains("layers") || !settings["layers"].is_object())
    return fail("expected an object {\"layers\": {\"<number>\": \"<name>\"}}");
  // Starts empty, not from the current names: a layer the document leaves out ends up unnamed,
  // even a built-in one.
  Names names;
  for (const auto& [key, value] : settings["layers"].items()) {
    int layer = -1;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
    // The end check rejects trailing text: "3x" parses as 3 but stops before the "x".
    if (ec != std::errc() || end != key.data() + key.size() || layer < 0 || layer >= COUNT)
      return fail("\"" + key + "\" is not a layer number 0..31");
    if (!value.is_string()) return fail("the name of layer " + key + " is not a string");
    const std::string name = value.get<std::string>();
    // Names must be unique for NameToLayer to have one answer; empty ones may repeat.
    for (int i = 0; i < COUNT; ++i)
      if (!name.empty() && names[static_cast<size_t>(i)] == name)
        return fail("layers " + std::to_string(i) + " and " + key + " are both named \"" + name + "\"");
    names[static_cast<size_t>(layer)] = name;
  }
  Current() = names;
  return true;
}

void Layers::Reset() { Current() = BuiltIn(); }

}  // namespace Engine
