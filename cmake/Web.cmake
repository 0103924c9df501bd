# The browser build's dependencies, in place of the Debian -dev packages of the desktop:
# SDL2, SDL2_mixer and SQLite's amalgamation built for wasm from Debian's source packages by
# scripts/install-web-deps into SPIREWARDEN_WEB_DEPS; the header-only libraries from Debian's
# -dev packages; GL, OpenAL, the HTML5 events and IndexedDB from emscripten itself.
set(SPIREWARDEN_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Where scripts/install-web-deps put the wasm libraries")
set(web_prefix "${SPIREWARDEN_WEB_DEPS}/prefix")
if(NOT EXISTS "${web_prefix}/lib/libSDL2.a" OR NOT EXISTS "${web_prefix}/src/sqlite3.c")
  message(FATAL_ERROR "the browser libraries are missing under ${web_prefix}: run scripts/install-web-deps ${SPIREWARDEN_WEB_DEPS}")
endif()

# Exceptions are part of the game's error handling. They are wasm's own (try/catch in the
# module), not emscripten's JavaScript ones, which send every call that may throw through a
# JavaScript trampoline and made the game about twice as slow. Routines resume each other
# through symmetric transfer, which needs wasm tail calls not to grow the stack.
add_compile_options(-fwasm-exceptions -mtail-call)
# clang 14 with libc++ 13 has only the experimental coroutine header (engine/core/Coroutine.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fwasm-exceptions -mtail-call)

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE "${web_prefix}/include")
add_library(nlohmann_json::nlohmann_json ALIAS web_headers)
add_library(web_fmt INTERFACE)
target_link_libraries(web_fmt INTERFACE web_headers)
target_compile_definitions(web_fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(fmt::fmt ALIAS web_fmt)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE "${web_prefix}/include/stb")
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(web_sqlite STATIC "${web_prefix}/src/sqlite3.c")
target_include_directories(web_sqlite SYSTEM PUBLIC "${web_prefix}/src")
# One thread, no extensions to load; exclusive locking, so that the analytics store's WAL keeps
# its index in memory: the browser's file system has no shared memory to map.
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION=1
  SQLITE_DEFAULT_LOCKING_MODE=1)
target_compile_options(web_sqlite PRIVATE -w)
set_target_properties(web_sqlite PROPERTIES UNITY_BUILD OFF)
add_library(SQLite::SQLite3 ALIAS web_sqlite)

add_library(web_sdl2 INTERFACE)
target_include_directories(web_sdl2 SYSTEM INTERFACE "${web_prefix}/include/SDL2")
target_link_libraries(web_sdl2 INTERFACE "${web_prefix}/lib/libSDL2.a")
add_library(SDL2::SDL2 ALIAS web_sdl2)
add_library(web_sdl2_mixer INTERFACE)
target_link_libraries(web_sdl2_mixer INTERFACE "${web_prefix}/lib/libSDL2_mixer.a" web_sdl2)
add_library(PkgConfig::SDL2_MIXER ALIAS web_sdl2_mixer)
add_library(web_epoxy INTERFACE)
target_include_directories(web_epoxy SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/cmake/web/include")
add_library(PkgConfig::EPOXY ALIAS web_epoxy)

function(spirewarden_link_whole target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
