#include "game/dev/UnlockAllGunCommand.h"

#if !VELMORANT_RELEASE
#include "game/data/IUserDataProvider.h"
#include "game/data/UserDataExtensions.h"
#include "services/ServiceLocator.h"

namespace Game::Dev {

void UnlockAllGunCommand::Execute(const std::vector<std::string>&) {
  if (auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>()) {
    Data::UserDataExtensions::DebugUnlockAllGun(provider->UserData());
    provider->Save();
  }
  Output("全ての銃を解放しました");
}

}  // namespace Game::Dev
#endif
