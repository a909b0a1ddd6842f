# The renderer benchmark also drives SDL's own software renderer for comparison.
if(TARGET bench_render)
  target_link_libraries(bench_render PRIVATE PkgConfig::SDL2)
endif()
