#include "platform/sdl/MixerAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FlacFixture.h"
#include "WavFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicStream.h"
#include "platform/core/io/Log.h"
#include "support/ScopedEnv.h"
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

// Stereo frames that carry their own index, so what reaches the device can be read back: the
// left sample holds the low 15 bits, the right one the rest plus one (never zero, unlike silence).
std::vector<std::int16_t> CountingFrames(int frames) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    samples[2 * i] = static_cast<std::int16_t>(i & 0x7fff);
    samples[2 * i + 1] = static_cast<std::int16_t>(1 + (i >> 15));
  }
  return samples;
}

// Stereo frames handed out from memory as a stream hands them out, in the pieces the device asks
// for.
class MemoryStream : public Engine::MusicStream {
 public:
  explicit MemoryStream(std::vector<std::int16_t> samples) : samples(std::move(samples)) {}

  int Rate() const override { return sample_rate; }
  int Channels() const override { return 2; }
  std::int64_t LengthFrames() const override { return static_cast<std::int64_t>(samples.size() / 2); }
  std::size_t Read(std::span<std::int16_t> into) override {
    const std::size_t take = std::min(into.size() / 2 * 2, samples.size() - at);
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), take, into.begin());
    at += take;
    return take;
  }
  bool Ended() const override { return at >= samples.size(); }
  void Seek(std::int64_t frame) override { at = std::min(samples.size(), static_cast<std::size_t>(frame) * 2); }

 private:
  std::vector<std::int16_t> samples;
  std::size_t at = 0;
};

// A second witness of what the device is handed, apart from the clock under test: a post-mix
// effect of the mixer that timestamps each buffer and reads the index of its first music frame.
class HandOverObserver {
 public:
  struct HandOver {
    std::chrono::steady_clock::time_point at;
    std::int64_t firstFrame;  // -1: no music
    int musicFrames;
  };

  HandOverObserver() { Mix_RegisterEffect(MIX_CHANNEL_POST, &HandOverObserver::Observe, nullptr, this); }
  ~HandOverObserver() { Stop(); }

  void Stop() { Mix_UnregisterEffect(MIX_CHANNEL_POST, &HandOverObserver::Observe); }
  // The buffers with music, in order; call after Stop.
  std::vector<HandOver> WithMusic() const {
    std::vector<HandOver> music;
    for (int i = 0; i < count.load(); ++i) {
      if (log[static_cast<std::size_t>(i)].firstFrame >= 0) music.push_back(log[static_cast<std::size_t>(i)]);
    }
    return music;
  }

 private:
  static void Observe(int channel, void* stream, int length, void* self) {
    static_cast<void>(channel);
    auto& observer = *static_cast<HandOverObserver*>(self);
    const int slot = observer.count.load();
    if (slot >= static_cast<int>(observer.log.size())) return;
    const auto* frames = static_cast<const std::int16_t*>(stream);
    const int total = length / 4;
    int music = 0;
    while (music < total && frames[2 * music + 1] != 0) ++music;
    const std::int64_t first = music > 0 ? frames[0] + (static_cast<std::int64_t>(frames[1] - 1) << 15) : -1;
    observer.log[static_cast<std::size_t>(slot)] = {std::chrono::steady_clock::now(), first, music};
    observer.count.store(slot + 1);
  }

  std::array<HandOver, 4096> log{};
  std::atomic<int> count = 0;
};

struct Reading {
  std::chrono::steady_clock::time_point at;
  double position;
};

// Reads the position every millisecond for `seconds`.
std::vector<Reading> ReadEveryMillisecond(const MixerAudio& audio, double seconds) {
  std::vector<Reading> readings;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= static_cast<int>(seconds * 1000); ++i) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(i));
    const auto at = std::chrono::steady_clock::now();
    readings.push_back({at, audio.MusicPosition()});
  }
  return readings;
}

struct ClockFigures {
  int readings = 0;
  double largestStep = 0.0;  // between readings a millisecond apart
  double largestJump = 0.0;  // a step less the time between its readings
  bool backwards = false;
  double outsideHandOvers = 0.0;  // how far a reading left the buffer being heard
  int compared = 0;               // readings between hand-overs on time
  double largestDeviation = 0.0;  // of those, from where the device stood in its buffer
};

