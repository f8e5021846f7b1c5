# The determinism check: replays a recording headless and compares the SHA-256 of the event log
# it writes with its golden value, one for every platform. Run by ctest (replay.level1,
# replay.page):
#   cmake -DPROGRAM=velmorant -DREPLAY=level1.replay -DGOLDEN=level1.golden -DWORK=folder -P CheckReplay.cmake
# with -DNODE=node for the web build's program (velmorant_node.js).
foreach(var PROGRAM REPLAY GOLDEN WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckReplay.cmake wants -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(runner "")
if(DEFINED NODE)
  set(runner ${NODE} --no-experimental-fetch)
endif()
execute_process(
  COMMAND ${runner} ${PROGRAM} --headless --replay ${REPLAY} --data-dir ${WORK}/data --log-events ${WORK}/events.jsonl
  RESULT_VARIABLE code OUTPUT_FILE ${WORK}/run.log ERROR_FILE ${WORK}/run.log)
if(NOT code EQUAL 0)
  file(READ ${WORK}/run.log log)
  message(FATAL_ERROR "the replay of ${REPLAY} exited ${code}:\n${log}")
endif()
file(SHA256 ${WORK}/events.jsonl hash)
file(READ ${GOLDEN} expected)
string(STRIP "${expected}" expected)
if(NOT hash STREQUAL expected)
  message(FATAL_ERROR
    "The replay of ${REPLAY} wrote an event log (${WORK}/events.jsonl) whose SHA-256 is\n  ${hash}\n"
    "but its golden value (${GOLDEN}) is\n  '${expected}'\n"
    "Either the game no longer runs the same for the same input (a fault to find), or a change meant "
    "to change this run: then regenerate the golden values with `tools/replay-golden.sh --web` "
    "(and `--record` or `--record-page` when the old taps no longer play the level) and commit tests/determinism/.")
endif()
message(STATUS "replay of ${REPLAY}: event log ${hash} as golden")
