/*
 * Replaces the global operator new and delete with malloc and free, counting calls of new for
 * tests to compare.
 */
#include "framework/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which would look like exhausted memory.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace VexloTest {

long AllocationCount() { return allocations; }

}  // namespace VexloTest
