#pragma once
// UserDataProvider: loads the player's record from the save file "velmorant-user" at start-up,
// saves it on request, and announces every load and save on OnDataUpdatedStream. Main thread.
//
// Load: a missing file is logged, and a new record is made and saved at once; an unreadable
// file is moved aside (see SaveData) and treated the same way. A failed save is logged; the
// record in memory stays valid for the run and the stream is told all the same.
#include <memory>
#include <string>

#include "engine/streams/ValueSubject.h"
#include "game/data/IUserDataProvider.h"

namespace Game::Data {

class UserDataProvider : public IUserDataProvider {
 public:
  UserDataProvider();

  /// The save file's path in the persistent data folder.
  static std::string userPath();

  void Load() override;
  void Save() override;
  Game::Data::UserData& UserData() override;
  Engine::Observable<std::shared_ptr<Game::Data::UserData>> OnDataUpdatedStream() const override {
    return onUpdatedSubject.AsObservable();
  }

 private:
  std::shared_ptr<Game::Data::UserData> userData;
  Engine::ValueSubject<std::shared_ptr<Game::Data::UserData>> onUpdatedSubject;
};

}  // namespace Game::Data
