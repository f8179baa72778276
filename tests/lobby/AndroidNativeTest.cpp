/*
 * Checks which plugin calls the native wrapper sends, in which order and with which activity, by
 * comparing the call log that a scripted plugin keeps. The scripted plugin has to be created
 * before the wrapper, whose constructor already looks up the Java classes. PickSong plays the
 * lobby's part: it asks whether the converter is loaded, opens the picker, polls the status until
 * it is final, and reads the result only after a success.
 */
#include "lobby/AndroidNative.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "ScriptedPlugin.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaRegistry.h"

namespace Pelk::Vexlo {
namespace {

using LobbyTest::Calls;
using LobbyTest::ScriptedPlugin;

struct Pick {
  std::string uri;
  std::string file;
};

// The lobby's road from the select-music button to a picked file, polls back to back (the lobby
// waits 0.5 s before each).
std::optional<Pick> PickSong(AndroidNative& native) {
  // Returns nothing both when the converter is not loaded and when the pick fails; only the call
  // log tells the two apart. The loop ends on success or failure alone, so the scripted statuses
  // have to reach one of them.
  if (!native.IsFFmpegLoaded()) return std::nullopt;
  native.SelectAudio();
  for (;;) {
    const std::int32_t status = native.GetSelectAudioTaskStatus();
    if (status == AndroidNative::task_status_success) {
      Pick pick;
      pick.uri = native.GetSelectedUri();
      pick.file = native.GetAudioFile();
      return pick;
    }
    if (status == AndroidNative::task_status_failed) return std::nullopt;
  }
}

TEST(AndroidNative, AppStartFindsBothClassesThenLoadsTheConverterWithTheActivity) {
  ScriptedPlugin plugin;
  AndroidNative native;
  // Constructing the wrapper finds the classes but calls nothing in them; the first calls come
  // from Init.
  EXPECT_TRUE(plugin.calls.empty());
  native.Init();
  EXPECT_EQ(plugin.calls, (Calls{"PlayerActivity.currentActivity", "Plimsa.loadNativeFFmpeg(activity#1)"}));
}

TEST(AndroidNative, PickingSendsThePluginCallsInTheLobbysOrder) {
  // What every case with a loaded converter sends before its first poll. The activity is fetched
  // after the load check, right before it is needed.
  const Calls opened = {"Plimsa.isLoadSucceed()", "PlayerActivity.currentActivity",
                        "SelectAudioActivity.chooseFile(activity#1)"};
  // Each status in a script answers one poll, so {0, 1, 1, 2} stands for four getStatus calls
  // before the URI and the file are read. In the first case the 2 is never asked for, because the
  // picker stays shut.
  const struct {
    const char* what;
    bool loaded;
    std::deque<std::int32_t> statuses;
    Calls after;
    bool picked;
  } cases[] = {
      {"converter not loaded: the picker stays shut", false, {2}, {}, false},
      {"picked after polls of idle and selecting",
       true,
       {0, 1, 1, 2},
       {"SelectAudioActivity.getStatus()", "SelectAudioActivity.getStatus()", "SelectAudioActivity.getStatus()",
        "SelectAudioActivity.getStatus()", "SelectAudioActivity.pickedUri", "SelectAudioActivity.getFile()"},
       true},
      {"cancelled: neither the URI nor the file is read",
       true,
       {1, 3},
       {"SelectAudioActivity.getStatus()", "SelectAudioActivity.getStatus()"},
       false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    ScriptedPlugin plugin;
    plugin.loadSucceeds = each.loaded;
    plugin.statuses = each.statuses;
    AndroidNative native;

    const std::optional<Pick> pick = PickSong(native);

    // Without the converter, the load check is the only call expected.
    Calls expected = each.loaded ? opened : Calls{"Plimsa.isLoadSucceed()"};
    expected.insert(expected.end(), each.after.begin(), each.after.end());
    EXPECT_EQ(plugin.calls, expected);
    ASSERT_EQ(pick.has_value(), each.picked);
    if (pick) {
      EXPECT_EQ(pick->uri, plugin.pickedUri);
      EXPECT_EQ(pick->file, plugin.pickedFile);
    }
  }
}

TEST(AndroidNative, EveryCallWithTheActivityFetchesItAfresh) {
  ScriptedPlugin plugin;
  AndroidNative native;
  native.Init();
  // The system can replace the activity while the app runs. A wrapper that kept the first one
  // would pass activity#1 here instead of activity#2.
  plugin.RecreateActivity();
  native.SelectAudio();
  EXPECT_EQ(plugin.calls, (Calls{"PlayerActivity.currentActivity", "Plimsa.loadNativeFFmpeg(activity#1)",
                                 "PlayerActivity.currentActivity", "SelectAudioActivity.chooseFile(activity#2)"}));
}

TEST(AndroidNative, ConvertToWavPassesTheActivityAndThePathAndKeepsTheResultObject) {
  ScriptedPlugin plugin;
  AndroidNative native;
  const ConvertResult result = native.ConvertToWav("/data/cache/picked/Song.mp3");
  EXPECT_EQ(plugin.calls, (Calls{"PlayerActivity.currentActivity",
                                 "Plimsa.convertToWav(activity#1, \"/data/cache/picked/Song.mp3\")"}));
  // The returned object can be asked for its state without going back to the wrapper.
  EXPECT_EQ(result.GetResult(), ConvertResult::result_succeed);
}

TEST(AndroidNative, PluginFailuresReachTheCallerAsTheBridgeFailure) {
  {
    Engine::Java::JavaRegistry empty;
    // An environment without any class makes the constructor itself fail, so a missing plugin
    // shows at once and not at the first call. This comes before the scripted plugin is created.
    Engine::Java::JavaEnvironment::SetCurrent(&empty);
    EXPECT_THROW(AndroidNative(), Engine::Java::JavaException);
  }
  ScriptedPlugin plugin;
  AndroidNative native;
  // The wrapper neither swallows the Java failure nor turns it into a status; the caller gets the
  // exception.
  plugin.failingCall = "SelectAudioActivity.getStatus";
  EXPECT_THROW(native.GetSelectAudioTaskStatus(), Engine::Java::JavaException);
  plugin.failingCall = "PlayerActivity.currentActivity";
  EXPECT_THROW(native.SelectAudio(), Engine::Java::JavaException);
  // The failing fetch is still logged as the last call, which shows that chooseFile was not
  // reached.
  EXPECT_EQ(plugin.calls.back(), "PlayerActivity.currentActivity");  // the picker was not opened
}

}  // namespace
}  // namespace Pelk::Vexlo
