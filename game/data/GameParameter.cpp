/*
 * Builds the tuning record in two stages: FromJson lays the asset's keys over the member defaults,
 * and LoadABTestData later replaces the members that depend on the test group. Every key passes
 * through Field, which commits a value only when its reader succeeds, so a bad value costs just
 * its own key. The readers share one shape (JSON in, result by reference, bool for success), which
 * lets ReadArray apply them to elements. Instance() keeps the shared record until ResetInstance()
 * drops it.
 */
#include "game/data/GameParameter.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/resources/Resources.h"
#include "game/data/ABTestExtension.h"
#include "game/data/ABTestGroup.h"

namespace Game::Data {

std::unique_ptr<GameParameter> GameParameter::_instance;

namespace {

using Json = nlohmann::ordered_json;

void WrongKind(const char* key, const char* expected) {
  Engine::Log::Error(std::string("GameParameter: \"") + key + "\" is not " + expected + "; the default is kept");
}

// Accepts JSON integers as well as decimals, so 5 and 5.0 both fit a float field.
bool ReadNumber(const Json& json, float& out) {
  if (!json.is_number()) return false;
  out = json.get<float>();
  return true;
}

// Rejects a number written with a fraction, even 4.0. The range is tested on the wide value before
// narrowing, so 3000000000 fails instead of wrapping.
bool ReadInt(const Json& json, int& out) {
  if (!json.is_number_integer()) return false;
  const auto value = json.get<long long>();
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

// [r, g, b] or [r, g, b, a], channels in [0, 1].
bool ReadColor(const Json& json, Engine::Color& out) {
  if (!json.is_array() || (json.size() != 3 && json.size() != 4)) return false;
  // Alpha starts at 1, so a three-channel colour comes out opaque.
  Engine::Color color(0, 0, 0, 1);
  for (size_t i = 0; i < json.size(); ++i)
    if (!ReadNumber(json[i], color[static_cast<int>(i)])) return false;
  out = color;
  return true;
}

// A null entry is valid and means an empty slot; it does not count as a failed read.
bool ReadGunParameter(const Json& json, std::optional<GunParameter>& out) {
  if (json.is_null()) {
    out.reset();
    return true;
  }
  if (!json.is_object()) return false;
  // Keys missing from the object take GunParameter's own member defaults, not the gun's row:
  // {"ShootPower": 30} gives StartHeight 30, whereas the pistol's row has 35.6.
  GunParameter gun;
  const std::pair<const char*, float*> fields[] = {{"StartHeight", &gun.StartHeight},
                                                   {"GravityMultiplier", &gun.GravityMultiplier},
                                                   {"ShootPower", &gun.ShootPower},
                                                   {"RotationSpeedMultiplier", &gun.RotationSpeedMultiplier},
                                                   {"MaxRotationSpeed", &gun.MaxRotationSpeed}};
  for (const auto& [key, field] : fields)
    if (auto it = json.find(key); it != json.end() && !ReadNumber(*it, *field)) return false;
  out = gun;
  return true;
}

template <class T, class Read>
bool ReadArray(const Json& json, std::vector<T>& out, Read read) {
  if (!json.is_array()) return false;
  // Elements go into a local vector first, so one bad element rejects the whole array and leaves
  // the caller's values as they were. An empty array succeeds and yields an empty vector.
  std::vector<T> values(json.size());
  for (size_t i = 0; i < json.size(); ++i)
    if (!read(json[i], values[i])) return false;
  out = std::move(values);
  return true;
}

// A per-gun array shorter than the guns keeps the defaults of the guns it leaves out.
template <class T>
void PadToGuns(const Json& asset, const char* key, std::vector<T>& field, const std::vector<T>& defaults) {
  // A key of the wrong kind was already reported by Field and left the field at its full default
  // length, so the size test ends the call here without a second message.
  if (!asset.contains(key) || field.size() >= defaults.size()) return;
  Engine::Log::Warning(std::string("GameParameter: \"") + key + "\" has " + std::to_string(field.size()) +
                       " entries for " + std::to_string(defaults.size()) + " guns; the others keep their defaults");
  // Copies only the tail, by position: gunPrices [0, 500] becomes [0, 500, 50000, 100000]. For
  // gunParameters the added tail is empty slots, since those are its defaults.
  field.insert(field.end(), defaults.begin() + static_cast<std::ptrdiff_t>(field.size()), defaults.end());
}

template <class T, class Read>
void Field(const Json& asset, const char* key, T& field, Read read, const char* expected) {
  auto it = asset.find(key);
  if (it == asset.end()) return;
  // The reader works on a copy, so a failed read cannot leave the field half changed.
  T value = field;
  if (read(*it, value))
    field = std::move(value);
  else
    WrongKind(key, expected);
}

}  // namespace

GameParameter& GameParameter::Instance() {
  if (!_instance) {
    // The defaults are in place before the asset is read, so a failed load still leaves a usable
    // record.
    _instance = std::make_unique<GameParameter>();
    if (std::optional<Json> asset = Engine::Resources::LoadJson("GameParameter")) *_instance = FromJson(*asset);
  }
  return *_instance;
}

// Destroys the record, so references obtained earlier from Instance() dangle. Test group values
// are lost too; LoadABTestData must run again on the new instance.
void GameParameter::ResetInstance() { _instance.reset(); }

// Feeds the member initialiser of gunPrices, so each new record starts from the prices in
// GUN_ROWS.
std::vector<int> GameParameter::DefaultGunPrices() {
  std::vector<int> prices;
  for (const GunRow& gun : GUN_ROWS) prices.push_back(gun.price);
  return prices;
}

std::vector<int> GameParameter::DefaultGunUnlockLevels() {
  std::vector<int> levels;
  for (const GunRow& gun : GUN_ROWS) levels.push_back(gun.unlockLevel);
  return levels;
}

namespace {
// The variable exists for its initialiser, which hands ResetInstance to the process state during
// static initialisation.
[[maybe_unused]] const bool registered =
    Engine::ProcessState::Register("tuning record instance", &GameParameter::ResetInstance);
}  // namespace

GameParameter GameParameter::FromJson(const Json& asset) {
  GameParameter p;
  if (!asset.is_object()) {
    Engine::Log::Error("GameParameter: the asset is not a JSON object; the defaults are used");
    return p;
  }
  // These adapters bind an element reader to ReadArray, giving Field the two-argument form it
  // calls.
  auto floats = [](const Json& j, std::vector<float>& v) { return ReadArray(j, v, ReadNumber); };
  auto ints = [](const Json& j, std::vector<int>& v) { return ReadArray(j, v, ReadInt); };
  auto colors = [](const Json& j, std::vector<Engine::Color>& v) { return ReadArray(j, v, ReadColor); };
  auto guns = [](const Json& j, std::vector<std::optional<GunParameter>>& v) {
    return ReadArray(j, v, ReadGunParameter);
  };
  auto text = [](const Json& j, std::string& v) {
    // Null is read as the empty path, which stands for no material.
    if (j.is_null())
      v.clear();
    else if (j.is_string())
      v = j.get<std::string>();
    else
      return false;
    return true;
  };
  Field(asset, "BulletSpeed", p.BulletSpeed, ReadNumber, "a number");
  Field(asset, "ShakeStrength", p.ShakeStrength, ReadNumber, "a number");
  Field(asset, "ShakeTime", p.ShakeTime, ReadNumber, "a number");
  Field(asset, "ShakeCount", p.ShakeCount, ReadInt, "an integer");
  Field(asset, "EnemySizes", p.EnemySizes, floats, "an array of numbers");
  Field(asset, "EnemyColors", p.EnemyColors, colors, "an array of colours");
  Field(asset, "CeilHeight", p.CeilHeight, ReadNumber, "a number");
  Field(asset, "backMoveModifier", p.backMoveModifier, ReadNumber, "a number");
  Field(asset, "bouncePower", p.bouncePower, ReadNumber, "a number");
  Field(asset, "SeaColliderDistance", p.SeaColliderDistance, ReadNumber, "a number");
  Field(asset, "ImpactForce", p.ImpactForce, ReadNumber, "a number");
  Field(asset, "GoalBoxMultipliers", p.GoalBoxMultipliers, ints, "an array of integers");
  Field(asset, "GoalBoxHeights", p.GoalBoxHeights, floats, "an array of numbers");
  Field(asset, "GoalBoxColors", p.GoalBoxColors, colors, "an array of colours");
  Field(asset, "gunPrices", p.gunPrices, ints, "an array of integers");
  Field(asset, "gunUnlockLevels", p.gunUnlockLevels, ints, "an array of integers");
  Field(asset, "gunParameters", p.gunParameters, guns, "an array of gun records");
  Field(asset, "gotHitImpactForce", p.gotHitImpactForce, ReadNumber, "a number");
  Field(asset, "machineGunShotInterval", p.machineGunShotInterval, ReadInt, "an integer");
  Field(asset, "roadGrayMaterial", p.roadGrayMaterial, text, "a material path");
  // A fresh record is needed as the source of the padding because the arrays in p may already hold
  // shorter ones from the asset.
  const GameParameter defaults;
  PadToGuns(asset, "gunPrices", p.gunPrices, defaults.gunPrices);
  PadToGuns(asset, "gunUnlockLevels", p.gunUnlockLevels, defaults.gunUnlockLevels);
  PadToGuns(asset, "gunParameters", p.gunParameters, defaults.gunParameters);
  return p;
}

// Whatever the asset gave for these members is overwritten. Repeated calls do not accumulate,
// because each value is assigned afresh.
void GameParameter::LoadABTestData(const ABTestGroup& abTestGroup) {
  bouncePower = abTestGroup.Bounce();
  const std::array<int, GUN_TYPE_COUNT> unlockLevels = ABTestExtension::GetUnlockLevels(abTestGroup);
  gunUnlockLevels.assign(unlockLevels.begin(), unlockLevels.end());
  backMoveModifier = abTestGroup.GunBackMovePower();
  // The asset may have been replaced by a shorter array elsewhere in the record's life, so every
  // gun id is given a slot before the loop indexes by it.
  if (gunParameters.size() < GUN_ROWS.size()) gunParameters.resize(GUN_ROWS.size());

  for (const GunType gun : GUN_TYPES) gunParameters[static_cast<size_t>(gun)] = GunRowOf(gun).flight;
  // Dereferencing the optional is valid only because the loop above has just filled every gun's
  // slot.
  float& pistolPower = gunParameters[static_cast<size_t>(GunType::Pistol)]->ShootPower;
  switch (abTestGroup.GunParameterPattern()) {
    case 2: pistolPower = 30; break;
    case 3: pistolPower = 32; break;
    case 4: pistolPower = 34; break;
    case 5: pistolPower = 36; break;
    case 6: pistolPower = 40; break;
    // Pattern 1 and unknown patterns get 28, the same power as the pistol's row.
    default: pistolPower = 28; break;
  }
  machineGunShotInterval = 70;
}

}  // namespace Game::Data
