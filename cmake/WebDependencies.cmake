# Web build: Emscripten supplies GLFW, WebGL 2 and OpenAL. Header-only packages come through
# a folder of links (never /usr/include, which would pull the host's libc headers).
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${WEB_INCLUDE})
foreach(pair "nlohmann;/usr/include/nlohmann" "glm;/usr/include/glm" "stb;/usr/include/stb")
  list(GET pair 0 name)
  list(GET pair 1 target)
  if(NOT EXISTS ${target})
    message(FATAL_ERROR "${target} is missing: run tools/install.sh")
  endif()
  if(NOT EXISTS ${WEB_INCLUDE}/${name})
    file(CREATE_LINK ${target} ${WEB_INCLUDE}/${name} SYMBOLIC)
  endif()
endforeach()
target_include_directories(dep_json SYSTEM INTERFACE ${WEB_INCLUDE})
target_include_directories(dep_glm SYSTEM INTERFACE ${WEB_INCLUDE})
target_include_directories(dep_stb SYSTEM INTERFACE ${WEB_INCLUDE}/stb)

# The engine catches a component's exception and goes on: exceptions on, everywhere.
set(WEB_FLAGS -fwasm-exceptions)
add_compile_options(${WEB_FLAGS})
add_link_options(${WEB_FLAGS})
# Its libc++ only has <experimental/coroutine> (see engine/core/Coroutine.h), which its clang
# calls deprecated at every co_await.
add_compile_options(-Wno-deprecated-experimental-coroutine)

target_link_options(dep_window INTERFACE -sUSE_GLFW=3)
target_link_options(dep_gles INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
target_link_libraries(dep_openal INTERFACE openal)

# Bullet, built from Debian's source package by tools/build-bullet.sh into the build folder
# (tools/install.sh --web BUILD_DIR runs it; `make test` and `make web` do so); linked in
# cmake/Dependencies.cmake.
set(WEB_BULLET_DIR ${CMAKE_BINARY_DIR}/bullet-web CACHE PATH "Bullet built for the web")

# The reference Ogg and Vorbis decoders, built from Debian's source packages by
# tools/build-web-vorbis.sh into the build folder (tools/install.sh --web BUILD_DIR runs it).
set(WEB_VORBIS_DIR ${CMAKE_BINARY_DIR}/vorbis-web CACHE PATH "Ogg and Vorbis built for the web")
foreach(lib vorbis ogg)
  if(NOT EXISTS ${WEB_VORBIS_DIR}/lib/lib${lib}.a)
    message(FATAL_ERROR "Ogg and Vorbis for the web are missing in ${WEB_VORBIS_DIR}: "
      "run tools/install.sh --web ${CMAKE_BINARY_DIR}")
  endif()
  target_link_libraries(dep_vorbis INTERFACE ${WEB_VORBIS_DIR}/lib/lib${lib}.a)
endforeach()
target_include_directories(dep_vorbis SYSTEM INTERFACE ${WEB_VORBIS_DIR}/include)

if(VELMORANT_TESTS)
  # GoogleTest from Debian's sources (package googletest), built with this toolchain as part of
  # the web build: the same GTest::gtest and GTest::gmock targets as on the desktop.
  set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
  if(NOT EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "${GTEST_SOURCE_DIR} is missing: run tools/install.sh")
  endif()
  set(BUILD_GMOCK ON)
  set(INSTALL_GTEST OFF)
  set(gtest_disable_pthreads ON)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

  # Test programs run under Node, which must not fetch (Node 20's fetch breaks Emscripten's
  # loader). They see the machine's real files (NODERAWFS: test data beside the sources, temporary
  # folders), flush their output and return main's exit code, and their heap grows as needed.
  # What they cannot have there is the browser: IndexedDB, a canvas, WebGL, audio.
  find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR MATCHES "--no-experimental-fetch")
    set(CMAKE_CROSSCOMPILING_EMULATOR "${NODE_EXECUTABLE};--no-experimental-fetch"
      CACHE STRING "Runs the web build's programs" FORCE)
  endif()
  target_link_options(gtest INTERFACE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
  # Test code (not the engine it tests, built once at -O2 for the game too) at -O1: it compiles
  # and links markedly faster.
  target_compile_options(gtest INTERFACE -O1)
  target_link_options(gtest INTERFACE -O1)

  # Which test programs the web build makes and runs (a regular expression on their names).
  # The engine's programs check what differs under WebAssembly; the layers above are plain C++
  # that the desktop and sanitizer builds already test.
  set(VELMORANT_WEB_TESTS "^engine_" CACHE STRING "Test programs of the web build (regex on names)")
endif()
