/*
 * Drives the game's own bridge classes, AndroidNative and AudioPlayer, against the desktop plugin
 * that is registered behind them. Calls from the bridge go through the current Java registry to
 * the plugin, which converts files, reads tags or starts music on the host's audio. That audio is
 * a recording headless player on a frozen clock, so play positions are exact and the decoded
 * samples can be compared. The plugin has to exist before the bridge is used, and Init has to run
 * before a conversion can succeed.
 */
#include "platform/plugin/DesktopPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "ConvertedWav.h"
#include "SongFixture.h"
#include "lobby/AndroidNative.h"
#include "lobby/AudioPlayer.h"
#include "lobby/ConvertResult.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/MusicStream.h"
#include "platform/core/io/Log.h"
#include "platform/host/Host.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaRegistry.h"
#include "platform/java/RegisteredClass.h"
#include "platform/plugin/convert/AudioDecoder.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Pelk::Vexlo::AndroidNative;
using Pelk::Vexlo::AudioPlayer;
using Pelk::Vexlo::ConvertResult;

// The length limit passed to DecodeAll: one minute, far more than the two-second songs need. The
// 64-bit factor keeps the product in 64 bits.
constexpr std::int64_t max_frames = std::int64_t{60} * Engine::Plugin::AudioDecoder::sample_rate;

