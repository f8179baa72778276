/*
 * Drives the ball spawner through whole levels with hand-moved clocks and checks what it makes,
 * when, and where the balls fly. A slot lasts an eighth of a second, and a non-zero value in it is
 * a beat. The schedule tests run on the monotonic clock; the song tests feed a song position as
 * well and expect the level to stay two seconds ahead of it. SpawnerScene collects the updates,
 * completions and music requests that the tests read back.
 */
#include "play/balls/BallLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SpawnerScene.h"
#include "framework/toolkit/ColorToolkit.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "play/balls/CellType.h"

namespace {

using namespace std::chrono_literals;
using Engine::Vector3;
using Pelk::Vexlo::BallLevel;
using Pelk::Vexlo::CellBall;
using Pelk::Vexlo::CellType;
using PlayTest::SpawnerScene;

// Half a slot and exact in binary, so a level's frame count can be worked out exactly: 16 slots *
// 0.125 s / 0.0625 s = 32 frames.
constexpr std::chrono::microseconds sixteenth = 62500us;
constexpr std::chrono::microseconds sixtieth = 16667us;

// 16 slots, 2 s: a beat on every slot but 10 and 13, which lie too near beats to be obstacles.
std::vector<float> BusyLevel() {
  std::vector<float> values;
  // Each beat has a value of its own, 60 plus its slot. With two slots empty, 14 of the 16 make a
  // ball.
  for (int k = 0; k < 16; ++k) values.push_back(k == 10 || k == 13 ? 0.0f : 60.0f + static_cast<float>(k));
  return values;
}

// Every slot was handled, each once and in order, and the level completed once.
void ExpectWholeAndOnce(SpawnerScene& scene) {
  // Half a second more after completion: a second completion or a late ball would show up in the
  // counts below.
  scene.Frames(8, sixteenth);
  EXPECT_EQ(scene.completions, 1);
  EXPECT_FALSE(scene.level->working);
  EXPECT_EQ(scene.level->created, 14);
  EXPECT_EQ(scene.level->total, 14);
  // Slots 10 and 13 are marked too, though they make nothing: a mark means handled, not filled.
  EXPECT_EQ(scene.level->marks, std::vector<std::int32_t>(16, 1));
  ASSERT_EQ(scene.updates.size(), 14u);
  for (std::size_t i = 0; i < scene.updates.size(); ++i) {
    EXPECT_EQ(scene.updates[i].created, static_cast<int>(i) + 1);
    if (i > 0) {
      // Rising slots together with counts of 1, 2, 3 and so on rule out both a repeat and a swap.
      EXPECT_GT(scene.updates[i].slot, scene.updates[i - 1].slot);
    }
  }
}

struct ScheduleCase {
  const char* name;
  // Must drive the scene until the level completes, because the checks after it expect a finished
  // level.
  std::function<void(SpawnerScene&)> run;
  // The frame in which the level completes.
  std::uint64_t completedInFrame;
};

TEST(BallLevelSchedule, EverySlotIsHandledOnceAndTheLevelCompletesWhenTheClockPassesTheLastSlot) {
  const std::vector<ScheduleCase> cases = {
      {"frames shorter than a slot", [](SpawnerScene& s) { s.FramesUntilComplete(sixteenth); }, 32},
      {"half the time scale does not slow it",
       [](SpawnerScene& s) {
         // The same 32 frames as at full scale: the schedule follows the monotonic clock, not
         // scaled game time.
         s.Runtime().Time().SetTimeScale(0.5f);
         s.FramesUntilComplete(sixteenth);
       },
       32},
      {"a frame from slot 8 to slot 11 makes 9, 10 and 11 with their own values, placed as if on time",
       [](SpawnerScene& s) {
         // 17 * 0.0625 s = 1.0625 s, which lies in slot 8 (1.0 to 1.125 s), so slot 9 is next.
         s.Frames(17, sixteenth);
         ASSERT_EQ(s.level->createIndex, 9);
         const std::size_t before = s.Balls().size();
         s.Frame(375ms);  // 1.0625 s to 1.4375 s
         EXPECT_EQ(s.level->createIndex, 12);
         const auto balls = s.Balls();
         ASSERT_EQ(balls.size(), before + 2);  // slot 10 holds no beat
         // The index counts balls, not slots. Here both are 9, but slot 10 makes no ball, so the
         // ball of slot 11 gets index 10.
         EXPECT_EQ(balls[before]->index, 9);
         // Slot 9 was due at 1.125 s, 0.3125 s before the frame's end, so its ball has already
         // flown 3.75 and stands at 20.25. The ball of slot 11 is only 0.0625 s late and stands at
         // 23.25.
         EXPECT_FLOAT_EQ(balls[before]->GetTransform().Position().z, 24.0f - 12.0f * (1.4375f - 1.125f));
         EXPECT_EQ(balls[before + 1]->index, 10);
         EXPECT_FLOAT_EQ(balls[before + 1]->GetTransform().Position().z, 24.0f - 12.0f * (1.4375f - 1.375f));
         // From 1.4375 s to 2 s are 9 frames: 17 + 1 + 9 = 27.
         s.FramesUntilComplete(sixteenth);
       },
       27},
      {"a 10 s pause holds the clock and the balls in flight",
       [](SpawnerScene& s) {
         s.Frames(16, sixteenth);
         const std::size_t handled = s.updates.size();
         // A handle rather than a plain pointer, so that the check after the pause can tell
         // whether the ball still exists.
         const Engine::Handle<CellBall> flying(s.Balls().back());
         const Vector3 at = flying->GetTransform().Position();
         s.Runtime().SetApplicationPaused(true);
         // The paused frames are counted as well: 16 + 160 + 16 = 192 at completion.
         s.Frames(160, sixteenth);
         EXPECT_EQ(s.updates.size(), handled);
         ASSERT_TRUE(flying);
         EXPECT_EQ(flying->GetTransform().Position(), at);
         s.Runtime().SetApplicationPaused(false);
         s.Frame(sixteenth);
         // One frame's flight, 12 * 0.0625 = 0.75, and nothing for the ten seconds of the pause.
         EXPECT_FLOAT_EQ(flying->GetTransform().Position().z, at.z - 12.0f / 16.0f);
         s.FramesUntilComplete(sixteenth);
       },
       192},
      {"the wall clock set back 2 s and on an hour changes nothing",
       [](SpawnerScene& s) {
         s.Frames(8, sixteenth);
         s.Runtime().Wall().Freeze(s.Runtime().Wall().Now() - 2s);
         s.Frames(8, sixteenth);
         s.Runtime().Wall().Advance(1h);
         s.FramesUntilComplete(sixteenth);
       },
       32},
      {"a monotonic clock replaced by one 2 s behind counts that frame as no time",
       [](SpawnerScene& s) {
         s.Frames(16, sixteenth);
         // The next reading is smaller than the last. The level must neither run back nor jump: it
         // stays at 1.0 s for this frame, which makes 16 + 1 + 16 = 33 frames.
         s.Runtime().Monotonic().Freeze(s.Runtime().Monotonic().Now() - 2s);
         s.Runtime().Step(0.0625f);
         EXPECT_DOUBLE_EQ(s.level->Elapsed(), 1.0);
         s.FramesUntilComplete(sixteenth);
       },
       33},
      {"an hour in one frame is a hitch: every slot left, then completion",
       [](SpawnerScene& s) {
         s.Frames(16, sixteenth);
         // Slots 8 to 15 all fall due in this one frame, the 17th, and the level completes in it
         // too.
         s.Frame(1h);
       },
       17},
  };
  for (const ScheduleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, since the cases change clocks, time scale and pause state.
    SpawnerScene scene;
    scene.Start(BusyLevel());
    c.run(scene);
    EXPECT_EQ(scene.completedInFrame, c.completedInFrame);
    ExpectWholeAndOnce(scene);
  }
}

TEST(BallLevelSchedule, AnEmptySlotMakesAnObstacleOnlyWithNoBeatFromSixSlotsBeforeToFiveAfter) {
  // 20 slots or fewer: every eligible empty slot is an obstacle. Slot 6 has the beat of slot 0 six
  // slots back; slot 7 has its nearest beats seven back and six on, so it alone is eligible.
  std::vector<float> values(20, 0.0f);
  // Slots 8 to 12 have the beat of slot 13 five to one ahead, and slots 14 to 19 have it one to
  // six back, so none of them is eligible.
  values[0] = 60.0f;
  values[13] = 62.0f;
  SpawnerScene scene;
  scene.Start(values);
  while (scene.level->createIndex < 8) scene.Frame(sixteenth);
  const auto balls = scene.Balls();
  ASSERT_EQ(balls.size(), 2u);
  EXPECT_TRUE(balls[0]->IsSplitable());
  EXPECT_FALSE(balls[1]->IsSplitable());
  // The obstacle takes the next ball index, while the created count below stays at 1: that one
  // counts beats only.
  EXPECT_EQ(balls[1]->index, 1);
  scene.FramesUntilComplete(sixteenth);
  // The obstacle reports too, with an unchanged count.
  ASSERT_EQ(scene.updates.size(), 3u);
  EXPECT_EQ(scene.updates[0].slot, 0);
  EXPECT_EQ(scene.updates[1].slot, 7);
  EXPECT_EQ(scene.updates[1].created, 1);
  EXPECT_EQ(scene.updates[2].slot, 13);
  EXPECT_EQ(scene.updates[2].created, 2);
  EXPECT_EQ(scene.updates[2].total, 2);
}

TEST(BallLevel, EachBallStartsOnItsTemplatesLaneFlyingAtTheFigureInAPaletteShadeAndPulsesTheView) {
  constexpr Engine::Color amber{1.0f, 0.7f, 0.2f};
  SpawnerScene scene;
  scene.Start({60.0f, 61.0f, 62.0f, 63.0f});
  // Picks go on from wherever the sequence stands after the start, so the expected lanes are
  // worked out from here and not from lane 0.
  const int firstPick = scene.level->pickIndex;
  scene.Frame(sixteenth);
  ASSERT_EQ(scene.Balls().size(), 1u);
  EXPECT_TRUE(scene.beatView->tween.IsActive());
  // With the first frame this makes 7/16 s, past the start of slot 3 at 0.375 s, so all four balls
  // exist.
  scene.Frames(6, sixteenth);
  const auto balls = scene.Balls();
  ASSERT_EQ(balls.size(), 4u);
  const Vector3 lanes[] = {{-0.6f, 1.6f, 0.0f}, {0.0f, 2.2f, 0.0f}, {0.6f, 1.6f, 0.0f}, {0.0f, 1.0f, 0.0f}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const CellBall& ball = *balls[static_cast<std::size_t>(i)];
    const int lane = (firstPick + i) % 4;
    EXPECT_EQ(static_cast<int>(ball.type), lane);
    EXPECT_EQ(ball.GetTransform().Position().x, lanes[lane].x);
    EXPECT_EQ(ball.GetTransform().Position().y, lanes[lane].y);
    EXPECT_EQ(ball.diePos, Vector3(0.0f, 0.0f, -6.5f));
    EXPECT_EQ(ball.speed, Vector3(0.0f, 0.0f, -12.0f));
    EXPECT_EQ(ball.index, i);
    EXPECT_TRUE(ball.IsSplitable());
    // The bottom lane's ball has the full-brightness shade; the other three share the darker one.
    const float value = ball.type == CellType::type_bottom ? 1.0f : 0.4f;
    EXPECT_EQ(ball.GetColor(), PelkGame::ColorToolkit::GetNewColor(amber, 1.0f, value));
  }
  // Made at 1/16 s into slot 0, it has flown six frames since.
  EXPECT_FLOAT_EQ(balls[0]->GetTransform().Position().z, 24.0f - 12.0f * 7.0f / 16.0f);
}

// Each case takes away one thing the start needs. The log has to name that thing, and neither the
// song nor a ball may follow.
TEST(BallLevel, AStartWithoutTemplatesSpeedsPickBytesBeatViewOrPaletteLogsItAndStartsNothing) {
  struct Case {
    const char* missing;
    std::function<void(SpawnerScene&)> spoil;
  };
  const std::vector<Case> cases = {
      {"no ball templates", [](SpawnerScene& s) { s.level->template_cells.clear(); }},
      {"no speeds", [](SpawnerScene& s) { s.level->speeds.clear(); }},
      {"no pick sequence", [](SpawnerScene& s) { s.level->loopArray.SetArray({}); }},
      {"no beat view", [](SpawnerScene& s) { s.level->beatView.Reset(); }},
      {"no background palette",
       [](SpawnerScene& s) {
         s.Runtime().Destroy(s.background->GetGameObject());
         // Runs a frame without adding time, so that the destroyed palette is gone before the
         // level looks for it.
         s.Runtime().Step(0.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    SpawnerScene scene;
    c.spoil(scene);
    // Has to exist before Start, which writes the message.
    Engine::LogCapture log;
    scene.Start(BusyLevel());
    EXPECT_TRUE(log.Contains(std::string("BallLevel: the level cannot start: ") + c.missing));
    EXPECT_FALSE(log.Contains("play music"));
    // 3 s, longer than the song's delay of 2 s and the level's 2 s, so anything started by mistake
    // would have shown.
    scene.Frames(48, sixteenth);
    EXPECT_EQ(scene.musicEvents, 0);
    EXPECT_EQ(scene.completions, 0);
    EXPECT_TRUE(scene.Balls().empty());
  }
}

TEST(BallLevel, AsksForTheSongOncePalyDelayLaterInGameTime) {
  SpawnerScene scene;
  Engine::LogCapture log;
  scene.Start(BusyLevel());
  EXPECT_TRUE(log.Contains("play music"));
  // 31 frames are 1.9375 s, just short of the 2 s delay; the 16 after them pass it and leave room
  // for a second request to show.
  scene.Frames(31, sixteenth);
  EXPECT_EQ(scene.musicEvents, 0);
  scene.Frames(16, sixteenth);
  EXPECT_EQ(scene.musicEvents, 1);
}

// The song's position follows the monotonic clock at `rate` from the moment it is asked for.
struct Song {
  double rate = 1.0;
  std::optional<double> position;

  // stepped: the frame time the runtime is given, when the backend shortened a long frame.
  void Frame(SpawnerScene& scene, std::chrono::microseconds length, std::optional<float> stepped = {}) {
    // Advancing comes before the start check, so the frame that starts the song leaves it at 0
    // instead of adding its own length. The position is handed over before the scene's frame,
    // which is to follow it.
    if (position) *position += rate * std::chrono::duration<double>(length).count();
    if (!position && scene.musicEvents > 0) position = 0.0;
    scene.song = position;
    scene.Frame(length, stepped.value_or(std::chrono::duration<float>(length).count()));
  }
};

// 30 s, a beat every half second.
std::vector<float> LongLevel() {
  std::vector<float> values(240, 0.0f);
  // Every fourth slot of 240 holds a beat, so the level makes 60 balls.
  for (std::size_t k = 0; k < values.size(); k += 4) values[k] = 60.0f;
  return values;
}

TEST(BallLevelSong, OnceTheSongPlaysTheClockKeepsToItsPositionPlusTheDelayEvenWhenTheSoundCardDrifts) {
  for (const double rate : {1.01, 0.99}) {
    SCOPED_TRACE(rate);
    SpawnerScene scene;
    scene.Start(LongLevel());
    Song song{rate, {}};
    // 90 frames are 1.5 s, still before the song is asked for at 2 s.
    for (int i = 0; i < 90; ++i) song.Frame(scene, sixtieth);
    // Before the song the monotonic clock alone.
    EXPECT_NEAR(scene.level->Elapsed(), 90 * 16667e-6, 1e-9);
    double last = 0.0;
    int frames = 90;
    // The limit, over 60 s of frames, turns a level that never completes into a failure instead of
    // an endless loop.
    while (scene.completions == 0 && frames < 4000) {
      song.Frame(scene, sixtieth);
      ++frames;
      EXPECT_GE(scene.level->Elapsed(), last);
      last = scene.level->Elapsed();
      // About 20 s in, long enough for a 1% drift to reach some 0.18 s, far above the tolerance
      // below.
      if (frames == 1200) {
        EXPECT_NEAR(last, *song.position + 2.0, 5e-4);
      }
    }
    // The level ends on the song, 28 s in, not after 30 s of the system clock.
    ASSERT_EQ(scene.completions, 1);
    // The level clock runs 2 s ahead of the song, so its 30 s are up when the song is at 28 s,
    // whatever the rate.
    EXPECT_NEAR(*song.position, 28.0, 0.02);
    EXPECT_EQ(scene.level->created, 60);
    for (std::size_t i = 0; i < scene.updates.size(); ++i) EXPECT_EQ(scene.updates[i].slot, static_cast<int>(i) * 4);
  }
}

TEST(BallLevelSong, BallsReachTheFigureOnTheirBeatAsTheSongPlaysItThroughDriftAndShortenedFrames) {
  struct Case {
    const char* name;
    double rate;
    // Every 50th frame takes 200 ms, handed to the runtime as 100 ms.
    bool hitches;
  };
  const Case cases[] = {{"a sound card 1% fast", 1.01, false},
                        {"a sound card 1% slow", 0.99, false},
                        {"hitches the backend shortened", 1.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnerScene scene;
    scene.Start(LongLevel());
    Song song{c.rate, {}};
    std::map<int, float> lastZ;
    double lastSong = 0.0;
    double worst = 0.0;
    int arrivals = 0;
    // Goes on after completion until the last balls are gone, since those made near the end are
    // still flying then.
    for (int frame = 1; scene.completions == 0 || !lastZ.empty(); ++frame) {
      if (c.hitches && frame % 50 == 0) {
        // The song moves 200 ms while the runtime is told 100 ms, so balls moved by frame time
        // alone would arrive late.
        song.Frame(scene, 200ms, 0.1f);
      } else {
        song.Frame(scene, sixtieth);
      }
      const double now = song.position.value_or(0.0);
      std::map<int, float> z;
      for (const CellBall* ball : scene.Balls()) z[ball->index] = ball->GetTransform().Position().z;
      for (const auto& [index, at] : z) {
        // A crossing needs the ball in two frames running, in front of the figure in the first and
        // at or behind it in the second. This also keeps the divisor below above zero.
        const auto before = lastZ.find(index);
        // The first beat sounds as the song starts: nothing to measure it against.
        if (index == 0 || before == lastZ.end() || before->second <= 0.0f || at > 0.0f) continue;
        // Interpolates the song position at z = 0: a ball going from 0.15 to -0.05 crosses three
        // quarters of the way through the frame.
        const double crossing = lastSong + (now - lastSong) * before->second / (before->second - at);
        worst = std::max(worst, std::abs(crossing - index * 0.5));
        ++arrivals;
      }
      lastZ = z;
      lastSong = now;
      ASSERT_LT(frame, 4000);
    }
    // 60 balls less the first, so no ball vanished before it reached the figure.
    EXPECT_EQ(arrivals, 59);
    EXPECT_LT(worst, 1e-3);
  }
}

TEST(BallLevelSong, ASongThatJumpsIsFollowedSmoothlyNeverBackAndNoSlotIsSkippedOrRepeated) {
  for (const double jump : {-1.0, 1.0}) {
    SCOPED_TRACE(jump);
    SpawnerScene scene;
    scene.Start(LongLevel());
    Song song;
    // 10 s of frames, of which the song has played about 8, so a jump of 1 s either way stays
    // inside it.
    for (int i = 0; i < 600; ++i) song.Frame(scene, sixtieth);
    *song.position += jump;
    double last = scene.level->Elapsed();
    // Back, it stands until the song is where it was; on, it catches up within a fraction of a second.
    for (int i = 0; i < 90; ++i) {
      song.Frame(scene, sixtieth);
      EXPECT_GE(scene.level->Elapsed(), last);
      // Even the jump of 1 s forward has to be spread over several frames.
      EXPECT_LT(scene.level->Elapsed() - last, 0.5);
      last = scene.level->Elapsed();
    }
    // The 90 frames are 1.5 s, longer than the 1 s the clock may have to stand still, so it must
    // be back in step by now.
    EXPECT_NEAR(last, *song.position + 2.0, 1e-3);
    while (scene.completions == 0) song.Frame(scene, sixtieth);
    EXPECT_EQ(scene.level->created, 60);
    for (std::size_t i = 0; i < scene.updates.size(); ++i) EXPECT_EQ(scene.updates[i].slot, static_cast<int>(i) * 4);
  }
}

TEST(BallLevelSong, WhenTheSongStopsReportingTheMonotonicClockCarriesOnFromWhereTheSongLeftIt) {
  SpawnerScene scene;
  scene.Start(LongLevel());
  Song song{1.01, {}};
  for (int i = 0; i < 600; ++i) song.Frame(scene, sixtieth);
  const double leftAt = scene.level->Elapsed();
  // Some 8 s of a song 1% fast put the level about 0.08 s ahead of the system's time. This
  // confirms a lead that could be lost when the song stops.
  EXPECT_GT(leftAt, 10.0 + 0.05);
  song.position.reset();
  // The frames below go straight to the scene, so its copy of the position has to be cleared as
  // well.
  scene.song.reset();
  scene.Frames(120, sixtieth);
  EXPECT_NEAR(scene.level->Elapsed() - leftAt, 120 * 16667e-6, 1e-9);
}

TEST(BallLevelSong, OnTheHeadlessPlayerTheClockKeepsToTheSongThroughAPauseAndCarriesOnAfterItsEnd) {
  SpawnerScene scene;
  Engine::HeadlessAudio& audio = scene.scene.Audio();
  // A silent song of 26 s, started when the spawner asks, as the scene starts the real one.
  scene.startSong = [&audio] {
    ASSERT_TRUE(audio.LoadMusicSamples(std::vector<std::int16_t>(26 * 8000), 8000, 1));
    audio.PlayMusic();
  };
  // No value once the music has stopped, which hands the clock back to monotonic time for the rest
  // of the level.
  scene.level->musicPosition = [&audio]() -> std::optional<double> {
    if (!audio.IsMusicPlaying()) return std::nullopt;
    return audio.MusicPosition();
  };
  scene.Start(LongLevel());
  const auto keptToTheSong = [&] { EXPECT_NEAR(scene.level->Elapsed(), audio.MusicPosition() + 2.0, 1e-4); };

  // 7 s: past the 2 s delay, so the song is playing and can be compared.
  scene.Frames(420, sixtieth);
  keptToTheSong();
  scene.Runtime().SetApplicationPaused(true);
  // The runtime's pause and the player's are separate calls; here both stop and resume together,
  // as the clock follows the one and the level the other.
  audio.PauseMusic();
  const double pausedAt = scene.level->Elapsed();
  scene.Frames(600, sixtieth);
  EXPECT_EQ(scene.level->Elapsed(), pausedAt);
  scene.Runtime().SetApplicationPaused(false);
  audio.ResumeMusic();
  scene.Frames(600, sixtieth);
  keptToTheSong();

  while (audio.IsMusicPlaying()) scene.Frame(sixtieth);
  const double endedAt = scene.level->Elapsed();
  // 26 s of song plus the 2 s lead.
  EXPECT_NEAR(endedAt, 28.0, 0.02);
  int framesAfterTheSong = 0;
  while (scene.completions == 0 && framesAfterTheSong < 1000) {
    scene.Frame(sixtieth);
    ++framesAfterTheSong;
  }
  // The last 2 s run on monotonic time without a gap; the tolerance is little more than one frame.
  EXPECT_NEAR(framesAfterTheSong * 16667e-6, 30.0 - endedAt, 0.02);
  EXPECT_EQ(scene.level->created, 60);
}

TEST(BallLevel, TheCountBasedRoutineMakesTotalBallsAtItsPaceAndStopLevelEndsIt) {
  for (const bool stopEarly : {false, true}) {
    SCOPED_TRACE(stopEarly);
    SpawnerScene scene;
    scene.level->intervalRange = {100, 101};
    scene.level->percentageCount = 1;  // never splitable
    scene.level->SetCreateConfig(3);
    scene.level->StartLevel();
    // The first ball is made by StartLevel itself, before any frame.
    ASSERT_EQ(scene.Balls().size(), 1u);
    if (stopEarly) scene.level->StopLevel();
    // Half a second is time enough for the other two balls, so after an early stop the count of 1
    // shows that the routine really ended.
    scene.Frames(10, 50000us);
    const auto balls = scene.Balls();
    ASSERT_EQ(balls.size(), stopEarly ? 1u : 3u);
    for (const CellBall* ball : balls) EXPECT_FALSE(ball->IsSplitable());
    EXPECT_EQ(scene.updates.back().created, stopEarly ? 1 : 3);
    EXPECT_EQ(scene.updates.back().total, 3);
    EXPECT_FALSE(scene.level->IsRoutineRunning(scene.level->levelRoutine));
  }
}

TEST(BallLevel, TheFixedPaceRoutineHandsOneValueEveryQuarterSecondThenCompletes) {
  SpawnerScene scene;
  scene.level->levelData = SpawnerScene::Level({60.0f, 0.0f, 61.0f});
  scene.level->StartRoutine(scene.level->CreateLevel_a());
  EXPECT_EQ(scene.Balls().size(), 1u);
  // The empty value uses up its quarter second without a ball: values are handed over at 0, 0.25
  // and 0.5 s, giving two balls. Completion comes one interval after the last, at 0.75 s.
  scene.Frames(4, 125000us);
  EXPECT_EQ(scene.Balls().size(), 2u);
  EXPECT_EQ(scene.completions, 0);
  scene.Frames(2, 125000us);
  EXPECT_EQ(scene.completions, 1);
}

TEST(BallLevel, ComputeIndex1SplitsTheFractionIntoQuarters) {
  const struct {
    float value;
    int whole;
    int expected;
  } cases[] = {{3.0f, 3, 0}, {3.2499f, 3, 0}, {3.25f, 3, 1}, {0.5f, 0, 2}, {7.74f, 7, 2}, {7.75f, 7, 3}, {1.99f, 1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(BallLevel::ComputeIndex1(c.value, c.whole), c.expected);
  }
}

}  // namespace
