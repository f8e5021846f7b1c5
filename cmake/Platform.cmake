# Which host this build is for: desktop (GLFW window + headless), or web (Emscripten).
if(EMSCRIPTEN)
  set(VELMORANT_WEB ON)
else()
  set(VELMORANT_WEB OFF)
endif()

# Floating point gives the same bits on every host: no fused multiply-add contraction (its
# single rounding differs from a multiply and an add) and no fast-math, for every target.
add_compile_options(-ffp-contract=off -fno-fast-math)

# Sanitizers for every target of the build (the asan preset sets address,undefined). Any report
# ends the program, so a test that trips one fails.
set(VELMORANT_SANITIZE "" CACHE STRING "Sanitizers for every target, as for -fsanitize= (e.g. address,undefined)")
if(VELMORANT_SANITIZE)
  if(VELMORANT_WEB)
    message(FATAL_ERROR "VELMORANT_SANITIZE is for desktop builds only")
  endif()
  add_compile_options(-fsanitize=${VELMORANT_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${VELMORANT_SANITIZE})
  # Tests (and any program the build runs) start through tools/asan-run.sh, which sets the
  # sanitizers' options and keeps Mesa's driver loaded so that its leaks can be suppressed. It
  # needs to know where the address sanitizer's runtime is: inside each program (Clang links it
  # statically), or a shared library that must be loaded first (GCC).
  set(sanitizer_runtime -)
  if(VELMORANT_SANITIZE MATCHES "address")
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      set(sanitizer_runtime static)
    elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
        OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(IS_ABSOLUTE "${runtime}" AND EXISTS "${runtime}")
        file(REAL_PATH "${runtime}" sanitizer_runtime)
      endif()
    endif()
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_SOURCE_DIR}/tools/asan-run.sh ${sanitizer_runtime})
endif()

# Fuzzing (the fuzz preset): every target is compiled with libFuzzer's coverage; the harnesses
# under tests/fuzz link libFuzzer itself.
option(VELMORANT_FUZZ "Build the fuzz harnesses with libFuzzer (clang)" OFF)
if(VELMORANT_FUZZ)
  if(VELMORANT_WEB OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELMORANT_FUZZ needs a desktop build with clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(VELMORANT_WEB)
  # Debian's Emscripten finds Node's modules (acorn) for optimised links only through NODE_PATH:
  # set it for every link, whoever runs the build.
  set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
