/*
 * Converts the cloud settings to and from JSON and ties both directions to one resource name.
 * Reading starts from the member defaults, lets the reader overwrite them key by key within fixed
 * ranges, and then puts the two min/max pairs in order. Writing rounds the decimals and replaces
 * the file atomically.
 */
#include "kit/clouds/CloudSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/resources/Resources.h"
#include "kit/SettingReader.h"

namespace Tavrel::Clouds {

namespace {

// Two decimals are all a slider gives; the file stays readable.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

}  // namespace

CloudSettings CloudSettings::FromJson(const nlohmann::ordered_json& json, std::string_view source) {
  CloudSettings s;
  const SettingReader read(json, source);
  read.Integer("count", 0, MAX_COUNT, s.count);
  read.Number("sizeMin", MIN_SIZE, MAX_SIZE, s.sizeMin);
  read.Number("sizeMax", MIN_SIZE, MAX_SIZE, s.sizeMax);
  read.Number("speed", -MAX_SPEED, MAX_SPEED, s.speed);
  read.Number("heightMin", MIN_HEIGHT, MAX_HEIGHT, s.heightMin);
  read.Number("heightMax", MIN_HEIGHT, MAX_HEIGHT, s.heightMax);
  // The reader fills a plain float array, so the default colour is copied in first to survive a
  // missing key. Alpha stays 1 because transparency has its own key, opacity.
  float color[3] = {s.color.r, s.color.g, s.color.b};
  read.Numbers("color", 3, 0, 1, color);
  s.color = {color[0], color[1], color[2], 1};
  read.Number("opacity", 0, 1, s.opacity);
  // The reader works on an int; the limit of 2^30 fits both types, so neither cast changes an
  // accepted value.
  int seed = static_cast<int>(s.seed);
  read.Integer("seed", 0, 1 << 30, seed);
  s.seed = static_cast<std::uint32_t>(seed);
  // Each key is checked alone, so a pair can still be crossed: sizeMin 50 without a sizeMax leaves
  // the default 30, raised here to 50. This has to follow both reads.
  s.sizeMax = std::max(s.sizeMax, s.sizeMin);
  s.heightMax = std::max(s.heightMax, s.heightMin);
  return s;
}

nlohmann::ordered_json CloudSettings::ToJson() const {
  nlohmann::ordered_json j;
  j["count"] = count;
  j["sizeMin"] = Rounded(sizeMin);
  j["sizeMax"] = Rounded(sizeMax);
  j["speed"] = Rounded(speed);
  j["heightMin"] = Rounded(heightMin);
  j["heightMax"] = Rounded(heightMax);
  j["color"] = {Rounded(color.r), Rounded(color.g), Rounded(color.b)};
  j["opacity"] = Rounded(opacity);
  j["seed"] = seed;
  return j;
}

CloudSettings CloudSettings::Load() {
  const auto json = SettingReader::Document(RESOURCE);
  return json ? FromJson(*json, RESOURCE) : CloudSettings{};
}

bool CloudSettings::Save(std::string* path) const {
  // An existing file is overwritten where it was found; otherwise the path is built under the
  // root, ending in Settings/Clouds.json.
  const std::string file = Engine::Resources::ResolveFile(RESOURCE).value_or(
      Engine::FileSystem::Join(Engine::Resources::Root(), std::string(RESOURCE) + ".json"));
  // Set before the write, so the caller learns the path even when saving fails.
  if (path) *path = file;
  std::string error;
  Engine::FileSystem::CreateDirectories(Engine::FileSystem::ParentPath(file), &error);
  if (!Engine::FileSystem::WriteFileAtomically(file, ToJson().dump(2) + "\n", &error)) {
    Engine::Log::Error(std::string(RESOURCE) + ": cannot write " + file + ": " + error);
    return false;
  }
  return true;
}

}  // namespace Tavrel::Clouds
