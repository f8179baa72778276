#pragma once

namespace VexloTest {

// Calls of the global operator new so far in this test executable (which replaces the allocator
// by linking AllocationCount.cpp).
long AllocationCount();

}  // namespace VexloTest
