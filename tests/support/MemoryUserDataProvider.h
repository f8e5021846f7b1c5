#pragma once
// The tests' and benchmarks' record in memory: the game's own memory provider.
#include "game/data/MemoryUserDataProvider.h"

namespace Test {

using MemoryUserDataProvider = Game::Data::MemoryUserDataProvider;

}  // namespace Test
