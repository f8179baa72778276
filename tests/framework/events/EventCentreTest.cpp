/*
 * Pins how the event centre keeps listeners by record type and calls them in turn. Recorders
 * append to one shared journal, so a test compares the exact order of calls, and Bind or a closure
 * supplies the listener. The parameterised cases change the subscriptions or dispatch again from
 * inside a running dispatch, where the outcome depends on list positions. The final tests cover
 * the type check in the wrapper and the process-wide instance.
 */
#include "framework/events/EventCentre.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace PelkGame::Framework {
namespace {

struct PingEvt : EventArgs {
  int value = 0;
};
struct PongEvt : EventArgs {};

using Journal = std::vector<std::string>;

// Writes "<name>:<value>" for each call ("<name>:empty" for an empty record), then runs its action
// on the first call only.
class Recorder {
 public:
  Recorder(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}

  void OnPing(const PingEvt* e) {
    journal.push_back(name + ":" + (e ? std::to_string(e->value) : "empty"));
    if (action && !acted) {
      // Set before the action runs, because the action may dispatch again and re-enter this
      // method; otherwise the nested case would recurse without end.
      acted = true;
      action();
    }
  }
  void OnPong(const PongEvt*) { journal.push_back(name + ":pong"); }
  void OnAny(const EventArgs*) { journal.push_back(name + ":any"); }

  std::function<void()> action;

 private:
  std::string name;
  // Held by reference, so the journal must outlive the recorder.
  Journal& journal;
  bool acted = false;
};

// Builds a new listener on every call. Removal still works with it, since bound listeners are
// matched by object and handler, not by identity.
Listener<PingEvt> PingOf(Recorder& recorder) { return Listener<PingEvt>::Bind<&Recorder::OnPing>(recorder); }

// Members are public so that the re-entry cases below can arrange them.
class EventCentreTest : public ::testing::Test {
 public:
  void Ping(int value) {
    PingEvt ping;
    ping.value = value;
    // Listeners run before Dispatch returns, so a record on the stack lives long enough.
    centre.Dispatch<PingEvt>(&ping);
  }
  // The journal of one dispatch.
  Journal PingAndTake(int value) {
    // Clearing first keeps calls from earlier dispatches out of the result.
    journal.clear();
    Ping(value);
    return journal;
  }

