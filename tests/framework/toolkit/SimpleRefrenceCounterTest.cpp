/*
 * Drives a named reference counter up and down and watches its map, its status text and the
 * handler it calls. The fixture puts a recorder in evtHandler, so names reported as zero collect
 * in zeros. Comparing that list with the map tells an announced removal from a silent one.
 */
#include "framework/toolkit/SimpleRefrenceCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PelkGame {
namespace {

class ZeroRecorder : public ReferenceCounterEvtHandler {
 public:
  void OnRefrenceZero(const std::string& name) override { zeros.push_back(name); }
  std::vector<std::string> zeros;
};

class SimpleRefrenceCounterTest : public testing::Test {
 protected:
  SimpleRefrenceCounterTest() { counter.evtHandler = &recorder; }

  // Declared before counter and so destroyed after it, which keeps the pointer in evtHandler valid
  // for the counter's whole life.
  ZeroRecorder recorder;
  SimpleRefrenceCounter counter;
};

TEST_F(SimpleRefrenceCounterTest, ReachingZeroRemovesTheNameAndTellsTheHandlerOnce) {
  counter.Inc("a");
  counter.Inc("a");
  counter.Dec("a");
  EXPECT_EQ(counter.GetNameToCount().at("a"), 1);
  EXPECT_TRUE(recorder.zeros.empty());
  counter.Dec("a");
  EXPECT_FALSE(counter.GetNameToCount().contains("a"));
  EXPECT_EQ(recorder.zeros, std::vector<std::string>{"a"});
  // Neither name is in the map now, so these calls must not reach the handler.
  counter.Dec("a");
  counter.Dec("never");
  EXPECT_EQ(recorder.zeros.size(), 1u);
}

TEST_F(SimpleRefrenceCounterTest, StatusListsEveryNameWithATrailingComma) {
  EXPECT_EQ(counter.GetStatus(), "");
  counter.Inc("x");
  EXPECT_EQ(counter.GetStatus(), "x,1,");
  counter.Inc("b");
  counter.Inc("x");
  // b comes before x although x was added first: the status follows name order.
  EXPECT_EQ(counter.GetStatus(), "b,1,x,2,");
}

TEST_F(SimpleRefrenceCounterTest, ClearTellsNoOneAndTheMapIsTheLiveOne) {
  counter.Inc("a");
  SimpleRefrenceCounter::Counts& live = counter.GetNameToCount();
  counter.Clear();
  EXPECT_TRUE(live.empty());
  EXPECT_TRUE(recorder.zeros.empty());
  live["z"] = 3;
  EXPECT_EQ(counter.GetStatus(), "z,3,");
}

TEST_F(SimpleRefrenceCounterTest, WithoutAHandlerZeroOnlyRemoves) {
  counter.evtHandler = nullptr;
  counter.Inc("a");
  // The key passed here lives in the entry that this call removes, so Dec has to cope with a name
  // that refers into its own map.
  counter.Dec(counter.GetNameToCount().begin()->first);
  EXPECT_TRUE(counter.GetNameToCount().empty());
}

}  // namespace
}  // namespace PelkGame
