// The replay file (--replay FILE): any bytes read as a replay or as an error, never a crash, and
// a replay that reads writes back as a file that reads as the same replay.
#include <cstdlib>

#include "engine/host/Replay.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SetUp();
  const Engine::ReplayParseResult first = Engine::Replay::Parse(Fuzz::Text(data, size));
  if (!first.Ok()) return 0;
  const std::string written = first.replay.Serialize();
  const Engine::ReplayParseResult second = Engine::Replay::Parse(written);
  if (!second.Ok() || second.replay.Serialize() != written || second.replay.events != first.replay.events ||
      second.replay.steps != first.replay.steps || second.replay.frames != first.replay.frames)
    std::abort();
  return 0;
}
