# A bot's run replays exactly: the bot plays LEVELS levels of the game headless from seed SEED
# while the run is recorded, the recording is replayed from an empty data folder as the run
# started, and the two event logs must be the same bytes. Run by ctest (test replay.bot):
#   cmake -DPROGRAM=velmorant -DSEED=7 -DLEVELS=3 -DWORK=folder -P CheckBotReplay.cmake
# with -DNODE=node for the web build's program (velmorant_node.js), and -DGOLDEN=FILE for a run
# whose event log must also hash to FILE's value (one recorded on another platform).
foreach(var PROGRAM SEED LEVELS WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckBotReplay.cmake wants -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(runner "")
if(DEFINED NODE)
  set(runner ${NODE} --no-experimental-fetch)
endif()
execute_process(
  COMMAND ${runner} ${PROGRAM} --headless --bot --levels ${LEVELS} --seed ${SEED} --data-dir ${WORK}/bot-data
          --record ${WORK}/bot.replay --log-events ${WORK}/bot-events.jsonl
  RESULT_VARIABLE code OUTPUT_FILE ${WORK}/bot.log ERROR_FILE ${WORK}/bot.log)
if(NOT code EQUAL 0)
  file(READ ${WORK}/bot.log log)
  message(FATAL_ERROR "the bot's run exited ${code}:\n${log}")
endif()
file(STRINGS ${WORK}/bot-events.jsonl ends REGEX "\"event\":\"LevelEnd\"")
list(LENGTH ends won)
if(won EQUAL 0)
  message(FATAL_ERROR "the bot won no level in ${WORK}/bot-events.jsonl, so the check shows nothing")
endif()
execute_process(
  COMMAND ${runner} ${PROGRAM} --headless --replay ${WORK}/bot.replay --data-dir ${WORK}/replay-data
          --log-events ${WORK}/replay-events.jsonl
  RESULT_VARIABLE code OUTPUT_FILE ${WORK}/replay.log ERROR_FILE ${WORK}/replay.log)
if(NOT code EQUAL 0)
  file(READ ${WORK}/replay.log log)
  message(FATAL_ERROR "the replay of the bot's run exited ${code}:\n${log}")
endif()
file(SHA256 ${WORK}/bot-events.jsonl recorded)
file(SHA256 ${WORK}/replay-events.jsonl replayed)
if(NOT recorded STREQUAL replayed)
  message(FATAL_ERROR
    "The replay of the bot's run wrote another event log than the run (${WORK}/bot-events.jsonl, "
    "${WORK}/replay-events.jsonl): something the bot does changes the run besides its taps (a physics "
    "query outside PhysicsWorld::ObserverQueries, a draw from the shared random generator).")
endif()
if(DEFINED GOLDEN)
  file(READ ${GOLDEN} expected)
  string(STRIP "${expected}" expected)
  if(NOT recorded STREQUAL expected)
    message(FATAL_ERROR "The bot's run wrote an event log (${WORK}/bot-events.jsonl) whose SHA-256 is\n  ${recorded}\n"
      "but the same run recorded elsewhere (${GOLDEN}) wrote\n  '${expected}'\n"
      "This platform computes the run differently (see Desktop and web in docs/HOSTS.md).")
  endif()
endif()
message(STATUS "the bot's run (${won} levels won) replays to the same event log ${recorded}")
