# The replay benchmark plays a log of tests/replays/ on the built demo.
if(TARGET bench_replay_frames)
  target_compile_definitions(bench_replay_frames PRIVATE KV5_BUILD_DIR="${CMAKE_BINARY_DIR}"
    KV5_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_include_directories(bench_replay_frames PRIVATE "${CMAKE_SOURCE_DIR}/tests")
endif()
