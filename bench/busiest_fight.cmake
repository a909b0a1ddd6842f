# The fight benchmark reads the built demo scenario and its generated art.
if(TARGET bench_busiest_fight)
  target_compile_definitions(bench_busiest_fight PRIVATE KV5_BUILD_DIR="${CMAKE_BINARY_DIR}")
endif()
