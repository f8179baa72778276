// The level a song gets from the plugin's decoder streamed into the builder, against the level the
// lobby's road builds: the ".wav" file itself, or else the WAV the converter writes.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "PluginSongCodec.h"
#include "SongFixture.h"
#include "level/DecodedWavSource.h"
#include "level/LevelBuilder.h"
#include "platform/core/io/Log.h"
#include "platform/core/time/RoutineDriver.h"
#include "platform/plugin/ConvertResult.h"
#include "platform/plugin/Converter.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Engine::Plugin::ConvertResult;
using Pelk::Vexlo::LevelBuilder;

struct Analysis {
  std::vector<std::uint32_t> levelBits;
  std::vector<std::string> log;
};

Analysis Run(Engine::Routine routine, LevelBuilder& builder) {
  Analysis analysis;
  {
    const Engine::ScopedThreadSink sink(
        [&](Engine::LogLevel, std::string_view line) { analysis.log.emplace_back(line); });
    Engine::RoutineDriver driver(std::move(routine));
    driver.RunToEnd();
  }
  if (const auto level = builder.GetResult()) {
    for (const float value : level->data) analysis.levelBits.push_back(std::bit_cast<std::uint32_t>(value));
  }
  return analysis;
}

Analysis BuildFromFile(const std::string& wav) {
  LevelBuilder builder;
  return Run(builder.Build(wav, ""), builder);
}

// The lobby's road: a ".wav" (exactly) is analysed as it is, anything else converted first.
Analysis LobbyRoad(const std::string& song, Engine::Plugin::Converter& converter) {
  if (fs::path(song).extension() == ".wav") return BuildFromFile(song);
  const auto result = converter.ConvertToWav(song);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (result->GetResult() == ConvertResult::result_processing && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(result->GetResult(), ConvertResult::result_succeed) << result->GetFailureMsg();
  Analysis analysis = BuildFromFile(result->GetPath());
  fs::remove(result->GetPath());
  return analysis;
}

Analysis Streamed(const std::string& song) {
  PluginSongCodec codec;
  LevelBuilder builder;
  return Run(builder.Build(std::make_unique<Pelk::Vexlo::DecodedWavSource>(codec.Open(song))), builder);
}

// The streamed header's sizes are unknown (0) while the song is decoded; the converted file's are
// not. Every other line must match.
std::vector<std::string> WithoutSizes(std::vector<std::string> lines) {
  std::erase_if(lines, [](const std::string& line) {
    return line.starts_with("WavFileReader / Read file chunkSize:") ||
           line.starts_with("WavFileReader / Read data chunkSize:");
  });
  return lines;
}

struct Format {
  const char* file;
  std::vector<std::string> ffmpegOptions;
};

TEST(LevelRoad, StreamedDecodeGivesTheLobbysLevelInEveryFormat) {
  const VexloTest::TempDir dir;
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
      {"mono48k.wav", {"-ar", "48000", "-ac", "1"}},          // analysed as it is, not resampled
      {"canonical.WAV", {"-c:a", "pcm_s16le", "-f", "wav"}},  // not exactly ".wav": converted
      {"ogg.wav", {"-c:a", "libvorbis", "-f", "ogg"}},        // ".wav": its bytes, whatever they are
  };
  for (const Format& format : formats) {
    SCOPED_TRACE(format.file);
    const std::string song = dir.File(format.file);
    ASSERT_TRUE(VexloTest::EncodeWithFfmpeg(dir.File("source.wav"), song, format.ffmpegOptions));
    const Analysis lobby = LobbyRoad(song, converter);
    if (fs::path(song).extension() == ".wav") {
      // The scan takes this road too: the file itself, read as the builder always has.
      EXPECT_EQ(BuildFromFile(song).log, lobby.log);
      continue;
    }
    ASSERT_FALSE(lobby.levelBits.empty());
    const Analysis streamed = Streamed(song);
    EXPECT_EQ(streamed.levelBits, lobby.levelBits);
    EXPECT_EQ(WithoutSizes(streamed.log), WithoutSizes(lobby.log));
  }
}

TEST(LevelRoad, AStreamThatCannotBeDecodedFailsWithTheReason) {
  const VexloTest::TempDir dir;
  VexloTest::WriteFileBytes(dir.File("noise.mp3"), std::vector<std::uint8_t>(5000, 0x55));
  PluginSongCodec codec;
  EXPECT_FALSE(codec.IsSong(dir.File("noise.mp3")));
  EXPECT_THROW(codec.IsSong(dir.File("missing.mp3")), std::exception);
  try {
    Streamed(dir.File("noise.mp3"));
    ADD_FAILURE() << "no failure";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("noise.mp3"), std::string::npos) << error.what();
  }
}

}  // namespace
