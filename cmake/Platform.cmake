# Which host this build is for: desktop (GLFW window + headless), or web (Emscripten).
if(EMSCRIPTEN)
  set(VELMORANT_WEB ON)
else()
  set(VELMORANT_WEB OFF)
endif()

# Sanitizers for every target of the build (the asan preset sets address,undefined). Any report
# ends the program, so a test that trips one fails.
set(VELMORANT_SANITIZE "" CACHE STRING "Sanitizers for every target, as for -fsanitize= (e.g. address,undefined)")
if(VELMORANT_SANITIZE)
  if(VELMORANT_WEB)
    message(FATAL_ERROR "VELMORANT_SANITIZE is for desktop builds only")
  endif()
  add_compile_options(-fsanitize=${VELMORANT_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${VELMORANT_SANITIZE})
endif()

if(VELMORANT_WEB)
  # Debian's Emscripten finds Node's modules (acorn) for optimised links only through NODE_PATH:
  # set it for every link, whoever runs the build.
  set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
