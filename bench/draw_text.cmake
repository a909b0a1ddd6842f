# The text benchmark draws from the generated font picture.
if(TARGET bench_draw_text)
  target_compile_definitions(bench_draw_text PRIVATE KV5_BUILD_DIR="${CMAKE_BINARY_DIR}")
endif()
