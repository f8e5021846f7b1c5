# velmorant_module(target): the compile settings every target of the project shares.
function(velmorant_module target)
  target_include_directories(${target} PUBLIC ${VELMORANT_ROOT})
  target_compile_features(${target} PUBLIC cxx_std_20)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wswitch)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      # A switch over an enumeration without `default:` gets a warning naming each value it has
      # no case for; a `default:` in a switch that covers every value would silence that for a
      # value added later, so it is a warning too.
      target_compile_options(${target} PRIVATE -Wcovered-switch-default)
    endif()
    if(VELMORANT_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# velmorant_library(name DIRS dir... [EXCLUDE dir...] DEPS target...): a static library made of
# every .cpp under the given folders, leaving out those under EXCLUDE (a folder that is a layer
# of its own). Globbing keeps the file lists out of the way of parallel work; CONFIGURE_DEPENDS
# re-globs on each build.
function(velmorant_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
  endforeach()
  if(NOT sources)
    # A layer without .cpp files of its own still needs one translation unit to be a library.
    set(empty_unit ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${empty_unit} "// ${name}: no translation units of its own.\n")
    set(sources ${empty_unit})
  endif()
  add_library(${name} STATIC ${sources})
  velmorant_module(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()
