// The player's save file: any bytes read back as a record or a refusal, never a crash; a record
// that is read back saves and reads as itself, and brought into range holds only values the
// game can use.
#include <nlohmann/json.hpp>

#include "game/data/GunType.h"
#include "game/data/UserData.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SetUp();
  const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  const auto record = Game::Data::UserData::FromJson(json);
  if (!record) return 0;
  const auto again = Game::Data::UserData::FromJson(record->ToJson());
  if (!again || again->ToJson() != record->ToJson()) __builtin_trap();
  // Brought into range as a load does: every value usable, and a second pass changes nothing.
  Game::Data::UserData clamped = *record;
  (void)clamped.ClampToRanges();
  if (clamped.levelCompleteCount < 0 || clamped.coin < 0) __builtin_trap();
  if (clamped.currentGunId < 0 || clamped.currentGunId >= Game::Data::GUN_TYPE_COUNT) __builtin_trap();
  bool pistol = false;
  for (int id : clamped.purchasedGuns) {
    if (id < 0 || id >= Game::Data::GUN_TYPE_COUNT) __builtin_trap();
    pistol = pistol || id == 0;
  }
  if (!pistol || !clamped.ClampToRanges().empty()) __builtin_trap();
  return 0;
}
