#pragma once

#include <cstddef>

namespace VexloTest {

// Calls of the global operator new so far in this executable, on every thread. Linking this library replaces the
// global allocator with a counting one, so only programs that count allocations link it.
std::size_t AllocationCount();

}  // namespace VexloTest
