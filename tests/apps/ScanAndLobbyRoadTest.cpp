// Every kind of WAV file, and a song of another format named ".wav", through the game's lobby (its
// song browser, the desktop plugin's converter) and through the level scan: both must write the same
// cache bytes. The table printed beside says what each road gives, and what the file read as it is
// (the scan's old road for a name ending in ".wav") would have given.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "LobbyRoad.h"
#include "PluginSongCodec.h"
#include "RealLobby.h"
#include "SettingsFolder.h"
#include "SongFixture.h"
#include "level/wav/AnalysisRoad.h"
#include "lobby/GameContext.h"
#include "platform/core/io/DataFolders.h"
#include "platform/plugin/convert/ContentKey.h"
#include "scan/LevelScan.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Variant {
  const char* name;
  // FFmpeg's options for the file; none: the test's own canonical writer.
  std::vector<std::string> ffmpegOptions;
  bool asItIs;  // what AnalysisRoad must say
};

// Without a LIST chunk of FFmpeg's tags, so that each file differs from the canonical one in one way.
const std::vector<std::string> bitexact = {"-fflags", "+bitexact", "-flags:a", "+bitexact"};

std::vector<std::string> Options(std::vector<std::string> options, bool exact = true) {
  if (exact) options.insert(options.end(), bitexact.begin(), bitexact.end());
  return options;
}

struct Road {
  std::vector<std::uint8_t> cache;  // empty: no cache written
  std::size_t slots = 0;
  int beats = 0;
};

Road Summary(const std::vector<std::uint8_t>& cache) {
  Road road{cache};
  for (std::size_t at = 4; at + 4 <= cache.size(); at += 4) {
    ++road.slots;
    if (cache[at] != 0 || cache[at + 1] != 0 || cache[at + 2] != 0 || (cache[at + 3] & 0x7f) != 0) ++road.beats;
  }
  return road;
}

std::vector<std::uint8_t> ReadIfThere(const fs::path& path) {
  return fs::exists(path) ? VexloTest::ReadFileBytes(path.string()) : std::vector<std::uint8_t>{};
}

TEST(ScanAndLobbyRoad, EveryWavVariantGetsTheSameCacheBytesOnBothRoads) {
  LobbyTest::SettingsFolder::Prepare();
  LobbyTest::SettingsFolder::Reset();
  const VexloTest::TempDir dir;
  const std::string source = dir.File("source.wav");
  VexloTest::WriteWav(source, 44100, 2, VexloTest::TestSong(44100, 2, 5.0));

  const Variant variants[] = {
      {"canonical 16-bit", {}, true},
      {"8-bit", Options({"-c:a", "pcm_u8"}), false},
      {"24-bit", Options({"-c:a", "pcm_s24le"}), false},
      {"32-bit", Options({"-c:a", "pcm_s32le"}), false},
      {"float32", Options({"-c:a", "pcm_f32le"}), false},
      {"an MP3 named .wav", Options({"-c:a", "libmp3lame", "-f", "mp3"}), false},
      {"FFmpeg's 16-bit with a LIST chunk", Options({"-c:a", "pcm_s16le"}, false), false},
  };
  PluginSongCodec codec;
  const std::atomic<bool> stop{false};
  std::string table = "variant | lobby slots/beats | scan slots/beats | read as it is slots/beats\n";
  for (std::size_t i = 0; i < std::size(variants); ++i) {
    const Variant& variant = variants[i];
    SCOPED_TRACE(variant.name);
    const fs::path music = dir.Path() / ("music" + std::to_string(i));
    fs::create_directories(music);
    const std::string song = (music / "song.wav").string();
    if (variant.ffmpegOptions.empty()) {
      fs::copy_file(source, song);
    } else {
      ASSERT_TRUE(VexloTest::EncodeWithFfmpeg(source, song, variant.ffmpegOptions));
    }
    EXPECT_EQ(Pelk::Vexlo::AnalysisRoad::AnalysedAsItIs(song), variant.asItIs);
    const std::string key = Engine::Plugin::ContentKey::OfFile(song);

    const fs::path lobbyCache = Engine::DataFolders::PrivateData() / "levels" / (key + ".data");
    fs::remove(lobbyCache);
    Pelk::Vexlo::GameContext::blackboard.RemoveAll();
    {
      LobbyTest::RealLobby lobby(dir.Path() / "converted");
      lobby.Pick(song);
      EXPECT_TRUE(lobby.InPlay());
    }
    const Road lobby = Summary(ReadIfThere(lobbyCache));

    const fs::path scanLevels = dir.Path() / ("scan" + std::to_string(i));
    Pelk::Vexlo::LevelScan scan(codec, {{music.string()}, scanLevels, 1, false}, stop);
    std::FILE* quiet = std::fopen("/dev/null", "w");
    EXPECT_EQ(scan.Run(quiet, quiet), Pelk::Vexlo::LevelScan::exit_ok);
    std::fclose(quiet);
    const Road scanned = Summary(ReadIfThere(scanLevels / (key + ".data")));

    const VexloTest::LevelAnalysis asItIs = VexloTest::AnalyseWavFile(song);
    int asItIsBeats = 0;
    for (const std::uint32_t bits : asItIs.levelBits) asItIsBeats += (bits & 0x7fffffff) != 0;

    ASSERT_FALSE(lobby.cache.empty());
    EXPECT_EQ(scanned.cache, lobby.cache);
    table += std::string(variant.name) + " | " + std::to_string(lobby.slots) + "/" + std::to_string(lobby.beats) +
             " | " + std::to_string(scanned.slots) + "/" + std::to_string(scanned.beats) + " | " +
             (asItIs.levelBits.empty() ? std::string("no level")
                                       : std::to_string(asItIs.levelBits.size()) + "/" + std::to_string(asItIsBeats)) +
             "\n";
  }
  std::cout << table;
}

}  // namespace
