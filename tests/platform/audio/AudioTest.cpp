/*
 * Checks clip loading, one-shot sounds and the music position on the headless audio, which records
 * plays that the tests can count. The fixture fills a temporary asset folder and points the asset
 * variable at it. The music tests freeze the monotonic clock and advance it by hand, so positions
 * can be compared exactly and no test waits for real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/SoundEmitter.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using Engine::AudioClip;
using Engine::HeadlessAudio;
using Engine::Runtime;
using namespace std::chrono_literals;

class AudioTest : public testing::Test {
 protected:
  // The files hold just the four letters RIFF, which is enough here because the headless audio
  // accepts a music file without decoding it.
  AudioTest() {
    std::filesystem::create_directories(assets.Path() / "sounds");
    std::ofstream(assets.Path() / "sounds" / "hit_2.wav") << "RIFF";
    std::ofstream(assets.File("song.wav")) << "RIFF";
  }

  // The order of these members counts: the folder must exist before the variable names it, and the
  // system needs the runtime. They go in reverse, so the folder outlives all that uses it.
  VexloTest::TempDir assets;
  const VexloTest::ScopedEnv assetFolder{Engine::DataFolders::assetVariable, assets.Path().string()};
  Runtime runtime;
  Engine::AudioSystem system{runtime};
  HeadlessAudio& audio = system.Headless();
};

TEST_F(AudioTest, ClipsComeFromTheAssetFolder) {
  const auto hit = AudioClip::Load("sounds/hit_2.wav");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Name(), "hit_2");
  EXPECT_EQ(hit->File(), assets.Path() / "sounds" / "hit_2.wav");
  Engine::LogCapture log;
  // A missing file gives a null clip and one log line, not an exception.
  EXPECT_EQ(AudioClip::Load("sounds/missing.wav"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AudioTest, TheEmitterPlaysOverlappingOneShotsUnlessMuted) {
  const auto hit = AudioClip::Load("sounds/hit_2.wav");
  Engine::SoundEmitter& emitter = runtime.CreateObject("audios").AddComponent<Engine::SoundEmitter>();
  emitter.PlayOneShot(*hit);
  emitter.PlayOneShot(*hit, 0.5f);
  EXPECT_EQ(audio.PlayCount("hit_2"), 2);
  EXPECT_EQ(audio.Plays().back().volume, 0.5f);
  emitter.mute = true;
  emitter.PlayOneShot(*hit);
  // The muted call is not recorded at all, so the count stays at 2.
  EXPECT_EQ(audio.PlayCount("hit_2"), 2);
  EXPECT_EQ(audio.PlayCount("end"), 0);
}

TEST(SoundEmitter, OnARuntimeWithoutAnAudioSystemItPlaysNothingAndSaysSoOnce) {
  Runtime runtime;
  Engine::SoundEmitter& emitter = runtime.CreateObject("audios").AddComponent<Engine::SoundEmitter>();
  // Built straight from a path, since this test sets up no asset folder to load from.
  const AudioClip hit("sounds/hit_2.wav");
  Engine::LogCapture log;
  emitter.PlayOneShot(hit);
  emitter.PlayOneShot(hit);
  EXPECT_EQ(log.Lines().size(), 1u);
  // Sound comes back once a system is there.
  Engine::AudioSystem system(runtime);
  emitter.PlayOneShot(hit);
  // The count is 1, not 3: the two plays made before the system existed are dropped, not kept for
  // later.
  EXPECT_EQ(system.Headless().PlayCount("hit_2"), 1);
}

TEST_F(AudioTest, MusicPlaysPausesResumesAndStopsOnTheMonotonicClock) {
  runtime.Monotonic().Freeze(std::chrono::steady_clock::now());
  runtime.Wall().Freeze(std::chrono::system_clock::now());
  EXPECT_FALSE(audio.LoadMusic(assets.File("absent.wav")));
  ASSERT_TRUE(audio.LoadMusic(assets.File("song.wav")));
  audio.PlayMusic();
  runtime.Monotonic().Advance(2s);
  runtime.Wall().Advance(1h);  // a change of the date is no part of the song
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 2.0);
  audio.PauseMusic();
  // Time spent paused does not count: the position stays at 2.0, and the 500 ms after the resume
  // make it 2.5.
  runtime.Monotonic().Advance(10s);
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 2.0);
  audio.ResumeMusic();
  runtime.Monotonic().Advance(500ms);
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 2.5);
  audio.StopMusic();
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 0.0);
  // Playing after a stop begins at zero, so one second reads 1.0 and not 3.5.
  audio.PlayMusic();
  runtime.Monotonic().Advance(1s);
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 1.0);
}

TEST_F(AudioTest, ASeekMovesThePositionAtOnceWhetherStoppedPlayingOrPaused) {
  runtime.Monotonic().Freeze(std::chrono::steady_clock::now());
  audio.SeekMusic(5.0);  // no track: nothing
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 0.0);
  ASSERT_TRUE(audio.LoadMusic(assets.File("song.wav")));

  audio.SeekMusic(30.0);
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 30.0);
  EXPECT_FALSE(audio.IsMusicPlaying());
  audio.PlayMusic();  // starts where the seek put it
  runtime.Monotonic().Advance(1s);
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 31.0);

  // A seek during play needs no new PlayMusic: the position drops from 31 to 10 and runs on to
  // 10.5.
  audio.SeekMusic(10.0);
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 10.0);
  runtime.Monotonic().Advance(500ms);
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 10.5);

  audio.PauseMusic();
  // A negative seek is held at zero. The second that passes while paused adds nothing, so 250 ms
  // after the resume the position is 0.25.
  audio.SeekMusic(-3.0);
  runtime.Monotonic().Advance(1s);
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 0.0);
  audio.ResumeMusic();
  runtime.Monotonic().Advance(250ms);
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 0.25);

  audio.StopMusic();
  audio.PlayMusic();  // a stop forgets the seek
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 0.0);
}

TEST_F(AudioTest, DecodedSamplesPlayToTheirEndAndThenStartAgain) {
  runtime.Monotonic().Freeze(std::chrono::steady_clock::now());
  // One second of stereo at 8 kHz.
  ASSERT_TRUE(audio.LoadMusicSamples(std::vector<std::int16_t>(16000), 8000, 2));
  EXPECT_TRUE(audio.MusicFile().empty());
  EXPECT_DOUBLE_EQ(audio.MusicLength(), 1.0);
  audio.PlayMusic();
  runtime.Monotonic().Advance(750ms);
  EXPECT_TRUE(audio.IsMusicPlaying());
  // Now 1.5 s have passed for one second of sound: play ends by itself and the position holds at
  // the length.
  runtime.Monotonic().Advance(750ms);
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 1.0);

  // At the end of the track a new play starts from zero, unlike a play after a pause or seek
  // within it.
  audio.PlayMusic();
  runtime.Monotonic().Advance(100ms);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 0.1);
  // A seek past the end is held at the length, 1.0, and ends the play.
  audio.SeekMusic(5.0);
  EXPECT_DOUBLE_EQ(audio.MusicPosition(), 1.0);
  EXPECT_FALSE(audio.IsMusicPlaying());

  // A file replaces the samples and has no end.
  ASSERT_TRUE(audio.LoadMusic(assets.File("song.wav")));
  audio.PlayMusic();
  runtime.Monotonic().Advance(1h);
  EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST_F(AudioTest, DecodedMusicOfNoWholeFramesOrAnOddFormatIsRefusedAndTheTrackStays) {
  struct Case {
    const char* what;
    std::size_t samples;
    int rate;
    int channels;
  };
  // Accepted are 1 to 8 channels, rates from 8000 to 192000 and a count of samples that is a
  // whole, non-zero number of frames. Three samples in stereo make one and a half frames; nine
  // samples of nine channels make one whole frame, so that case fails on the channels alone.
  const Case cases[] = {
      {"no samples", 0, 44100, 2},        {"half a frame", 3, 44100, 2},  {"no channels", 4, 44100, 0},
      {"too many channels", 9, 44100, 9}, {"a rate of nothing", 4, 0, 2}, {"too low a rate", 4, 7999, 2},
      {"too high a rate", 4, 192001, 2},
  };
  ASSERT_TRUE(audio.LoadMusic(assets.File("song.wav")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::LogCapture log;
    EXPECT_FALSE(audio.LoadMusicSamples(std::vector<std::int16_t>(c.samples), c.rate, c.channels));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(audio.MusicFile(), assets.File("song.wav"));
  }
  // The edges of both ranges are accepted, each with a single frame: eight channels at 8000, then
  // one channel at 192000.
  EXPECT_TRUE(audio.LoadMusicSamples(std::vector<std::int16_t>(8), 8000, 8));
  EXPECT_TRUE(audio.LoadMusicSamples(std::vector<std::int16_t>(1), 192000, 1));
}

}  // namespace
