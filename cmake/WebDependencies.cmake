# Web build: Emscripten supplies GLFW, WebGL 2 and OpenAL. Header-only packages come through
# a folder of links (never /usr/include, which would pull the host's libc headers).
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${WEB_INCLUDE})
foreach(pair "nlohmann;/usr/include/nlohmann" "glm;/usr/include/glm" "stb;/usr/include/stb")
  list(GET pair 0 name)
  list(GET pair 1 target)
  if(NOT EXISTS ${WEB_INCLUDE}/${name})
    file(CREATE_LINK ${target} ${WEB_INCLUDE}/${name} SYMBOLIC)
  endif()
endforeach()
target_include_directories(dep_json SYSTEM INTERFACE ${WEB_INCLUDE})
target_include_directories(dep_glm SYSTEM INTERFACE ${WEB_INCLUDE})
target_include_directories(dep_stb SYSTEM INTERFACE ${WEB_INCLUDE}/stb)

set(WEB_FLAGS -fwasm-exceptions)
add_compile_options(${WEB_FLAGS})
add_link_options(${WEB_FLAGS})

target_link_options(dep_window INTERFACE -sUSE_GLFW=3)
target_link_options(dep_gles INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
target_link_libraries(dep_openal INTERFACE openal)

# Bullet, built from Debian's source package by tools/build-web-bullet.sh into the build folder.
set(WEB_BULLET_DIR ${CMAKE_BINARY_DIR}/bullet-web CACHE PATH "Bullet built for the web")
if(EXISTS ${WEB_BULLET_DIR}/include)
  target_include_directories(dep_bullet SYSTEM INTERFACE ${WEB_BULLET_DIR}/include/bullet)
  target_link_libraries(dep_bullet INTERFACE
    ${WEB_BULLET_DIR}/lib/libBulletDynamics.a
    ${WEB_BULLET_DIR}/lib/libBulletCollision.a
    ${WEB_BULLET_DIR}/lib/libLinearMath.a)
endif()
