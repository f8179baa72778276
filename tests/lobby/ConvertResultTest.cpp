/*
 * Checks the handle of a running conversion: polling it, reading its outcome, and giving up the
 * Java object behind it. Convert plays the lobby's part and polls until the result is final, then
 * reads the path after a success or the message after a failure, never both. The handle owns the
 * Java object, so its release appears in the call log when the last holder goes, whether or not
 * the conversion has finished.
 */
#include "lobby/ConvertResult.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "ScriptedPlugin.h"
#include "lobby/AndroidNative.h"
#include "platform/java/JavaException.h"

namespace Pelk::Vexlo {
namespace {

using LobbyTest::Calls;
using LobbyTest::ScriptedPlugin;

struct Outcome {
  bool succeed;
  std::string content;
};

// The lobby's conversion routine: polls at once and then while processing (every 0.5 s in the
// lobby), reading the progress between polls.
Outcome Convert(ConvertResult& result) {
  for (;;) {
    // Polls before any wait, so a conversion that is already done costs a single poll. Progress is
    // read only after a poll that was not final.
    const std::int32_t code = result.GetResult();
    if (code == ConvertResult::result_succeed) return {true, result.GetPath()};
    if (code == ConvertResult::result_failed) return {false, result.GetFailedMessage()};
    result.GetProgress();
  }
}

class ConvertResultTest : public ::testing::Test {
 protected:
  static constexpr const char* start = "Plimsa.convertToWav(activity#1, \"/data/cache/picked/Song.mp3\")";

  // The plugin comes first because the wrapper's constructor looks up its classes; members are
  // built in this order and destroyed in reverse.
  ScriptedPlugin plugin;
  AndroidNative native;
};

TEST_F(ConvertResultTest, PollsUntilFinalThenReadsThePathOrTheFailure) {
  // One unfinished round. The script {0, 0, 1} gives two such rounds, then the final getResult and
  // getPath.
  const Calls poll = {"ConvertTask.getResult()", "ConvertTask.getProgress()"};
  const struct {
    const char* what;
    std::deque<std::int32_t> results;
    std::size_t waits;
    const char* last;
    bool succeed;
  } cases[] = {
      {"succeeds after two polls", {0, 0, 1}, 2, "ConvertTask.getPath()", true},
      {"fails after one poll", {0, 2}, 1, "ConvertTask.getFailureMsg()", false},
      {"succeeded before the first poll: no wait", {1}, 0, "ConvertTask.getPath()", true},
      {"failed before the first poll: no wait", {2}, 0, "ConvertTask.getFailureMsg()", false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    // All cases share the fixture's plugin, so the calls of the case before must go first.
    plugin.calls.clear();
    plugin.results = each.results;
    Outcome outcome;
    {
      // The inner scope ends the handle's life before the log is compared; otherwise the release
      // would be missing from it.
      ConvertResult result = native.ConvertToWav("/data/cache/picked/Song.mp3");
      outcome = Convert(result);
    }
    Calls expected = {"PlayerActivity.currentActivity", start};
    for (std::size_t i = 0; i < each.waits; ++i) expected.insert(expected.end(), poll.begin(), poll.end());
    expected.insert(expected.end(), {"ConvertTask.getResult()", each.last, "ConvertTask released"});
    EXPECT_EQ(plugin.calls, expected);
    EXPECT_EQ(outcome.succeed, each.succeed);
    // The text comes from the path or from the failure message, so reading the wrong one shows
    // here even if the calls look right.
    EXPECT_EQ(outcome.content, each.succeed ? plugin.convertedPath : plugin.failureMsg);
  }
}

TEST_F(ConvertResultTest, DroppingAResultStillProcessingReleasesTheConversion) {
  plugin.results = {0};
  {
    ConvertResult result = native.ConvertToWav("/data/cache/picked/Song.mp3");
    EXPECT_EQ(result.GetResult(), ConvertResult::result_processing);
    // Ownership moves along, so the emptied handle has nothing to release and the conversion is
    // given up once, by the new one.
    ConvertResult movedOn = std::move(result);  // the routine may hand it on; that releases nothing
    EXPECT_EQ(movedOn.GetResult(), ConvertResult::result_processing);
    EXPECT_EQ(plugin.calls.back(), "ConvertTask.getResult()");
  }
  EXPECT_EQ(plugin.calls.back(), "ConvertTask released");
  // The five are the activity, the start of the conversion, two polls and one release.
  EXPECT_EQ(plugin.calls.size(), 5u);
}

TEST_F(ConvertResultTest, ProgressPassesThroughUnknownOrAShare) {
  // -1 stands for progress not known yet. It must come through unchanged and not be clamped to 0.
  plugin.progress = {-1.0f, 0.25f};
  ConvertResult result = native.ConvertToWav("/data/cache/picked/Song.mp3");
  EXPECT_FLOAT_EQ(result.GetProgress(), -1.0f);
  EXPECT_FLOAT_EQ(result.GetProgress(), 0.25f);
}

TEST_F(ConvertResultTest, AResultWithoutItsObjectOrAFailingPollIsTheBridgeFailure) {
  // A handle made without a conversion has no Java object to ask, so a poll throws rather than
  // reporting a failed conversion.
  const ConvertResult empty;
  EXPECT_THROW(empty.GetResult(), Engine::Java::JavaException);
  const ConvertResult result = native.ConvertToWav("/data/cache/picked/Song.mp3");
  plugin.failingCall = "ConvertTask.getResult";
  EXPECT_THROW(result.GetResult(), Engine::Java::JavaException);
}

}  // namespace
}  // namespace Pelk::Vexlo
