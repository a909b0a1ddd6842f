# The crowd benchmark reads the built demo scenario and its generated art.
if(TARGET bench_zone_crowd)
  target_compile_definitions(bench_zone_crowd PRIVATE KV5_BUILD_DIR="${CMAKE_BINARY_DIR}")
endif()