// Compares the readings with the buffers the witness saw: a reading between two hand-overs lies
// within the earlier buffer, and where the device stands in it, in proportion of the time between
// them. That proportion is compared only where the device's thread handed the next buffer over on
// time: when it runs late (a busy machine), nothing is handed over meanwhile, and where the sound
// stands is anyone's guess.
ClockFigures Compare(const std::vector<Reading>& readings, const std::vector<HandOverObserver::HandOver>& music,
                     int rate) {
  const double buffer = static_cast<double>(MixerAudio::buffer_frames) / rate;
  const double on_time = buffer + 0.002;
  ClockFigures figures;
  for (std::size_t i = 1; i < readings.size(); ++i) {
    const double step = readings[i].position - readings[i - 1].position;
    const double elapsed = std::chrono::duration<double>(readings[i].at - readings[i - 1].at).count();
    figures.backwards = figures.backwards || step < 0.0;
    if (elapsed < 0.0013) figures.largestStep = std::max(figures.largestStep, step);
    figures.largestJump = std::max(figures.largestJump, step - elapsed);
  }
  std::size_t k = 0;
  for (const Reading& reading : readings) {
    while (k + 1 < music.size() && music[k + 1].at <= reading.at) ++k;
    if (k + 1 >= music.size() || reading.at < music[k].at) continue;
    const double start = static_cast<double>(music[k].firstFrame) / rate;
    const double end = static_cast<double>(music[k + 1].firstFrame) / rate;
    const double span = std::chrono::duration<double>(music[k + 1].at - music[k].at).count();
    const double into = std::chrono::duration<double>(reading.at - music[k].at).count();
    ++figures.readings;
    figures.outsideHandOvers = std::max({figures.outsideHandOvers, start - reading.position, reading.position - end});
    if (span > on_time) continue;
    const double expected = start + (end - start) * into / span;
    ++figures.compared;
    figures.largestDeviation = std::max(figures.largestDeviation, std::abs(reading.position - expected));
  }
  return figures;
}

// The buffers with music the device is handed while `act` runs and for `milliseconds` after.
template <class Act>
std::vector<HandOverObserver::HandOver> MusicWhile(Act act, int milliseconds) {
  HandOverObserver witness;
  act();
  Sleep(milliseconds);
  witness.Stop();
  return witness.WithMusic();
}

// Where the music went on from other than where the buffer before it ended.
std::vector<std::int64_t> Jumps(const std::vector<HandOverObserver::HandOver>& music) {
  std::vector<std::int64_t> jumps;
  for (std::size_t k = 1; k < music.size(); ++k) {
    if (music[k].firstFrame != music[k - 1].firstFrame + music[k - 1].musicFrames) jumps.push_back(music[k].firstFrame);
  }
  return jumps;
}

class MixerAudioTest : public ::testing::Test {
 protected:
  VexloTest::TempDir dir;
};

class MusicFormatTest : public MixerAudioTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MusicFormatTest, TheTrackPlaysPausesResumesAndStopsAndAStopOrANewTrackEndsAPause) {
  const VexloTest::ScopedEnv audioDriver("SDL_AUDIODRIVER", "dummy");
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
  EXPECT_EQ(audio.MusicPosition(), paused);

  audio.PlayMusic();  // on from the pause, not from the start
  Sleep(300);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_GT(audio.MusicPosition(), paused + 0.15);

  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.MusicPosition(), 0.0);
  audio.PlayMusic();
  EXPECT_LT(audio.MusicPosition(), 0.15);

  const auto playsAfterThePause = [&](const auto& change) {
    audio.PauseMusic();
    ASSERT_TRUE(change());
    audio.PlayMusic();
    Sleep(150);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_GT(audio.MusicPosition(), 0.05);
    EXPECT_LT(audio.MusicPosition(), 0.3);
  };
  playsAfterThePause([&] {
    audio.StopMusic();
    return true;
  });
  playsAfterThePause([&] { return audio.LoadMusicSamples(Tone(1.0, 8000), sample_rate, 1); });
  playsAfterThePause([&] { return audio.LoadMusic(WriteTone(dir, std::string("next.") + GetParam(), 1.0, 8000)); });
}

INSTANTIATE_TEST_SUITE_P(Files, MusicFormatTest, ::testing::Values("wav", "flac"),
                         [](const auto& info) { return std::string(info.param); });

