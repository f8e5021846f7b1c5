#pragma once
// The service that holds the player's record; registered in the ServiceLocator.
#include <memory>

#include "engine/streams/Observable.h"
#include "game/data/IDataProvider.h"
#include "game/data/UserData.h"

namespace Game::Data {

class IUserDataProvider : public IDataProvider<Game::Data::UserData> {
 public:
  /// The record, the same object for the whole run (valid once Load has run).
  virtual Game::Data::UserData& UserData() = 0;
  /// The record at every load and save; a new subscriber gets the latest at once (nullptr
  /// before the first load).
  virtual Engine::Observable<std::shared_ptr<Game::Data::UserData>> OnDataUpdatedStream() const = 0;
};

}  // namespace Game::Data
