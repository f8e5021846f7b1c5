# The velmorant executable of the web build (included by app/CMakeLists.txt): velmorant.js,
# velmorant.wasm and velmorant.data (the repository's assets/ mounted at /assets) in the app
# folder of the build, beside the HTML shell copied from web/. Never .html straight from the
# linker: Debian's Emscripten lacks the minifier that needs.
set_target_properties(velmorant PROPERTIES SUFFIX ".js")

target_link_options(velmorant PRIVATE
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sUSE_GLFW=3
  -lopenal
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  # What the shell calls on: the file system (IndexedDB mount and its sync) and C entry points.
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','cwrap','UTF8ToString']")

# Assets are packed into velmorant.data from a staged copy (tools/stage-web-assets.py): no build
# files, and fonts cut down to the glyphs the build's texts use. VELMORANT_WEB_TEXT_SKIP lists
# source folders whose texts this build never shows (a release build leaves out the developer
# tools), so their characters do not keep glyphs.
set(VELMORANT_WEB_TEXT_SKIP "" CACHE STRING "source folders (from the repository root) whose texts the web build never shows")
set(VELMORANT_ASSETS_DIR ${VELMORANT_ROOT}/assets)
set(VELMORANT_STAGED_ASSETS ${CMAKE_CURRENT_BINARY_DIR}/staged-assets)
set(text_roots app content engine game input kit sdk services)
file(GLOB_RECURSE VELMORANT_ASSET_FILES CONFIGURE_DEPENDS ${VELMORANT_ASSETS_DIR}/*)
set(text_files)
set(stage_args)
foreach(root ${text_roots})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${VELMORANT_ROOT}/${root}/*.h ${VELMORANT_ROOT}/${root}/*.cpp)
  list(APPEND text_files ${files})
  list(APPEND stage_args --text ${VELMORANT_ROOT}/${root})
endforeach()
foreach(skip ${VELMORANT_WEB_TEXT_SKIP})
  list(APPEND stage_args --skip ${VELMORANT_ROOT}/${skip})
endforeach()
set(stamp ${CMAKE_CURRENT_BINARY_DIR}/staged-assets.stamp)
add_custom_command(OUTPUT ${stamp}
  COMMAND /usr/bin/python3 ${VELMORANT_ROOT}/tools/stage-web-assets.py ${VELMORANT_ASSETS_DIR}
          ${VELMORANT_STAGED_ASSETS} ${stage_args}
  COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
  DEPENDS ${VELMORANT_ASSET_FILES} ${text_files} ${VELMORANT_ROOT}/tools/stage-web-assets.py
  COMMENT "Web assets: staged, fonts cut to the build's texts")
add_custom_target(velmorant_web_assets DEPENDS ${stamp})
add_dependencies(velmorant velmorant_web_assets)
target_link_options(velmorant PRIVATE "SHELL:--preload-file ${VELMORANT_STAGED_ASSETS}@/assets")
set_property(TARGET velmorant APPEND PROPERTY LINK_DEPENDS ${stamp})

# The shell: the top-level files of web/ (page, styles, scripts), copied next to the program
# whenever one of them changes.
file(GLOB VELMORANT_SHELL_FILES CONFIGURE_DEPENDS
  ${VELMORANT_ROOT}/web/*.html ${VELMORANT_ROOT}/web/*.css ${VELMORANT_ROOT}/web/*.js
  ${VELMORANT_ROOT}/web/*.png ${VELMORANT_ROOT}/web/*.ico ${VELMORANT_ROOT}/web/*.webmanifest)
set(shell_outputs)
foreach(file ${VELMORANT_SHELL_FILES})
  get_filename_component(name ${file} NAME)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${output}
    COMMAND node ${VELMORANT_ROOT}/tools/precompress.mjs ${CMAKE_CURRENT_BINARY_DIR} ${name}
    DEPENDS ${file} ${VELMORANT_ROOT}/tools/precompress.mjs
    COMMENT "Web shell: ${name}")
  list(APPEND shell_outputs ${output})
endforeach()
add_custom_target(velmorant_web_shell ALL DEPENDS ${shell_outputs})
add_dependencies(velmorant velmorant_web_shell)

# Precompressed copies (NAME.br, NAME.gz) of what the page downloads, for web/serve.mjs and
# static hosts (docs/WEB.md).
add_custom_command(TARGET velmorant POST_BUILD
  COMMAND node ${VELMORANT_ROOT}/tools/precompress.mjs ${CMAKE_CURRENT_BINARY_DIR} velmorant.js velmorant.wasm velmorant.data
  COMMENT "Web build: precompressed copies")

# The build's version and its service worker (tools/stamp-web-build.mjs): build.json and
# service-worker.js, from the files above, after every build that may have changed them.
add_custom_target(velmorant_web_stamp ALL
  COMMAND node ${VELMORANT_ROOT}/tools/stamp-web-build.mjs ${CMAKE_CURRENT_BINARY_DIR}
  DEPENDS ${VELMORANT_ROOT}/tools/stamp-web-build.mjs ${VELMORANT_ROOT}/web/offline/service-worker.js
  COMMENT "Web build: version and service worker"
  VERBATIM)
add_dependencies(velmorant_web_stamp velmorant velmorant_web_shell)
