# Zone entry and a game frame in each program's renderer, on the built demo scenario.
if(TARGET bench_renderers_in_game)
  target_compile_definitions(bench_renderers_in_game PRIVATE KV5_BUILD_DIR="${CMAKE_BINARY_DIR}")
endif()
