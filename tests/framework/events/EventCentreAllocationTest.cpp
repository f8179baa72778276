#include "framework/events/EventCentre.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>

namespace {

long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace PelkGame::Framework {
namespace {

struct PingEvt : EventArgs {
  int value = 0;
};

struct Counter {
  long sum = 0;
  void OnPing(const PingEvt* e) { sum += e->value; }
};

void FreePing(const PingEvt*) {}

TEST(EventCentreAllocation, DispatchAllocatesNothing) {
  EventCentre centre;
  Counter counter;
  // A capture larger than any small-object buffer.
  std::array<long, 8> wide{};
  centre.AddListener(Listener<PingEvt>::Bind<&Counter::OnPing>(counter));
  centre.AddListener(Listener<PingEvt>([wide, &counter](const PingEvt* e) { counter.sum += e->value + wide[0]; }));
  centre.AddListener(Listener<PingEvt>::Bind<&FreePing>());
  PingEvt ping;
  ping.value = 1;

  const long before = allocations;
  for (int i = 0; i < 100; ++i) centre.Dispatch<PingEvt>(&ping);
  const long during = allocations - before;

  EXPECT_EQ(during, 0);
  EXPECT_EQ(counter.sum, 200);
}

TEST(EventCentreAllocation, CounterSeesAllocations) {
  const long before = allocations;
  EventCentre centre;
  centre.AddListener(Listener<PingEvt>::Bind<&FreePing>());
  EXPECT_GT(allocations, before);
}

}  // namespace
}  // namespace PelkGame::Framework
