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

# Assets are packed into velmorant.data; relink when any of them changes.
set(VELMORANT_ASSETS_DIR ${VELMORANT_ROOT}/assets)
file(GLOB_RECURSE VELMORANT_ASSET_FILES CONFIGURE_DEPENDS ${VELMORANT_ASSETS_DIR}/*)
if(VELMORANT_ASSET_FILES)
  target_link_options(velmorant PRIVATE "SHELL:--preload-file ${VELMORANT_ASSETS_DIR}@/assets")
  set_property(TARGET velmorant APPEND PROPERTY LINK_DEPENDS ${VELMORANT_ASSET_FILES})
endif()

# The shell: the top-level files of web/ (page, styles, scripts), copied next to the program
# whenever one of them changes.
file(GLOB VELMORANT_SHELL_FILES CONFIGURE_DEPENDS
  ${VELMORANT_ROOT}/web/*.html ${VELMORANT_ROOT}/web/*.css ${VELMORANT_ROOT}/web/*.js
  ${VELMORANT_ROOT}/web/*.png ${VELMORANT_ROOT}/web/*.ico ${VELMORANT_ROOT}/web/*.webmanifest)
set(shell_outputs)
foreach(file ${VELMORANT_SHELL_FILES})
  get_filename_component(name ${file} NAME)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${output} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${output} DEPENDS ${file}
    COMMENT "Web shell: ${name}")
  list(APPEND shell_outputs ${output})
endforeach()
add_custom_target(velmorant_web_shell ALL DEPENDS ${shell_outputs})
add_dependencies(velmorant velmorant_web_shell)
