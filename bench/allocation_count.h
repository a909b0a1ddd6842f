// Counts every allocation of the process, the OpenGL driver's and SDL's
// included, by standing in for the C library's malloc family, and apart from
// them those of C++ code through operator new (ours; the C libraries never use
// it). Sanitizer builds bring their own allocator: there nothing is counted.
#pragma once
#include <atomic>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KV5_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define KV5_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef KV5_COUNTS_ALLOCATIONS
#define KV5_COUNTS_ALLOCATIONS 1
#endif

inline std::atomic<long> allocations_made{0};
inline std::atomic<long> allocations_by_new{0};

// The allocations of `frames` frames from the counts taken before them.
struct allocation_mark {
  long all = allocations_made.load();
  long by_new = allocations_by_new.load();
};
template <typename Counters>
void report_allocations(Counters& counters, const allocation_mark& before, long frames) {
  if (!KV5_COUNTS_ALLOCATIONS || frames <= 0) return;
  counters["allocations_per_frame"] = static_cast<double>(allocations_made.load() - before.all) / frames;
  counters["by_new_per_frame"] = static_cast<double>(allocations_by_new.load() - before.by_new) / frames;
}

#if KV5_COUNTS_ALLOCATIONS
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

inline void count_one() { allocations_made.fetch_add(1, std::memory_order_relaxed); }

void* malloc(size_t size) noexcept {
  count_one();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
  count_one();
  return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) noexcept {
  count_one();
  return __libc_realloc(block, size);
}
void free(void* block) noexcept { __libc_free(block); }
void* memalign(size_t alignment, size_t size) noexcept {
  count_one();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
  count_one();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
  count_one();
  void* block = __libc_memalign(alignment, size);
  if (!block) return 12;  // ENOMEM
  *out = block;
  return 0;
}
void* valloc(size_t size) noexcept {
  count_one();
  return __libc_memalign(4096, size);
}
void* pvalloc(size_t size) noexcept {
  count_one();
  return __libc_memalign(4096, (size + 4095) & ~static_cast<size_t>(4095));
}
}
#endif

#if KV5_COUNTS_ALLOCATIONS
void* operator new(size_t size) {
  allocations_by_new.fetch_add(1, std::memory_order_relaxed);
  if (void* block = malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }
#endif
