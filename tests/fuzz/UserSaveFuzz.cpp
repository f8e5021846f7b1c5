// The player's save file: any bytes read back as a record or a refusal, never a crash; a record
// that is read back saves and reads as itself.
#include <nlohmann/json.hpp>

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
  return 0;
}
