# The whole game under test: replays of recorded input logs and the soak.
# Each case runs the game from start-up in a child process of its own, so
# they sit in their own program, outside the unit suite's shared process.
file(GLOB WHOLE_GAME_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/whole_game/*.cpp")
add_executable(kv5_whole_game ${WHOLE_GAME_SOURCES})
target_include_directories(kv5_whole_game PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(kv5_whole_game PRIVATE kv5game GTest::gtest GTest::gtest_main)
target_compile_definitions(kv5_whole_game PRIVATE
  KV5_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KV5_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(kv5_whole_game content)
gtest_discover_tests(kv5_whole_game WORKING_DIRECTORY "${CMAKE_BINARY_DIR}" DISCOVERY_TIMEOUT 120
  TEST_FILTER "-*long*" PROPERTIES LABELS whole_game ENVIRONMENT "SDL_AUDIODRIVER=dummy")
# The long soak: ctest --test-dir build -C soak -L soak_long
add_test(NAME whole_game.soak_long COMMAND kv5_whole_game --gtest_filter=Soak.long_from_several_seeds
  CONFIGURATIONS soak)
set_tests_properties(whole_game.soak_long PROPERTIES LABELS soak_long TIMEOUT 7200
  ENVIRONMENT "SDL_AUDIODRIVER=dummy")
