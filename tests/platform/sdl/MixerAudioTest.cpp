#include "platform/sdl/MixerAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "FlacFixture.h"
#include "WavFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/io/Log.h"
#include "support/TempDir.h"

namespace {

using Engine::Sdl::MixerAudio;

void Sleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

constexpr int sample_rate = 44100;

// A 441 Hz sine at 44.1 kHz mono, 16-bit.
std::vector<std::int16_t> Tone(double seconds, double amplitude) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * sample_rate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(amplitude * std::sin(2.0 * std::numbers::pi * 441.0 * i / sample_rate));
  }
  return samples;
}

std::string WriteTone(const VexloTest::TempDir& dir, const std::string& name, double seconds, double amplitude) {
  const std::string path = dir.File(name);
  if (name.ends_with(".flac")) {
    VexloTest::WriteFlac(path, sample_rate, Tone(seconds, amplitude));
  } else {
    VexloTest::WriteWav(path, VexloTest::WavFormat{sample_rate, 1, 16}, Tone(seconds, amplitude));
  }
  return path;
}

class MixerAudioTest : public ::testing::Test {
 protected:
  VexloTest::TempDir dir;
};

class MusicFormatTest : public MixerAudioTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MusicFormatTest, MusicPositionFollowsTheMixerThroughPlayPauseResumeAndStop) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine::LogCapture log;
  MixerAudio audio;
  // The OGG, MP3 and FLAC decoders all loaded.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  ASSERT_TRUE(audio.LoadMusic(WriteTone(dir, std::string("song.") + GetParam(), 5.0, 8000)));
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.MusicPosition(), 0.0);

  audio.PlayMusic();
  Sleep(400);
  EXPECT_TRUE(audio.IsMusicPlaying());
  const double playing = audio.MusicPosition();
  EXPECT_GT(playing, 0.2);
  EXPECT_LT(playing, 1.0);

  audio.PauseMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  const double paused = audio.MusicPosition();
  Sleep(250);
  EXPECT_NEAR(audio.MusicPosition(), paused, 0.03);

  audio.PlayMusic();  // on from the pause, not from the start
  Sleep(300);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_GT(audio.MusicPosition(), paused + 0.15);

  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.MusicPosition(), 0.0);
  audio.PlayMusic();
  EXPECT_LT(audio.MusicPosition(), 0.15);
}

INSTANTIATE_TEST_SUITE_P(Files, MusicFormatTest, ::testing::Values("wav", "flac"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(MixerAudioTest, AFileThatIsNoMusicIsRefusedAndTheLoadedTrackStays) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio;
  EXPECT_FALSE(audio.LoadMusic(dir.File("missing.ogg")));
  ASSERT_TRUE(audio.LoadMusic(WriteTone(dir, "song.wav", 2.0, 8000)));
  VexloTest::WriteBytes(dir.File("noise.mp3"), {1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_FALSE(audio.LoadMusic(dir.File("noise.mp3")));
  audio.PlayMusic();
  Sleep(200);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_GT(audio.MusicPosition(), 0.05);
}

TEST_F(MixerAudioTest, WithoutADeviceItFallsBackToTheDummyDriverAndSaysSoOnce) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Engine::LogCapture log;
  MixerAudio audio;
  EXPECT_TRUE(audio.IsSilent());
  int mentions = 0;
  for (const std::string& line : log.Lines()) mentions += line.find("dummy audio driver") != std::string::npos;
  EXPECT_EQ(mentions, 1);

  ASSERT_TRUE(audio.LoadMusic(WriteTone(dir, "song.wav", 2.0, 8000)));
  audio.PlayMusic();
  Sleep(300);
  EXPECT_GT(audio.MusicPosition(), 0.1);
}

TEST_F(MixerAudioTest, OneShotClipsAreHeardAndOverlap) {
  const std::string output = dir.File("mixed.raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  const double amplitude = 8000;
  const Engine::AudioClip first(WriteTone(dir, "hit_1.wav", 0.5, amplitude));
  const Engine::AudioClip second(WriteTone(dir, "hit_2.wav", 0.5, amplitude));
  {
    Engine::LogCapture log;
    MixerAudio audio;
    EXPECT_FALSE(audio.IsSilent());
    audio.PlayOneShot(first, 1.0f);
    audio.PlayOneShot(second, 1.0f);
    Sleep(700);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  }
  const std::vector<std::uint8_t> bytes = VexloTest::ReadBytes(output);
  ASSERT_GT(bytes.size(), 44100u);
  int peak = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::int16_t sample = 0;
    std::memcpy(&sample, &bytes[i], 2);
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  }
  // One clip alone peaks at its amplitude; two at once add up (less a phase shift if they
  // started one mixer buffer apart).
  EXPECT_GT(peak, 1.3 * amplitude);
  EXPECT_LT(peak, 2.1 * amplitude);
}

}  // namespace
