/*
 * Checks how listeners compare with each other and what calling one does. A table of listener
 * pairs is compared in both directions, covering member operations, free operations, closures and
 * empty listeners. Further tests call a bound listener with an event and with null, and then an
 * empty one; the receiver records what reaches it, so the effect of a call can be read back.
 */
#include "framework/events/Listener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PelkGame::Framework {
namespace {

struct PingEvt : EventArgs {
  int value = 0;
};

struct Receiver {
  // A null event is stored as -1, so a call that arrived with null differs from a call that never
  // arrived.
  std::vector<int> seen;
  void OnPing(const PingEvt* e) { seen.push_back(e ? e->value : -1); }
  void OnOther(const PingEvt*) {}
  void OnConst(const PingEvt*) const {}
};

void FreePing(const PingEvt*) {}
void OtherFreePing(const PingEvt*) {}

TEST(Listener, IdentityFollowsTheObjectAndTheOperation) {
  Receiver first;
  Receiver second;
  const Receiver& firstAsConst = first;
  const auto bound = Listener<PingEvt>::Bind<&Receiver::OnPing>(first);
  // Kept in a variable because a closure equals only its own copies; the same lambda written out
  // twice gives two unequal listeners.
  const auto closure = Listener<PingEvt>([](const PingEvt*) {});

  struct Case {
    const char* name;
    Listener<PingEvt> a;
    Listener<PingEvt> b;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"same object and operation, made anew", bound, Listener<PingEvt>::Bind<&Receiver::OnPing>(first), true},
      {"same operation on another object", bound, Listener<PingEvt>::Bind<&Receiver::OnPing>(second), false},
      {"another operation on the same object", bound, Listener<PingEvt>::Bind<&Receiver::OnOther>(first), false},
      {"const operation bound through const and non-const access",
       Listener<PingEvt>::Bind<&Receiver::OnConst>(firstAsConst), Listener<PingEvt>::Bind<&Receiver::OnConst>(first),
       true},
      {"free operation made anew", Listener<PingEvt>::Bind<&FreePing>(), Listener<PingEvt>::Bind<&FreePing>(), true},
      {"two free operations", Listener<PingEvt>::Bind<&FreePing>(), Listener<PingEvt>::Bind<&OtherFreePing>(), false},
      {"a closure and its copy", closure, closure, true},
      {"two closures of the same code", Listener<PingEvt>([](const PingEvt*) {}),
       Listener<PingEvt>([](const PingEvt*) {}), false},
      {"two empty listeners", Listener<PingEvt>(), Listener<PingEvt>(), true},
      {"empty and bound", Listener<PingEvt>(), bound, false},
      {"empty and closure", Listener<PingEvt>(), closure, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a == c.b, c.equal);
    // Equality must not depend on the side a listener stands on, so each pair is also compared the
    // other way round.
    EXPECT_EQ(c.b == c.a, c.equal);
  }
}

TEST(Listener, CallsTheBoundOperationOnItsReceiver) {
  Receiver receiver;
  const auto listener = Listener<PingEvt>::Bind<&Receiver::OnPing>(receiver);
  PingEvt ping;
  ping.value = 7;
  listener(&ping);
  // Null is passed on to the receiver, not dropped, which gives the -1 after the 7.
  listener(nullptr);
  EXPECT_EQ(receiver.seen, (std::vector<int>{7, -1}));
}

TEST(Listener, EmptyListenerDoesNothingWhenCalled) {
  const Listener<PingEvt> empty;
  EXPECT_TRUE(empty.IsEmpty());
  empty(nullptr);
  EXPECT_FALSE(Listener<PingEvt>([](const PingEvt*) {}).IsEmpty());
}

}  // namespace
}  // namespace PelkGame::Framework
