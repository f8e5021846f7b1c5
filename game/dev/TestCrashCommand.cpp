/*
 * Throws straight out of Execute, so no reply is ever printed.
 */
#include "game/dev/TestCrashCommand.h"

#if !VELMORANT_RELEASE
#include <stdexcept>

namespace Game::Dev {

void TestCrashCommand::Execute(const std::vector<std::string>&) { throw std::runtime_error("クラッシュテスト"); }

}  // namespace Game::Dev
#endif
