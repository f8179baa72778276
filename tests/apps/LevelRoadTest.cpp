// The level a song gets from the plugin's decoder streamed into the builder, against the level the
// lobby's road builds from the WAV the converter writes.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "LobbyRoad.h"
#include "PluginSongCodec.h"
#include "SongFixture.h"
#include "WavFixture.h"
#include "level/analysis/LevelBuilder.h"
#include "level/wav/DecodedWavSource.h"
#include "platform/core/io/Log.h"
#include "platform/core/time/RoutineDriver.h"
#include "support/TempDir.h"

namespace {

using VexloTest::LevelAnalysis;

// Takes the song through the decoder's stream without a WAV file in between, and returns the
// level's bits with the lines logged on the way. Decoding errors leave as exceptions, which the
// second test relies on. No level leaves `levelBits` empty.
LevelAnalysis Streamed(const std::string& song) {
  PluginSongCodec codec;
  LevelAnalysis analysis;
  Pelk::Vexlo::LevelBuilder builder;
  {
    // Declared before the driver, so it outlives it and still catches what is logged while the
    // driver is torn down. Each line is copied, as the view belongs to the logger.
    const Engine::ScopedThreadSink sink(
        [&](Engine::LogLevel, std::string_view line) { analysis.log.emplace_back(line); });
    Engine::RoutineDriver driver(builder.Build(std::make_unique<Pelk::Vexlo::DecodedWavSource>(codec.Open(song))));
    driver.RunToEnd();
  }
  if (const auto level = builder.GetResult()) {
    // Bits rather than floats, so that 0.0 and -0.0 differ and equal NaNs match.
    for (const float value : level->data) analysis.levelBits.push_back(std::bit_cast<std::uint32_t>(value));
  }
  return analysis;
}

struct Format {
  const char* file;
  std::vector<std::string> ffmpegOptions;
};

TEST(LevelRoad, StreamedDecodeGivesTheLobbysLevelInEveryFormat) {
  const VexloTest::TempDir dir;
  // Four seconds of stereo, the one source each format below is encoded from.
  VexloTest::WriteWav(dir.File("source.wav"), 44100, 2, VexloTest::TestSong(44100, 2, 4.0));
  Engine::Plugin::Converter converter{dir.Path() / "converted"};
  converter.Load();
  ASSERT_TRUE(converter.IsLoaded());

  const Format formats[] = {
      {"song.mp3", {"-c:a", "libmp3lame", "-b:a", "128k"}},
      {"song.ogg", {"-c:a", "libvorbis", "-q:a", "4"}},
      {"song.opus", {"-c:a", "libopus", "-b:a", "96k"}},
      {"song.m4a", {"-c:a", "aac", "-b:a", "128k"}},
      {"song.flac", {"-c:a", "flac"}},
      {"canonical.WAV", {"-c:a", "pcm_s16le", "-f", "wav"}},  // not exactly ".wav": converted
  };
  for (const Format& format : formats) {
    SCOPED_TRACE(format.file);
    const std::string song = dir.File(format.file);
    ASSERT_TRUE(VexloTest::EncodeWithFfmpeg(dir.File("source.wav"), song, format.ffmpegOptions));
    const LevelAnalysis lobby = VexloTest::LobbyRoad(song, converter);
    // Without this, two empty levels would compare equal and the test would prove nothing.
    ASSERT_FALSE(lobby.levelBits.empty());
    const LevelAnalysis streamed = Streamed(song);
    EXPECT_EQ(streamed.levelBits, lobby.levelBits);
    // The logs must agree as well, so a difference on the way shows even when the levels match.
    EXPECT_EQ(VexloTest::WithoutHeaderSizes(streamed.log), VexloTest::WithoutHeaderSizes(lobby.log));
  }
}

TEST(LevelRoad, AStreamThatCannotBeDecodedFailsWithTheReason) {
  const VexloTest::TempDir dir;
  VexloTest::WriteFileBytes(dir.File("noise.mp3"), std::vector<std::uint8_t>(5000, 0x55));
  PluginSongCodec codec;
  EXPECT_FALSE(codec.IsSong(dir.File("noise.mp3")));
  // A file that cannot be read throws, while the readable noise above is merely no song.
  EXPECT_THROW(codec.IsSong(dir.File("missing.mp3")), std::exception);
  try {
    Streamed(dir.File("noise.mp3"));
    // Reached only when nothing was thrown; it records the failure and lets the test go on.
    ADD_FAILURE() << "no failure";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("noise.mp3"), std::string::npos) << error.what();
  }
  // Audio in a form no song has is found, so that the scan reports why it fails.
  VexloTest::WriteWav(dir.File("bomb.bin"), 1082130463, 33, std::vector<std::int16_t>(3 * 33));
  // Being found depends on the content and not on the ".bin" name; the impossible rate comes up
  // only when the file is streamed below.
  EXPECT_TRUE(codec.IsSong(dir.File("bomb.bin")));
  try {
    Streamed(dir.File("bomb.bin"));
    ADD_FAILURE() << "no failure";
  } catch (const std::exception& error) {
    // The whole message is compared, so it must carry the bare file name without its folder.
    EXPECT_STREQ(error.what(), "bomb.bin: a sample rate of 1082130463 Hz, outside 8000 to 384000 Hz");
  }
}

}  // namespace
