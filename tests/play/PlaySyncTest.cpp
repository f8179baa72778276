#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AutoplayScene.h"

namespace {

using namespace std::chrono_literals;
using PlayTest::AutoplayScene;

using PlayTest::sixtieth;

// 14 s: a beat every half second from 0.5 s to 11 s, then 3 s to the end.
std::vector<float> BeatLevel() {
  std::vector<float> slots(112, 0.0f);
  for (std::size_t k = 4; k <= 88; k += 4) slots[k] = 60.0f;
  return slots;
}

TEST(PlaySync, EveryBallReachesTheFigureWithin1MsOfItsSlotAsHeard) {
  struct Case {
    const char* name;
    double songRate;
    bool jitter;
    // Frames of 200 ms the backend shortens to 100 ms: one before the song starts, one in it.
    bool hitches;
  };
  const Case cases[] = {{"60 fps", 1.0, false, false},
                        {"jittered frames", 1.0, true, false},
                        {"200 ms hitches", 1.0, false, true},
                        {"a sound card 1% fast", 1.01, false, false},
                        {"a sound card 1% slow", 0.99, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AutoplayScene scene(BeatLevel(), {.songRate = c.songRate});
    PlayTest::FrameLengths lengths(c.jitter, 5);
    double time = 0.0;
    for (int frame = 0; frame < 3000 && !scene.HasQuit(); ++frame) {
      const bool hitch = c.hitches && (std::abs(time - 1.5) < 0.01 || std::abs(time - 6.0) < 0.01);
      if (hitch) {
        scene.Frame(200ms, 0.1f);
        time += 0.2;
      } else {
        const auto length = lengths.Next();
        scene.Frame(length);
        time += std::chrono::duration<double>(length).count();
      }
    }
    ASSERT_TRUE(scene.HasQuit());
    const std::vector<double>& errors = scene.Meter().Errors();
    // The first beat sounds as the song starts, before the meter has heard it play.
    EXPECT_GE(errors.size(), 20u);
    for (const double error : errors) EXPECT_LT(std::abs(error), 1e-3);
    const auto figures = scene.Meter().Measure();
    EXPECT_LT(std::abs(figures.median), 1e-3);
    EXPECT_LT(figures.p99, 1e-3);
  }
}

TEST(PlaySync, ASongStartedLateBeginsWhereTheSpawnersClockSaysItShouldBe) {
  AutoplayScene scene(BeatLevel(), {});
  // Frames the backend shortened leave game time, which times the song, behind.
  for (int i = 0; i < 10; ++i) scene.Frame(200ms, 0.1f);
  while (scene.song.MusicPosition() == 0.0 && !scene.HasQuit()) scene.Frame(sixtieth);
  const auto& controller = scene.Controller();
  EXPECT_NEAR(scene.song.MusicPosition(), controller.ballLevel->Elapsed() - 2.0, 1e-4);
  EXPECT_GT(scene.song.MusicPosition(), 0.9);
}

TEST(PlaySync, ALevelLongerThanItsSongCompletesOnTheMonotonicClockAfterTheSongEnds) {
  // Frames from the start to the result, and the scene then.
  const auto playToDialog = [](double songSeconds, int& frames) {
    auto scene = std::make_unique<AutoplayScene>(BeatLevel(), AutoplayScene::Settings{.songSeconds = songSeconds});
    frames = 0;
    while (!scene->DialogShows() && frames < 3000) {
      scene->Frame(sixtieth);
      ++frames;
    }
    return scene;
  };
  int withWholeSong = 0;
  int withShortSong = 0;
  playToDialog(60.0, withWholeSong);
  const auto scene = playToDialog(6.0, withShortSong);
  ASSERT_TRUE(scene->DialogShows());
  EXPECT_FALSE(scene->song.IsMusicPlaying());
  EXPECT_EQ(scene->Controller().ballLevel->created, 22);
  // 14 s of level and 1.3 s to the dialog; the clock carries on from the song's last position, so
  // at most the frame in which the song ended is lost.
  EXPECT_NEAR(withWholeSong / 60.0, 15.3, 0.1);
  EXPECT_NEAR(withShortSong, withWholeSong, 1);
  EXPECT_EQ(scene->Controller().player->health, 5);
}

}  // namespace
