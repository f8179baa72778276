#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AutoplayScene.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"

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

// The song's position as each ball's centre crossed the figure's z, from the two frames around
// the crossing; balls cut before they got there are left out.
class Crossings {
 public:
  void Look(AutoplayScene& scene) {
    const double song = scene.song.MusicPosition();
    Engine::Scene& active = scene.Runtime().ActiveScene();
    std::vector<Last> now;
    for (std::size_t i = 0; i < active.RootCount(); ++i) {
      const auto* ball = active.GetRoot(i).GetComponent<Pelk::Vexlo::CellBall>();
      if (ball == nullptr) continue;
      const float z = ball->GetTransform().Position().z;
      for (const Last& last : before) {
        if (last.ball == ball && last.z > 0.0f && z <= 0.0f && scene.song.IsMusicPlaying()) {
          times.push_back(last.song + (song - last.song) * static_cast<double>(last.z / (last.z - z)));
        }
      }
      now.push_back({ball, z, song});
    }
    before = std::move(now);
  }
  std::vector<double> times;

 private:
  struct Last {
    const Pelk::Vexlo::CellBall* ball;
    float z;
    double song;
  };
  std::vector<Last> before;
};

TEST(PlaySync, WithTheSettingOnEveryBallMeetsTheFigureOnItsBeatsAttackAsHeard) {
  // Early, late, none, at its start and in between, round the level's 22 beats.
  const std::vector<Pelk::Vexlo::LevelAttacks::Offset> kinds = {-125000, 250000, std::nullopt, 0, 60000, -40000};
  std::vector<Pelk::Vexlo::LevelAttacks::Offset> offsets;
  std::vector<double> attacks;
  std::vector<double> slots;
  for (std::size_t k = 4, i = 0; k <= 88; k += 4, ++i) {
    offsets.push_back(kinds[i % kinds.size()]);
    slots.push_back(static_cast<double>(k) / 8.0);
    attacks.push_back(slots.back() + offsets.back().value_or(0) * 1e-6);
  }
  struct Case {
    const char* name;
    bool setting;
    bool slotTimes;
    const std::vector<double>& expected;
  };
  const Case cases[] = {{"setting on", true, false, attacks},
                        {"setting off", false, false, slots},
                        {"setting on, --slot-times", true, true, slots}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AutoplayScene scene(BeatLevel(), {.attacks = offsets, .ballsOnAttacks = c.setting, .slotTimes = c.slotTimes});
    Crossings crossings;
    PlayTest::FrameLengths lengths(true, 7);
    for (int frame = 0; frame < 3000 && !scene.HasQuit(); ++frame) {
      scene.Frame(lengths.Next());
      crossings.Look(scene);
    }
    ASSERT_TRUE(scene.HasQuit());
    EXPECT_EQ(scene.Controller().ballLevel->created, 22);
    // The balls the bot dodged rather than cut; the first sounds before the song is heard playing.
    ASSERT_GE(crossings.times.size(), 6u);
    for (const double crossed : crossings.times) {
      // Behind the last beat, empty slots far from any make obstacles.
      if (crossed > c.expected.back() + 0.5) continue;
      const auto nearest = std::min_element(c.expected.begin(), c.expected.end(), [&](double a, double b) {
        return std::abs(a - crossed) < std::abs(b - crossed);
      });
      EXPECT_NEAR(crossed, *nearest, 1e-3);
    }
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
