# Which host this build is for: desktop (GLFW window + headless), or web (Emscripten).
if(EMSCRIPTEN)
  set(VELMORANT_WEB ON)
else()
  set(VELMORANT_WEB OFF)
endif()