class MusicClockTest : public MixerAudioTest, public ::testing::WithParamInterface<const char*> {
 protected:
  bool Load(MixerAudio& audio, int frames) {
    const std::string source = GetParam();
    if (source == "samples") return audio.LoadMusicSamples(CountingFrames(frames), sample_rate, 2);
    if (source == "stream") return audio.LoadMusicStream(std::make_unique<MemoryStream>(CountingFrames(frames)));
    const std::string path = dir.File("counting." + source);
    if (source == "flac") {
      VexloTest::WriteFlac(path, sample_rate, CountingFrames(frames), 2);
    } else {
      VexloTest::WriteWav(path, VexloTest::WavFormat{sample_rate, 2, 16}, CountingFrames(frames));
    }
    return audio.LoadMusic(path);
  }
};

TEST_P(MusicClockTest, ThePositionIsTheMusicHandedOverToTheDeviceAndMovesOnSmoothly) {
  const VexloTest::ScopedEnv audioDriver("SDL_AUDIODRIVER", "dummy");
  MixerAudio audio;
  ASSERT_EQ(audio.Rate(), sample_rate);
  ASSERT_TRUE(Load(audio, 5 * sample_rate));
  HandOverObserver witness;
  audio.PlayMusic();
  const std::vector<Reading> readings = ReadEveryMillisecond(audio, 1.5);
  witness.Stop();
  const std::vector<HandOverObserver::HandOver> music = witness.WithMusic();
  ASSERT_GT(music.size(), 100u);
  // The music reached the device unchanged and from its first frame.
  EXPECT_EQ(music.front().firstFrame, 0);
  for (std::size_t k = 1; k < music.size(); ++k) {
    ASSERT_EQ(music[k].firstFrame, music[k - 1].firstFrame + music[k - 1].musicFrames) << k;
  }

  const ClockFigures figures = Compare(readings, music, sample_rate);
  std::printf(
      "%s: %d readings; largest step %.3f ms, %.3f ms beyond the time between readings; %.3f ms outside "
      "the buffer heard; largest deviation %.3f ms over the %d readings between hand-overs on time\n",
      GetParam(), figures.readings, figures.largestStep * 1000, figures.largestJump * 1000,
      figures.outsideHandOvers * 1000, figures.largestDeviation * 1000, figures.compared);
  EXPECT_GT(figures.readings, 1000);
  EXPECT_FALSE(figures.backwards);
  EXPECT_LT(figures.largestStep, 0.002);
  // A reading late by this thread's fault is a longer step, not a jump of the clock. On a loaded
  // machine the reader can be held between its own timestamp and the reading, so the bound is the
  // clock's 2 ms, not the 0.5 ms an idle machine shows.
  EXPECT_LT(figures.largestJump, 0.002);
  // The witness sees a buffer just before the clock is told of it: a reading in between trails
  // by what the previous buffer lacked of its full time.
  EXPECT_LT(figures.outsideHandOvers, 0.001);
  EXPECT_GT(figures.compared, figures.readings / 2);
  EXPECT_LT(figures.largestDeviation, 0.002);
  const double handedOver = static_cast<double>(music.back().firstFrame) / sample_rate;
  const double wall = std::chrono::duration<double>(music.back().at - music.front().at).count();
  std::printf("%s: %.4f s of music handed over in %.4f s of wall time\n", GetParam(), handedOver, wall);
}

TEST_P(MusicClockTest, ASeekMovesTheMusicAndThePositionAtOnceWhetherStoppedPlayingOrPaused) {
  const VexloTest::ScopedEnv audioDriver("SDL_AUDIODRIVER", "dummy");
  MixerAudio audio;
  ASSERT_TRUE(Load(audio, 5 * sample_rate));

  // Stopped: the next play starts there.
  audio.SeekMusic(1.0);
  EXPECT_EQ(audio.MusicPosition(), 1.0);
  std::vector<HandOverObserver::HandOver> music = MusicWhile([&] { audio.PlayMusic(); }, 100);
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.front().firstFrame, sample_rate);
  EXPECT_TRUE(Jumps(music).empty());
  EXPECT_GT(audio.MusicPosition(), 1.05);

  // Playing: it goes on from there, with nothing of the old place after it.
  double reads = 0.0;
  music = MusicWhile(
      [&] {
        audio.SeekMusic(3.0);
        reads = audio.MusicPosition();
      },
      100);
  EXPECT_EQ(reads, 3.0);
  ASSERT_FALSE(music.empty());
  const std::vector<std::int64_t> jumps = Jumps(music);
  EXPECT_EQ(jumps.empty() ? music.front().firstFrame : jumps.back(), 3 * sample_rate);
  EXPECT_LE(jumps.size(), 1u);
  EXPECT_GT(audio.MusicPosition(), 3.05);
  EXPECT_LT(audio.MusicPosition(), 3.2);

  // Paused: it holds there and resumes from there. The position reads where the music is heard
  // from: the mixer moves a WAV in whole seconds only; FLAC and samples move to the frame.
  audio.PauseMusic();
  audio.SeekMusic(0.5);
  reads = audio.MusicPosition();
  if (std::string(GetParam()) != "wav") {
    EXPECT_EQ(reads, 0.5);
  }
  Sleep(50);
  EXPECT_EQ(audio.MusicPosition(), reads);
  EXPECT_FALSE(audio.IsMusicPlaying());
  music = MusicWhile([&] { audio.ResumeMusic(); }, 100);
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.front().firstFrame, std::llround(reads * sample_rate));
  EXPECT_GT(audio.MusicPosition(), reads + 0.05);

  // Past the end: the track is over and stays at its end; a seek back plays it again.
  audio.SeekMusic(60.0);
  EXPECT_EQ(audio.MusicPosition(), 5.0);
  Sleep(100);
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.MusicPosition(), 5.0);
  audio.SeekMusic(4.0);
  Sleep(100);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_GT(audio.MusicPosition(), 4.05);
}

