// tests/test_globals.h: the one helper that gives every unit test the game's
// globals as the test program started with them.
//
// How to use it: nothing to call. A listener (tests/test_globals.cpp) copies
// the globals on its list when the program starts and puts them back after
// every test, and after every test it also frees what the game keeps on the
// heap (script instances, journal entries). So a test may change any listed
// global freely and must not count on what another test left behind; the
// whole suite passes as one process and in shuffled order
// (`kv5_tests --gtest_shuffle`).
//
// A global that is not on the list yet: add one line to the list in
// tests/test_globals.cpp, or keep it from your own test file, at namespace
// scope:
//     KV5_TEST_GLOBAL(my_global);           // a plain record or array
//     KV5_TEST_RESET(my_free_everything);   // void(): frees a heap table
// Only plain, trivially copyable records are copied: a pointer to something a
// test loads or frees (a picture, a sound, a window) is not a global to keep.
//
// test_globals::restore_all() puts everything back in the middle of a test.
// Set-up shared by a whole suite belongs in SetUp: each test's start is
// restored, and a SetUpTestSuite's changes last only until its suite ends.
#pragma once
#include <cstddef>
#include <type_traits>

namespace test_globals {

void keep_bytes(void* address, size_t size);
void keep_reset(void (*reset)());
void restore_all();

template <typename T>
bool keep(T& global) {
  static_assert(std::is_trivially_copyable_v<T>, "only plain records can be copied back");
  keep_bytes(&global, sizeof global);
  return true;
}

inline bool reset_with(void (*reset)()) {
  keep_reset(reset);
  return true;
}

}  // namespace test_globals

#define KV5_TEST_GLOBAL_JOIN2(a, b) a##b
#define KV5_TEST_GLOBAL_JOIN(a, b) KV5_TEST_GLOBAL_JOIN2(a, b)
#define KV5_TEST_GLOBAL(name)                                             \
  [[maybe_unused]] static const bool KV5_TEST_GLOBAL_JOIN(kv5_kept_, __LINE__) = \
      test_globals::keep(name)
#define KV5_TEST_RESET(function)                                          \
  [[maybe_unused]] static const bool KV5_TEST_GLOBAL_JOIN(kv5_reset_, __LINE__) = \
      test_globals::reset_with(function)
