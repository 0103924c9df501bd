# Each layer's target sees only the layers below it on its include path, so a wrong-way
# include fails to compile: the engine's sources find engine/ only, the game's find engine/
# and game/. Everything above them (the program, tests, benchmarks, fuzzers, tools) uses the
# source root. tools/layers/check_layers.py checks the finer rules inside game/ in make test.
set(SPIREWARDEN_LAYER_INCLUDES "${CMAKE_BINARY_DIR}/layer-include")

function(spirewarden_layer_root name)
  set(root "${SPIREWARDEN_LAYER_INCLUDES}/${name}")
  file(MAKE_DIRECTORY "${root}")
  foreach(layer IN LISTS ARGN)
    if(NOT EXISTS "${root}/${layer}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${layer}" "${root}/${layer}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

spirewarden_layer_root(engine engine)
spirewarden_layer_root(game engine game)
