#pragma once
// The game's sound service: names are resource paths ("Sounds/Se/shoot").
#include <string>

namespace Game {

class ISoundService {
 public:
  virtual ~ISoundService() = default;
  virtual void PlayBgm(const std::string& name, bool loop) = 0;
  virtual void PlaySe(const std::string& name, bool loop) = 0;
  virtual void StopSe(const std::string& name) = 0;
};

}  // namespace Game