// Reads what the stream's thread decodes, up to `most` samples or the song's end, as a device
// would, but as fast as the thread goes.
std::vector<std::int16_t> Drain(Engine::MusicStream& stream, std::size_t most) {
  // The result is shorter than `most` when the song ends first or the minute runs out. A caller
  // that expects an exact count has to check the size.
  std::vector<std::int16_t> read;
  std::vector<std::int16_t> buffer(1024);
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (read.size() < most && !stream.Ended() && std::chrono::steady_clock::now() < deadline) {
    // The last read is cut to what is still wanted: 4,096 samples are at most four full buffers,
    // and nothing beyond them is taken from the stream.
    const std::size_t got = stream.Read(std::span(buffer).first(std::min(buffer.size(), most - read.size())));
    read.insert(read.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
    // Nothing read and not ended means that the decoding thread is behind, so it is given a
    // moment.
    if (got == 0) std::this_thread::sleep_for(1ms);
  }
  return read;
}

// The headless player, but it keeps the decoded samples it is given (a stream's read to its end,
// then its first samples after a seek to `seek_frame`) and, when told, opens no file, as the mixer
// cannot open some formats.
class RecordingAudio : public Engine::HeadlessAudio {
 public:
  using HeadlessAudio::HeadlessAudio;

  // Refusing here sends the plugin to its own decoder, which is how the tests reach that path for
  // a file the player could open.
  bool LoadMusic(const fs::path& file) override { return opensFiles && HeadlessAudio::LoadMusic(file); }

  // Half a second and 37 frames, frame 22,087. The odd offset shows a seek that only gets near the
  // frame, where a rounder number might hide it.
  static constexpr std::int64_t seek_frame = 22050 + 37;

  bool opensFiles = true;
  std::vector<std::int16_t> samples;
  std::vector<std::int16_t> afterSeek;
  bool streamed = false;
  int rate = 0;
  int channels = 0;

 protected:
  // The whole song is read first and the seek comes after, because reading and seeking share one
  // position in the stream. Reaching the end before seeking back also proves that an ended stream
  // can be used again.
  bool UseMusicStream(std::unique_ptr<Engine::MusicStream> stream) override {
    streamed = true;
    rate = stream->Rate();
    channels = stream->Channels();
    samples = Drain(*stream, SIZE_MAX);
    stream->Seek(seek_frame);
    afterSeek = Drain(*stream, 4096);
    return HeadlessAudio::UseMusicStream(std::move(stream));
  }

  bool UseMusicSamples(std::vector<std::int16_t> given, int givenRate, int givenChannels) override {
    // Copied before the base class takes the vector by move; after that call `given` no longer
    // holds the samples.
    samples = given;
    rate = givenRate;
    channels = givenChannels;
    return HeadlessAudio::UseMusicSamples(std::move(given), givenRate, givenChannels);
  }
};

// Polls as the lobby does, with a bound so a hung worker fails the test instead of blocking it.
std::int32_t Await(const ConvertResult& result) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (result.GetResult() == ConvertResult::result_processing && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(2ms);
  return result.GetResult();
}

// Wires a host, a Java registry and the plugin together for each test. The plugin is declared
// last, so it is destroyed first, while the registry, runtime and folder it was given still exist.
// The clock stands before the audio because the audio is built on it.
class DesktopPluginTest : public ::testing::Test {
 protected:
  DesktopPluginTest() {
    Engine::Java::JavaEnvironment::SetCurrent(&registry);
    host.Audio().Use(audio);
    // From here time moves only through Advance, so positions do not depend on how fast the
    // machine is.
    clock.Freeze(Engine::MonotonicClock::TimePoint{} + 1h);
    VexloTest::WriteWav(dir.File("song.wav"), 44100, 2, song);
  }

  std::string Encoded(const std::string& name, const std::vector<std::string>& options) const {
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. A failed
    // encode is recorded here and the test goes on with the path.
    EXPECT_TRUE(VexloTest::EncodeWithFfmpeg(dir.File("song.wav"), dir.File(name), options));
    return dir.File(name);
  }

  VexloTest::TempDir dir;
  std::vector<std::int16_t> song = VexloTest::TestSong(44100, 2, 2.0);
  Engine::MonotonicClock clock;
  RecordingAudio audio{clock};
  Engine::Host host;
  Engine::Java::JavaRegistry registry;
  // Optional so that a test can end the plugin before the host, as happens when the app quits.
  std::optional<Engine::Plugin::DesktopPlugin> plugin{std::in_place, registry, host.GetRuntime(),
                                                      dir.Path() / "converted"};
};

// Before Init a conversion is answered with a failed result instead of an exception, and Init has
// finished loading by the time it returns.
TEST_F(DesktopPluginTest, TheGamesBridgeConvertsOnceTheConverterIsLoaded) {
  const std::string mp3 = Encoded("song.mp3", {"-c:a", "libmp3lame"});
  AndroidNative native;
  EXPECT_FALSE(native.IsFFmpegLoaded());
  {
    const ConvertResult early = native.ConvertToWav(mp3);
    EXPECT_EQ(early.GetResult(), ConvertResult::result_failed);
    EXPECT_EQ(early.GetFailedMessage(), "The converter is not loaded.");
  }

  native.Init();
  EXPECT_TRUE(native.IsFFmpegLoaded());
  const ConvertResult result = native.ConvertToWav(mp3);
  ASSERT_EQ(Await(result), ConvertResult::result_succeed) << result.GetFailedMessage();
  EXPECT_EQ(result.GetProgress(), 1.0f);
  const VexloTest::ConvertedWav wav = VexloTest::ReadConvertedWav(result.GetPath());
  ASSERT_TRUE(wav.valid);
  // The converted file must hold exactly what DecodeAll gives for the same song, since the two are
  // used for the same music and must not drift apart.
  EXPECT_EQ(wav.samples, Engine::Plugin::AudioDecoder::DecodeAll(mp3, max_frames));

  VexloTest::WriteFileBytes(dir.File("notes.mp3"), {'n', 'o', 't', 'e', 's'});
  const ConvertResult bad = native.ConvertToWav(dir.File("notes.mp3"));
  ASSERT_EQ(Await(bad), ConvertResult::result_failed);
  EXPECT_NE(bad.GetFailedMessage().find("notes.mp3"), std::string::npos) << bad.GetFailedMessage();
  EXPECT_TRUE(bad.GetPath().empty());
}

// The MP3 case writes its artist key in capitals to show that the case of a key does not matter. A
// missing tag gives an empty string, while a file that is no song makes the call throw.
TEST_F(DesktopPluginTest, TheGamesBridgeReadsWhoASongIsFromItsTagsWhereverTheFormatKeepsThem) {
  struct Case {
    const char* file;
    std::vector<std::string> options;
    const char* title;
    const char* artist;
  };
  // MP3 keeps them in its ID3 frame, Ogg in its stream's comments, FLAC in its own block.
  const Case cases[] = {
      {"tagged.mp3",
       {"-c:a", "libmp3lame", "-metadata", "title=Night Ride", "-metadata", "ARTIST=Kite Parade"},
       "Night Ride",
       "Kite Parade"},
      {"tagged.ogg",
       {"-c:a", "libvorbis", "-metadata", "title=Cafe \u00e9t\u00e9", "-metadata", "artist=Ma\u00efa"},
       "Cafe \u00e9t\u00e9",
       "Ma\u00efa"},
      {"tagged.flac", {"-c:a", "flac", "-metadata", "title=Low Tide"}, "Low Tide", ""},
      {"plain.wav", {"-c:a", "pcm_s16le", "-map_metadata", "-1"}, "", ""}};
  AndroidNative native;
  native.Init();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const AndroidNative::SongTags tags = native.ReadTags(Encoded(c.file, c.options));
    EXPECT_EQ(tags.title, c.title);
    EXPECT_EQ(tags.artist, c.artist);
  }
  VexloTest::WriteFileBytes(dir.File("notes.mp3"), {'n', 'o', 't', 'e', 's'});
  EXPECT_THROW(native.ReadTags(dir.File("notes.mp3")), Engine::Java::JavaException) << "no song: the call fails";
}

