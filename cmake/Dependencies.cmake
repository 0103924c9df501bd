# The browser build brings its own (cmake/Web.cmake); the rest of this file is the desktop's.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/Web.cmake)
  return()
endif()

# Every third-party dependency comes from a Debian package (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(SQLite3 REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Only to keep ALSA's own complaints (no sound card) off the terminal; SDL loads it itself.
pkg_check_modules(ALSA IMPORTED_TARGET alsa)

# stb is header-only; Debian puts it under /usr/include/stb.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

if(SPIREWARDEN_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SPIREWARDEN_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The engine and the game are object libraries linked whole into every program, so that
# components registering themselves at static initialisation are never dropped by the linker.
function(spirewarden_link_whole target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
