# The determinism check: replays a recorded level headless and compares the SHA-256 of the event
# log it writes with the golden value of this platform. Run by ctest (test replay.level1):
#   cmake -DPROGRAM=velmorant -DREPLAY=level1.replay -DGOLDEN=level1.golden -DPLATFORM=desktop
#         -DWORK=folder -P CheckReplay.cmake
foreach(var PROGRAM REPLAY GOLDEN PLATFORM WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckReplay.cmake wants -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${PROGRAM} --headless --replay ${REPLAY} --data-dir ${WORK}/data --log-events ${WORK}/events.jsonl
  RESULT_VARIABLE code OUTPUT_FILE ${WORK}/run.log ERROR_FILE ${WORK}/run.log)
if(NOT code EQUAL 0)
  file(READ ${WORK}/run.log log)
  message(FATAL_ERROR "the replay of ${REPLAY} exited ${code}:\n${log}")
endif()
file(SHA256 ${WORK}/events.jsonl hash)
file(STRINGS ${GOLDEN} lines REGEX "^${PLATFORM} ")
set(expected "")
if(lines)
  string(REGEX REPLACE "^${PLATFORM} " "" expected "${lines}")
endif()
if(NOT hash STREQUAL expected)
  message(FATAL_ERROR
    "The replay of ${REPLAY} wrote an event log (${WORK}/events.jsonl) whose SHA-256 is\n  ${hash}\n"
    "but the golden value for ${PLATFORM} is\n  '${expected}'\n"
    "Either the game no longer runs the same for the same input (a fault to find), or a change meant "
    "to change this level: then regenerate the golden values with `tools/replay-golden.sh --web` "
    "(and `--record` when the old taps no longer play the level) and commit tests/determinism/.")
endif()
message(STATUS "replay of ${REPLAY}: event log ${hash} as golden")