TEST_F(DesktopPluginTest, DroppingAResultStillConvertingCancelsItsJob) {
  VexloTest::WriteWav(dir.File("long.wav"), 8000, 1, VexloTest::TestSong(8000, 1, 180.0));
  AndroidNative native;
  native.Init();
  {
    // The result is destroyed at the end of this block while its long song is still being
    // converted, and that is what cancels the job.
    const ConvertResult running = native.ConvertToWav(dir.File("long.wav"));
    EXPECT_EQ(running.GetResult(), ConvertResult::result_processing);
  }
  const ConvertResult next = native.ConvertToWav(dir.File("song.wav"));
  ASSERT_EQ(Await(next), ConvertResult::result_succeed) << next.GetFailedMessage();
  // The cancelled job has used up number 1, so the next file is 2.wav. The worker takes jobs in
  // order, so with this one done the first can no longer write anything.
  EXPECT_TRUE(fs::exists(dir.Path() / "converted" / "2.wav"));
  for (const char* first : {"1.wav", "1.wav.part"}) EXPECT_FALSE(fs::exists(dir.Path() / "converted" / first)) << first;
}

TEST_F(DesktopPluginTest, ItsEndAtTheAppsQuitCancelsAConversionAndLeavesTheGamesResultUsable) {
  VexloTest::WriteWav(dir.File("long.wav"), 8000, 1, VexloTest::TestSong(8000, 1, 180.0));
  AndroidNative native;
  native.Init();
  // Held beyond the plugin's end on purpose: the game may still ask a result for its state after
  // the converter is gone.
  const ConvertResult result = native.ConvertToWav(dir.File("long.wav"));
  while (result.GetResult() == ConvertResult::result_processing && result.GetProgress() <= 0.0f)
    std::this_thread::yield();  // until the worker is at it
  ASSERT_EQ(result.GetResult(), ConvertResult::result_processing);

  host.GetRuntime().Quit();
  plugin.reset();
  // Read without polling, because destroying the plugin must already have settled the job.
  EXPECT_EQ(result.GetResult(), ConvertResult::result_failed);
  EXPECT_EQ(result.GetFailedMessage(), "The conversion was cancelled.");
  EXPECT_TRUE(fs::is_empty(dir.Path() / "converted"));
  // With the plugin gone the bridge has nothing to call, and the call throws instead of answering
  // false.
  EXPECT_THROW(native.IsFFmpegLoaded(), Engine::Java::JavaException);
}

TEST_F(DesktopPluginTest, AFileTheMixerOpensPlaysAsItIsWithThePositionAsHeard) {
  for (const char* name : {"song.wav", "song.flac"}) {
    SCOPED_TRACE(name);
    const std::string file = name == std::string("song.wav") ? dir.File(name) : Encoded(name, {"-c:a", "flac"});
    AudioPlayer player;
    ASSERT_TRUE(player.Start(file));
    // A non-empty music file means that the player opened the file by itself and no decoded stream
    // was used.
    EXPECT_EQ(audio.MusicFile(), file);
    EXPECT_TRUE(audio.IsMusicPlaying());
    clock.Advance(1250ms);
    EXPECT_FLOAT_EQ(player.GetPosition(), 1.25f);
    player.Pause(true);
    clock.Advance(1s);
    // The second that passed while paused is not counted: 1.25 s before the pause and 0.25 s after
    // it make the 1.5 s checked below.
    EXPECT_FLOAT_EQ(player.GetPosition(), 1.25f);
    player.Pause(false);
    clock.Advance(250ms);
    EXPECT_FLOAT_EQ(player.GetPosition(), 1.5f);
    player.Stop();
    EXPECT_FALSE(audio.IsMusicPlaying());
  }
}

