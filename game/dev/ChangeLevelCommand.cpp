/*
 * Works out a one-based level from the argument or the record, then converts it to the zero-based
 * index that both the record and the game manager use.
 */
#include "game/dev/ChangeLevelCommand.h"

#if !VELMORANT_RELEASE
#include <string>

#include "engine/core/World.h"
#include "game/data/IUserDataProvider.h"
#include "game/data/UserRecord.h"
#include "game/flow/GameManager.h"
#include "kit/InvariantNumber.h"
#include "services/ServiceLocator.h"

namespace Game::Dev {

void ChangeLevelCommand::Execute(const std::vector<std::string>& args) {
  auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>();
  std::string argument;
  if (args.empty()) {
    Output("レベルの数字が空なので次のレベルに行きます");
    // At count 4 the player is on level 5, so the next one is 4 + 2 = 6. The sum is 64-bit because
    // the count may sit at the top of the 32-bit range; the text then fails the parse below and is
    // refused.
    const long long next = provider ? provider->UserData().levelCompleteCount + 2LL : 1LL;
    argument = std::to_string(next);
  } else {
    argument = args.front();
  }
  const auto level = Tavrel::InvariantNumber::TryParseInt(argument);
  if (!level || *level < 1) {
    Output("パラメーターが不正です: " + argument);
    return;
  }
  // The record is set before the level loads, so code that reads the count during loading finds
  // the new value.
  if (provider) Data::UserRecord(*provider).SetCompletedLevels(*level - 1);
  LoadLevelIndex(*level - 1);
  Output("レベル" + std::to_string(*level) + "に設定しました");
}

bool ChangeLevelCommand::LoadLevelIndex(int index) {
  if (!Engine::World::HasCurrent()) return false;
  auto* gameManager = Engine::World::Current().FindObjectOfType<GameManager>();
  if (!gameManager) return false;
  gameManager->LoadLevel(index);
  return true;
}

}  // namespace Game::Dev
#endif