TEST_P(MusicClockTest, TheTrackEndsAtItsLastFrameAndStartsAgainOnPlay) {
  const VexloTest::ScopedEnv audioDriver("SDL_AUDIODRIVER", "dummy");
  MixerAudio audio;
  ASSERT_TRUE(Load(audio, sample_rate / 4));
  audio.PlayMusic();
  Sleep(400);
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.MusicPosition(), 0.25);
  const std::vector<HandOverObserver::HandOver> music = MusicWhile([&] { audio.PlayMusic(); }, 100);
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.front().firstFrame, 0);
  EXPECT_TRUE(audio.IsMusicPlaying());
}

INSTANTIATE_TEST_SUITE_P(Sources, MusicClockTest, ::testing::Values("wav", "flac", "samples", "stream"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(MixerAudioTest, AFileThatIsNoMusicIsRefusedAndTheLoadedTrackStays) {
  const VexloTest::ScopedEnv audioDriver("SDL_AUDIODRIVER", "dummy");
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
  const VexloTest::ScopedEnv audioDriver("SDL_AUDIODRIVER", "no-such-driver");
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

TEST_F(MixerAudioTest, DecodedSamplesInAnotherFormatAreConvertedForTheDevice) {
  const std::string output = dir.File("mixed.raw");
  const VexloTest::ScopedEnv audioDriver("SDL_AUDIODRIVER", "disk");
  const VexloTest::ScopedEnv diskFile("SDL_DISKAUDIOFILE", output.c_str());
  const double amplitude = 8000;
  // Half a second of the tone, mono at half the device's rate.
  std::vector<std::int16_t> tone = Tone(1.0, amplitude);
  std::vector<std::int16_t> halfRate(tone.size() / 4);
  for (std::size_t i = 0; i < halfRate.size(); ++i) halfRate[i] = tone[2 * i];
  {
    MixerAudio audio;
    ASSERT_TRUE(audio.LoadMusicSamples(std::move(halfRate), sample_rate / 2, 1));
    audio.PlayMusic();
    Sleep(200);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_GT(audio.MusicPosition(), 0.1);
    Sleep(500);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicPosition(), 0.5);
  }
  const std::vector<std::uint8_t> bytes = VexloTest::ReadBytes(output);
  ASSERT_GT(bytes.size(), 44100u * 2);
  int peakLeft = 0;
  int peakRight = 0;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    std::int16_t left = 0;
    std::int16_t right = 0;
    std::memcpy(&left, &bytes[i], 2);
    std::memcpy(&right, &bytes[i + 2], 2);
    peakLeft = std::max(peakLeft, std::abs(static_cast<int>(left)));
    peakRight = std::max(peakRight, std::abs(static_cast<int>(right)));
  }
  // Both channels carry the tone at its own loudness.
  EXPECT_NEAR(peakLeft, amplitude, 0.05 * amplitude);
  EXPECT_EQ(peakRight, peakLeft);
}

// The mixer's output, written to a file by SDL's disk driver while this lives.
struct DiskOutput {
  explicit DiskOutput(std::string path) : file(std::move(path)) {}
  std::vector<std::uint8_t> Bytes() const { return VexloTest::ReadBytes(file); }
  // The loudest 16-bit sample written.
  int Peak() const {
    const std::vector<std::uint8_t> bytes = Bytes();
    int peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      std::int16_t sample = 0;
      std::memcpy(&sample, &bytes[i], 2);
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
  }

  std::string file;
  const VexloTest::ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
  const VexloTest::ScopedEnv fileVariable{"SDL_DISKAUDIOFILE", file};
};

TEST_F(MixerAudioTest, OneShotClipsAreHeardAndOverlap) {
  const DiskOutput output(dir.File("mixed.raw"));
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
  ASSERT_GT(output.Bytes().size(), 44100u);
  const int peak = output.Peak();
  // One clip alone peaks at its amplitude; two at once add up (less a phase shift if they
  // started one mixer buffer apart).
  EXPECT_GT(peak, 1.3 * amplitude);
  EXPECT_LT(peak, 2.1 * amplitude);
}

TEST_F(MixerAudioTest, APreloadedClipIsDecodedAtOnceAndABrokenOneSaysSoThen) {
  const DiskOutput output(dir.File("preloaded.raw"));
  const double amplitude = 8000;
  const Engine::AudioClip clip(WriteTone(dir, "hit_2.wav", 0.5, amplitude));
  const std::string brokenFile = dir.File("broken.wav");
  std::ofstream(brokenFile) << "no sound in here";
  const Engine::AudioClip broken(brokenFile);
  {
    Engine::LogCapture log;
    MixerAudio audio;
    audio.Preload(clip);
    audio.Preload(broken);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Cannot decode the sound " + brokenFile), std::string::npos) << log.Lines()[0];
    // Its file gone, the clip still plays from what the preload decoded; the broken one stays quiet.
    std::filesystem::remove(clip.File());
    audio.PlayOneShot(clip, 1.0f);
    audio.PlayOneShot(broken, 1.0f);
    Sleep(700);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  const int peak = output.Peak();
  EXPECT_NEAR(peak, amplitude, 0.05 * amplitude);
}

}  // namespace

// The loudest sample of the output from `from` to `to` seconds after its first sound.
int PeakAfterFirstSound(const std::vector<std::uint8_t>& bytes, double from, double to) {
  std::vector<std::int16_t> samples(bytes.size() / 2);
  if (samples.empty()) return 0;
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
  const auto start = static_cast<std::size_t>(first - samples.begin());
  int peak = 0;
  for (std::size_t i = start + static_cast<std::size_t>(from * sample_rate * 2);
       i < std::min(samples.size(), start + static_cast<std::size_t>(to * sample_rate * 2)); ++i)
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

TEST_F(MixerAudioTest, TheMusicAndEffectsVolumesAreHeardAtOnceAlsoByWhatIsPlaying) {
  const double amplitude = 8000;
  enum class Source { Samples, File, Effect };
  for (const Source source : {Source::Samples, Source::File, Source::Effect}) {
    SCOPED_TRACE(static_cast<int>(source));
    const DiskOutput output(dir.File("volume" + std::to_string(static_cast<int>(source)) + ".raw"));
    {
      MixerAudio audio;
      const std::string file = WriteTone(dir, "tone.wav", 1.5, amplitude);
      const Engine::AudioClip clip(file);
      const auto set = [&](float volume) {
        if (source == Source::Effect) {
          audio.SetEffectsVolume(volume);
        } else {
          audio.SetMusicVolume(volume);
        }
      };
      // Set before the sound starts, then changed while it plays.
      set(0.5f);
      if (source == Source::Effect) {
        audio.PlayOneShot(clip, 1.0f);
      } else {
        ASSERT_TRUE(source == Source::File ? audio.LoadMusic(file)
                                           : audio.LoadMusicSamples(Tone(1.5, amplitude), sample_rate, 1));
        audio.PlayMusic();
      }
      Sleep(700);
      set(0.25f);
      EXPECT_FLOAT_EQ(source == Source::Effect ? audio.EffectsVolume() : audio.MusicVolume(), 0.25f);
      Sleep(1000);
    }
    const std::vector<std::uint8_t> bytes = output.Bytes();
    EXPECT_NEAR(PeakAfterFirstSound(bytes, 0.0, 0.3), amplitude / 2, 0.05 * amplitude);
    EXPECT_NEAR(PeakAfterFirstSound(bytes, 1.0, 1.4), amplitude / 4, 0.05 * amplitude);
  }
}