TEST_F(DesktopPluginTest, TheSongSeeksAndTellsWhetherItSoundsPausedOrPlayedToItsEnd) {
  // Decoded, so the track ends where the song does.
  audio.opensFiles = false;
  AudioPlayer player;
  player.Seek(1.0f);  // before the start: nothing to move
  EXPECT_FALSE(player.IsSongPlaying());
  ASSERT_TRUE(player.Start(dir.File("song.wav")));
  EXPECT_TRUE(player.IsSongPlaying());
  player.Seek(0.75f);
  EXPECT_FLOAT_EQ(player.GetPosition(), 0.75f);
  clock.Advance(250ms);
  EXPECT_FLOAT_EQ(player.GetPosition(), 1.0f);
  player.Pause(true);
  EXPECT_FALSE(player.IsSongPlaying());
  player.Pause(false);
  EXPECT_TRUE(player.IsSongPlaying());
  // The 2 s song ends; its position holds at its length.
  clock.Advance(1500ms);
  EXPECT_FALSE(player.IsSongPlaying());
  EXPECT_FLOAT_EQ(player.GetPosition(), 2.0f);
  player.Stop();
  EXPECT_FALSE(player.IsSongPlaying());
}

// MP3 goes to FFmpeg's decoder even when the mixer could open it, so that playing starts at the
// same first sample as the decode the level is made from. Other formats get there only when the
// mixer refuses them.
TEST_F(DesktopPluginTest, AnMp3OrAFileTheMixerCannotOpenPlaysFfmpegsDecodeFromItsFirstSample) {
  const std::string mp3 = Encoded("song.mp3", {"-c:a", "libmp3lame", "-b:a", "128k"});
  const std::string flac = Encoded("song.flac", {"-c:a", "flac"});
  const struct {
    const char* what;
    std::string file;
    bool mixerOpensFiles;
  } cases[] = {{"mp3, though the mixer opens it", mp3, true}, {"flac the mixer cannot open", flac, false}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    audio.opensFiles = each.mixerOpensFiles;
    // Emptied so that the second case cannot pass on the samples of the first.
    audio.samples.clear();
    AudioPlayer player;
    ASSERT_TRUE(player.Start(each.file));
    EXPECT_TRUE(audio.MusicFile().empty());
    // Decoded as it plays, not whole where the play starts.
    EXPECT_TRUE(audio.streamed);
    EXPECT_EQ(audio.rate, 44100);
    EXPECT_EQ(audio.channels, 2);
    // What the level was analysed from, sample for sample, and in step with the song itself.
    const std::vector<std::int16_t> whole = Engine::Plugin::AudioDecoder::DecodeAll(each.file, max_frames);
    EXPECT_EQ(audio.samples, whole);
    // A seek lands on the very frame.
    ASSERT_EQ(audio.afterSeek.size(), 4096u);
    EXPECT_TRUE(
        std::equal(audio.afterSeek.begin(), audio.afterSeek.end(), whole.begin() + RecordingAudio::seek_frame * 2));
    int lag = 0;
    EXPECT_GT(VexloTest::BestCorrelation(song, audio.samples, 256, lag), 0.95);
    EXPECT_LE(std::abs(lag), 2);
    // Reading the stream ahead does not move the position; only the clock does, and it has not
    // advanced since the start.
    EXPECT_FLOAT_EQ(player.GetPosition(), 0.0f);
    clock.Advance(500ms);
    EXPECT_FLOAT_EQ(player.GetPosition(), 0.5f);
    player.Stop();
  }
}

TEST_F(DesktopPluginTest, AFileNeitherCanPlayDoesNotStartAndLeavesTheMusicAlone) {
  VexloTest::WriteFileBytes(dir.File("notes.ogg"), {'n', 'o', 't', 'e', 's'});
  AudioPlayer playing;
  // Started while the mixer still opens files, so there is music that the failed starts could
  // disturb.
  ASSERT_TRUE(playing.Start(dir.File("song.wav")));
  audio.opensFiles = false;
  for (const char* name : {"missing.mp3", "notes.ogg"}) {
    SCOPED_TRACE(name);
    Engine::LogCapture log;
    AudioPlayer player;
    EXPECT_FALSE(player.Start(dir.File(name)));
    EXPECT_FALSE(player.IsPlaying());
    // One line in the log for each failed start, although both the mixer and the decoder have
    // turned the file down.
    EXPECT_EQ(log.Lines().size(), 1u);
    player.Stop();  // sent also after a failed start
  }
  // The failed player has been stopped as well by now, and that must not reach the music another
  // player started.
  EXPECT_EQ(audio.MusicFile(), dir.File("song.wav"));
  EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST_F(DesktopPluginTest, StopBeforeAnyStartIsHarmless) {
  AudioPlayer player;
  player.Stop();
  EXPECT_FLOAT_EQ(player.GetPosition(), 0.0f);
}

}  // namespace
