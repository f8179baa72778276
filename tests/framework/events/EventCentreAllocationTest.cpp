/*
 * Checks that dispatching to member, closure and free-function listeners allocates no memory, by
 * comparing AllocationCount before and after. The second test shows that the count does rise on
 * subscription, without which a zero would prove nothing.
 */
#include "framework/events/EventCentre.h"

#include <gtest/gtest.h>

#include <array>

#include "support/AllocationCount.h"

namespace PelkGame::Framework {
namespace {

using VexloTest::AllocationCount;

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

  // Taken after the subscriptions, whose own allocations must not count.
  const std::size_t before = AllocationCount();
  for (int i = 0; i < 100; ++i) centre.Dispatch<PingEvt>(&ping);
  const std::size_t during = AllocationCount() - before;

  EXPECT_EQ(during, 0);
  // Two of the three listeners add 1 per dispatch, as wide[0] is 0: 100 * 2 = 200.
  EXPECT_EQ(counter.sum, 200);
}

TEST(EventCentreAllocation, CounterSeesAllocations) {
  const std::size_t before = AllocationCount();
  EventCentre centre;
  centre.AddListener(Listener<PingEvt>::Bind<&FreePing>());
  EXPECT_GT(AllocationCount(), before);
}

}  // namespace
}  // namespace PelkGame::Framework
