/*
 * Wraps the registered data provider in a temporary UserRecord, which performs the unlocking, then
 * prints the reply to the console.
 */
#include "game/dev/UnlockAllGunCommand.h"

#if !VELMORANT_RELEASE
#include "game/data/IUserDataProvider.h"
#include "game/data/UserRecord.h"
#include "services/ServiceLocator.h"

namespace Game::Dev {

void UnlockAllGunCommand::Execute(const std::vector<std::string>&) {
  if (auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>()) Data::UserRecord(*provider).UnlockAllGuns();
  Output("全ての銃を解放しました");
}

}  // namespace Game::Dev
#endif
