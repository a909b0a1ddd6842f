# The combat benchmark plays in the demo's wood as the build lays it out.
if(TARGET bench_combat_step)
  target_compile_definitions(bench_combat_step PRIVATE KV5_BUILD_DIR="${CMAKE_BINARY_DIR}")
endif()