  EventCentre centre;
  // Declared ahead of the recorders, which take a reference to it, so it is built before them and
  // destroyed after them.
  Journal journal;
  Recorder a{"a", journal};
  Recorder b{"b", journal};
  Recorder c{"c", journal};
  Recorder d{"d", journal};
};

TEST_F(EventCentreTest, ListenersRunInSubscriptionOrderAndKeepItAfterARemoval) {
  centre.AddListener(PingOf(a));
  centre.AddListener(PingOf(b));
  centre.AddListener(PingOf(c));
  EXPECT_EQ(PingAndTake(1), (Journal{"a:1", "b:1", "c:1"}));
  centre.RemoveListener(PingOf(b));
  EXPECT_EQ(PingAndTake(2), (Journal{"a:2", "c:2"}));
}

TEST_F(EventCentreTest, DuplicateSubscriptionIsCalledTwiceAndOneRemovalTakesTheEarlierOne) {
  centre.AddListener(PingOf(a));
  centre.AddListener(PingOf(b));
  centre.AddListener(PingOf(a));
  EXPECT_EQ(PingAndTake(1), (Journal{"a:1", "b:1", "a:1"}));
  // Removal takes the first match only: a, b, a becomes b, a, so the remaining a now runs after b.
  centre.RemoveListener(PingOf(a));
  EXPECT_EQ(PingAndTake(2), (Journal{"b:2", "a:2"}));
}

TEST_F(EventCentreTest, RemovalMatchesTheSameObjectAndHandlerOnly) {
  Recorder twin{"a", journal};  // same name and class, another object
  centre.AddListener(PingOf(a));
  centre.RemoveListener(PingOf(twin));
  centre.RemoveListener(Listener<PingEvt>([](const PingEvt*) {}));
  EXPECT_EQ(PingAndTake(1), (Journal{"a:1"}));
  centre.RemoveListener(PingOf(a));  // a listener made anew from the same pair
  EXPECT_EQ(PingAndTake(2), Journal{});
}

TEST_F(EventCentreTest, ClosureIsRemovedOnlyThroughItselfOrACopy) {
  const Listener<PingEvt> closure([this](const PingEvt*) { journal.push_back("closure"); });
  centre.AddListener(closure);
  // The same code and capture do not make two closures equal; this one is a different listener,
  // and the removal does nothing.
  centre.RemoveListener(Listener<PingEvt>([this](const PingEvt*) { journal.push_back("closure"); }));
  EXPECT_EQ(PingAndTake(1), (Journal{"closure"}));
  // A copy keeps the identity of its source, so a subscriber can store one and use it to
  // unsubscribe later.
  const Listener<PingEvt> copy = closure;
  centre.RemoveListener(copy);
  EXPECT_EQ(PingAndTake(2), Journal{});
}

TEST_F(EventCentreTest, RecordTypesAreIndependent) {
  centre.AddListener(PingOf(a));
  centre.AddListener(Listener<PongEvt>::Bind<&Recorder::OnPong>(b));
  EXPECT_EQ(PingAndTake(1), (Journal{"a:1"}));
  journal.clear();
  // A null record carries no type of its own, so the template argument alone selects the
  // listeners.
  centre.Dispatch<PongEvt>(nullptr);
  EXPECT_EQ(journal, (Journal{"b:pong"}));
  centre.RemoveListener(Listener<PongEvt>::Bind<&Recorder::OnPong>(a));  // a listens to pings only
  EXPECT_EQ(PingAndTake(2), (Journal{"a:2"}));
}

TEST_F(EventCentreTest, TypeKeyIsTheTypeTheCallerNames) {
  centre.AddListener(PingOf(a));
  centre.AddListener(Listener<EventArgs>::Bind<&Recorder::OnAny>(b));
  PingEvt ping;
  // The object is a PingEvt, yet only the EventArgs listener runs: the lookup uses the named type,
  // with no search of derived or base types.
  centre.Dispatch<EventArgs>(&ping);
  EXPECT_EQ(journal, (Journal{"b:any"}));
}

TEST_F(EventCentreTest, EmptyRecordReachesEachListenerEmpty) {
  centre.AddListener(PingOf(a));
  centre.AddListener(PingOf(b));
  centre.Dispatch<PingEvt>(nullptr);
  EXPECT_EQ(journal, (Journal{"a:empty", "b:empty"}));
}

TEST_F(EventCentreTest, TypesNobodySubscribedToAreQuiet) {
  // Removal and dispatch are quiet both for a type that was never subscribed and, further down,
  // for one whose last listener has gone.
  EXPECT_NO_THROW(centre.RemoveListener(PingOf(a)));
  EXPECT_NO_THROW(Ping(1));
  centre.AddListener(PingOf(a));
  centre.RemoveListener(PingOf(a));
  EXPECT_NO_THROW(centre.RemoveListener(PingOf(a)));
  EXPECT_EQ(PingAndTake(2), Journal{});
}

TEST_F(EventCentreTest, EmptyListenerSubscribesAsANoOpAndIsRemovedByAnEmptyListener) {
  // An empty listener still takes a place in the list, which matters for the position-based case
  // RemovingAnEarlierEmptyListenerSkipsTheNextListener.
  centre.AddListener(Listener<PingEvt>());
  centre.AddListener(PingOf(a));
  centre.AddListener(PingOf(b));
  EXPECT_EQ(PingAndTake(1), (Journal{"a:1", "b:1"}));
  centre.RemoveListener(Listener<PingEvt>());
  centre.RemoveListener(Listener<PingEvt>());  // none left: a and b stay
  EXPECT_EQ(PingAndTake(2), (Journal{"a:2", "b:2"}));
}

TEST_F(EventCentreTest, FailureInAListenerReachesThePublisherAndStopsTheDispatch) {
  centre.AddListener(PingOf(a));
  centre.AddListener(Listener<PingEvt>([](const PingEvt*) { throw std::runtime_error("listener failed"); }));
  centre.AddListener(PingOf(b));
  // The exception leaves Dispatch unchanged. a had already run and keeps its entry, while b, after
  // the failing listener, is not reached.
  EXPECT_THROW(Ping(1), std::runtime_error);
  EXPECT_EQ(journal, (Journal{"a:1"}));
}

// One re-entry scenario: first is the journal of the dispatch in which the action fires, second
// that of the next dispatch, when the changed list is walked undisturbed.
struct ReentryCase {
  const char* name;
  // Subscribes the recorders and gives some of them an action for their first call.
  std::function<void(EventCentreTest&)> arrange;
  Journal first;
  Journal second;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ReentryCase& c, std::ostream* out) { *out << c.name; }

class EventCentreReentryTest : public EventCentreTest, public ::testing::WithParamInterface<ReentryCase> {};

void SubscribeABC(EventCentreTest& t) {
  t.centre.AddListener(PingOf(t.a));
  t.centre.AddListener(PingOf(t.b));
  t.centre.AddListener(PingOf(t.c));
}

// The expectations describe a walk by index over the live list, with its end checked afresh at
// each step. An addition lands at the end and is still reached; a removal at or before the current
// index moves later listeners down one place, so the next one is passed over.
TEST_P(EventCentreReentryTest, ChangesDuringADispatchFollowTheIndexWalk) {
  GetParam().arrange(*this);
  EXPECT_EQ(PingAndTake(1), GetParam().first);
  EXPECT_EQ(PingAndTake(2), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Reentry, EventCentreReentryTest,
                         ::testing::Values(ReentryCase{"AddedForTheSameTypeRunsInTheSameDispatchAfterTheOthers",
                                                       [](EventCentreTest& t) {
                                                         SubscribeABC(t);
                                                         // d is appended at index 3 while the walk stands at
                                                         // 1, so it is called in the same dispatch. The
                                                         // action fires once, so d appears only once in the
                                                         // second journal.
                                                         t.b.action = [&t] { t.centre.AddListener(PingOf(t.d)); };
                                                       },
                                                       {"a:1", "b:1", "c:1", "d:1"},
                                                       {"a:2", "b:2", "c:2", "d:2"}},
                                           ReentryCase{"RemovingItselfSkipsTheNextListener",
                                                       [](EventCentreTest& t) {
                                                         SubscribeABC(t);
                                                         // b is at index 1; once it is gone c moves from 2 to
                                                         // 1, and the walk goes on at 2, which is now the
                                                         // end. c is missed this time only.
                                                         t.b.action = [&t] { t.centre.RemoveListener(PingOf(t.b)); };
                                                       },
                                                       {"a:1", "b:1"},
                                                       {"a:2", "c:2"}},
                                           ReentryCase{"RemovingAnEarlierOneSkipsTheNextListener",
                                                       [](EventCentreTest& t) {
                                                         SubscribeABC(t);
                                                         // Removing index 0 shifts b to 0 and c to 1, so the
                                                         // step to index 2 passes c.
                                                         t.b.action = [&t] { t.centre.RemoveListener(PingOf(t.a)); };
                                                       },
                                                       {"a:1", "b:1"},
                                                       {"b:2", "c:2"}},
                                           ReentryCase{"RemovingALaterOneMeansItIsNotCalled",
                                                       [](EventCentreTest& t) {
                                                         SubscribeABC(t);
                                                         // c lies ahead of the walk, so no listener is
                                                         // skipped; the list simply ends sooner.
                                                         t.b.action = [&t] { t.centre.RemoveListener(PingOf(t.c)); };
                                                       },
                                                       {"a:1", "b:1"},
                                                       {"a:2", "b:2"}},
                                           ReentryCase{"RemovingAnEarlierEmptyListenerSkipsTheNextListener",
                                                       [](EventCentreTest& t) {
                                                         t.centre.AddListener(Listener<PingEvt>());
                                                         SubscribeABC(t);
                                                         // The list is empty, a, b, c with b at index 2.
                                                         // Dropping the empty one moves c from 3 to 2, and
                                                         // the walk continues at 3, past the end.
                                                         t.b.action = [&t] {
                                                           t.centre.RemoveListener(Listener<PingEvt>());
                                                         };
                                                       },
                                                       {"a:1", "b:1"},
                                                       {"a:2", "b:2", "c:2"}},
                                           ReentryCase{"NestedDispatchRunsToItsEndBeforeTheOuterGoesOn",
                                                       [](EventCentreTest& t) {
                                                         SubscribeABC(t);
                                                         // The inner dispatch calls b again, but its action
                                                         // has already been used, so the recursion stops
                                                         // after one level. The outer walk then resumes with
                                                         // c.
                                                         t.b.action = [&t] { t.Ping(9); };
                                                       },
                                                       {"a:1", "b:1", "a:9", "b:9", "c:9", "c:1"},
                                                       {"a:2", "b:2", "c:2"}}),
                         [](const ::testing::TestParamInfo<ReentryCase>& info) {
                           // The case name becomes part of the test name, so it must be unique and
                           // made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST(EventCentreHolder, WrapperRefusesARecordOfAnotherType) {
  int calls = 0;
  const auto wrapper = Holder::CreateListener<PingEvt>(Listener<PingEvt>([&calls](const PingEvt*) { ++calls; }));
  PongEvt pong;
  // The wrapper takes any event record and checks its type before calling the listener; the final
  // count of 1 comes from the null call alone, which passes through.
  EXPECT_THROW(wrapper(&pong), std::bad_cast);
  wrapper(nullptr);
  EXPECT_EQ(calls, 1);
}

TEST(EventCentreInstance, IsOneCentreForTheWholeProcess) {
  EXPECT_EQ(&EventCentre::Instance(), &EventCentre::Instance());
  int calls = 0;
  const Listener<PongEvt> listener([&calls](const PongEvt*) { ++calls; });
  EventCentre::Instance().AddListener(listener);
  EventCentre::Instance().Dispatch<PongEvt>(nullptr);
  // The instance outlives this test and the closure refers to the local calls, so leaving it
  // subscribed would let a later dispatch write to a dead variable.
  EventCentre::Instance().RemoveListener(listener);
  EventCentre::Instance().Dispatch<PongEvt>(nullptr);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace PelkGame::Framework
