/*
 * Checks the wrapper around the plugin's audio player through the log of calls the plugin
 * receives. The wrapper remembers whether its music was started, and this decides what gets
 * through: pause, resume, seek and the question whether the song sounds are held back until a
 * successful start, while stop is sent in any state. A start that returns false or throws leaves
 * that state off.
 */
#include "lobby/AudioPlayer.h"

#include <gtest/gtest.h>

#include "ScriptedPlugin.h"
#include "platform/java/JavaException.h"

namespace Pelk::Vexlo {
namespace {

using LobbyTest::Calls;
using LobbyTest::ScriptedPlugin;

// The order matters: the player gets its activity and then its file before it is started.
const Calls started = {"PlayerActivity.currentActivity", "AudioPlayer.init(activity#1)",
                       "AudioPlayer.setFile(\"/data/cache/picked/Song.mp3\")", "AudioPlayer.start()"};

TEST(AudioPlayer, PlaySceneLifeSendsTheCallsInOrderAndPausesOnlyAfterTheMusicStarted) {
  ScriptedPlugin plugin;
  AudioPlayer player;
  EXPECT_EQ(plugin.calls, Calls{"AudioPlayer.<init>()"});
  EXPECT_FALSE(player.IsPlaying());

  player.Pause(true);  // the app paused before the music was due
  player.Pause(false);
  // Still just the constructor's call: neither the pause nor the resume reached a player that has
  // no music yet.
  EXPECT_EQ(plugin.calls.size(), 1u);

  // Drops the constructor's call, so that the comparison below begins with the start.
  plugin.calls.clear();
  EXPECT_TRUE(player.Start("/data/cache/picked/Song.mp3"));
  EXPECT_TRUE(player.IsPlaying());
  player.Pause(true);
  player.Pause(false);
  player.Pause(true);
  player.Pause(false);
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  // A resume after the stop must send nothing, or it would ask a stopped player to go on. The
  // expected calls therefore end with stop.
  player.Pause(false);

  Calls expected = started;
  expected.insert(expected.end(), {"AudioPlayer.pause()", "AudioPlayer.resume()", "AudioPlayer.pause()",
                                   "AudioPlayer.resume()", "AudioPlayer.stop()"});
  EXPECT_EQ(plugin.calls, expected);
}

TEST(AudioPlayer, AfterAFailedStartPausesSendNothingAndStopIsStillSent) {
  ScriptedPlugin plugin;
  plugin.startSucceeds = false;
  AudioPlayer player;
  plugin.calls.clear();
  EXPECT_FALSE(player.Start("/data/cache/picked/Song.mp3"));
  EXPECT_FALSE(player.IsPlaying());
  player.Pause(true);
  player.Pause(false);
  // The failed start had already given the player an activity and a file, so stop is sent all the
  // same.
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  Calls expected = started;
  expected.push_back("AudioPlayer.stop()");
  EXPECT_EQ(plugin.calls, expected);
}

TEST(AudioPlayer, StopIsSentWhenStartNeverRan) {
  ScriptedPlugin plugin;
  AudioPlayer player;
  player.Stop();
  EXPECT_EQ(plugin.calls, (Calls{"AudioPlayer.<init>()", "AudioPlayer.stop()"}));
}

TEST(AudioPlayer, PositionIsThePlayersOwn) {
  ScriptedPlugin plugin;
  AudioPlayer player;
  plugin.position = 12.5f;
  EXPECT_FLOAT_EQ(player.GetPosition(), 12.5f);
  EXPECT_EQ(plugin.calls.back(), "AudioPlayer.getPosition()");
}

TEST(AudioPlayer, SeekAndWhetherTheSongSoundsReachThePluginOnlyOnceItStarted) {
  ScriptedPlugin plugin;
  AudioPlayer player;
  player.Seek(3.0f);
  // Answered with false without asking the plugin, as the unchanged log below shows.
  EXPECT_FALSE(player.IsSongPlaying());
  EXPECT_EQ(plugin.calls, Calls{"AudioPlayer.<init>()"});

  ASSERT_TRUE(player.Start("/data/cache/picked/Song.mp3"));
  plugin.calls.clear();
  player.Seek(1.5f);
  // Once started, each question goes to the plugin anew. That is how the end of the song shows,
  // which the wrapper's own state does not learn of.
  EXPECT_TRUE(player.IsSongPlaying());
  plugin.songPlaying = false;  // played to its end
  EXPECT_FALSE(player.IsSongPlaying());
  // The log writes the position with six decimals, so 1.5 appears as 1.500000.
  EXPECT_EQ(plugin.calls, (Calls{"AudioPlayer.seek(1.500000)", "AudioPlayer.isPlaying()", "AudioPlayer.isPlaying()"}));
}

TEST(AudioPlayer, AStartThatFailsOnTheJavaSideLeavesItNotPlaying) {
  ScriptedPlugin plugin;
  AudioPlayer player;
  plugin.failingCall = "AudioPlayer.start";
  // The exception leaves Start before the player counts as playing, so the resume that follows is
  // held back and start stays the last call.
  EXPECT_THROW(player.Start("/data/cache/picked/Song.mp3"), Engine::Java::JavaException);
  EXPECT_FALSE(player.IsPlaying());
  player.Pause(false);
  EXPECT_EQ(plugin.calls.back(), "AudioPlayer.start()");
}

}  // namespace
}  // namespace Pelk::Vexlo
