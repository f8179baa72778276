// A child process writes a level cache and the settings file again and again, each time with the
// other of two known contents; the parent kills it with SIGKILL after a seeded random delay and
// looks at what the kill left. VEXLO_KILL_TRIALS (default 200) and VEXLO_KILL_SEED (default 9)
// choose the run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "framework/data/PersistentPropData.h"
#include "level/LevelReader.h"
#include "level/LevelWriter.h"
#include "platform/core/io/FileReplacement.h"
#include "platform/core/io/Log.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using PelkGame::Data::PersistentPropData;

// Long enough that many kills land in the middle of a write: 80 kB of level, about 16 kB of settings.
constexpr std::size_t long_level_slots = 20000;
constexpr int long_settings_entries = 500;

int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : fallback;
}

Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<float> LevelValues(std::size_t slots) {
  std::vector<float> values(slots, 0.0f);
  for (std::size_t i = 0; i < slots; i += 5) values[i] = 41.0f + static_cast<float>(i % 13);
  return values;
}

void WriteLevel(const std::string& path, const std::vector<float>& values) {
  Pelk::Vexlo::LevelWriter writer;
  writer.Open(path);
  writer.Write(Pelk::Vexlo::LevelHeader{1});
  writer.WriteData(values);
  writer.close();
}

PersistentPropData Settings(const std::string& path, int entries) {
  PersistentPropData settings(path);
  settings.SetupAsEmpty();
  settings.Put("sound", true);
  for (int i = 0; i < entries; ++i) settings.Put("entry" + std::to_string(i), "value of entry " + std::to_string(i));
  return settings;
}

class WriterKillTest : public testing::Test {
 protected:
  WriterKillTest()
      : level(dir.File("levels/song.wav.data")),
        settingsPath(dir.File("game_data")),
        levelValues{LevelValues(16), LevelValues(long_level_slots)},
        settings{Settings(settingsPath, 1), Settings(settingsPath, long_settings_entries)} {
    Engine::Log::SetConsoleEnabled(false);
    std::filesystem::create_directories(dir.Path() / "levels");
    // The known contents, as the writers make them when nothing interrupts them, and the time one
    // round of both takes here: the kills are spread over a round and a half.
    const auto start = std::chrono::steady_clock::now();
    for (int variant = 0; variant < 2; ++variant) {
      WriteOnce(variant);
      levelContents[variant] = ReadBytes(level);
      settingsContents[variant] = ReadBytes(settingsPath);
    }
    round = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::filesystem::remove(level);
    std::filesystem::remove(settingsPath);
  }

  ~WriterKillTest() override { Engine::Log::SetConsoleEnabled(true); }

  void WriteOnce(int variant) {
    WriteLevel(level, levelValues[variant]);
    settings[variant].Save();
  }

  [[noreturn]] void WriteForever(int first) {
    try {
      for (int variant = first;; variant = 1 - variant) WriteOnce(variant);
    } catch (...) {
    }
    ::_exit(3);
  }

  // Which known content the file holds: 0 or 1, -1 when it is missing, -2 when it is neither.
  static int Holds(const std::string& path, const Bytes (&contents)[2]) {
    if (!std::filesystem::exists(path)) return -1;
    const Bytes bytes = ReadBytes(path);
    for (int variant = 0; variant < 2; ++variant) {
      if (bytes == contents[variant]) return variant;
    }
    return -2;
  }

  VexloTest::TempDir dir;
  std::string level;
  std::string settingsPath;
  std::vector<float> levelValues[2];
  PersistentPropData settings[2];
  Bytes levelContents[2];
  Bytes settingsContents[2];
  std::chrono::microseconds round{};
};

TEST_F(WriterKillTest, EveryKillLeavesEachFileWholeAndNoTemporaryFileIsTakenForData) {
  const int trials = FromEnvironment("VEXLO_KILL_TRIALS", 200);
  const int seed = FromEnvironment("VEXLO_KILL_SEED", 9);
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  std::uniform_int_distribution<std::int64_t> delay(0, round.count() * 3 / 2);
  std::bernoulli_distribution longFirst;
  const std::set<std::string> targets = {"song.wav.data", "game_data"};
  const auto isTemporary = [&](const std::string& name) {
    for (const std::string& target : targets)
      if (Engine::FileReplacement::IsTemporaryOf(name, target)) return true;
    return false;
  };

  bool levelExisted = false;
  bool settingsExisted = false;
  int seen[2][3] = {};  // per file: missing, first, second
  int leftTemporary = 0;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial) + " of seed " + std::to_string(seed));
    const int first = longFirst(random) ? 1 : 0;
    const auto wait = std::chrono::microseconds(delay(random));
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) WriteForever(first);
    std::this_thread::sleep_for(wait);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself: " << status;

    const int levelHolds = Holds(level, levelContents);
    const int settingsHolds = Holds(settingsPath, settingsContents);
    ASSERT_NE(levelHolds, -2) << "torn level file";
    ASSERT_NE(settingsHolds, -2) << "torn settings file";
    ASSERT_FALSE(levelExisted && levelHolds == -1) << "level file lost";
    ASSERT_FALSE(settingsExisted && settingsHolds == -1) << "settings file lost";
    levelExisted = levelHolds >= 0;
    settingsExisted = settingsHolds >= 0;
    ++seen[0][levelHolds + 1];
    ++seen[1][settingsHolds + 1];

    // What a later run finds: the files by their own names read whole, and nothing else is there
    // but the temporary files, which no reader opens and the next write replaces.
    bool temporary = false;
    for (const auto& folder : {dir.Path(), dir.Path() / "levels"}) {
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory()) continue;
        ASSERT_TRUE(targets.count(name) == 1 || isTemporary(name)) << "stray file " << name;
        temporary = temporary || isTemporary(name);
      }
    }
    if (temporary) ++leftTemporary;
    if (levelExisted) {
      Pelk::Vexlo::LevelReader reader;
      reader.Open(level);
      EXPECT_EQ(reader.ReadData().size(), levelValues[levelHolds].size());
    }
    if (settingsExisted) {
      PersistentPropData back(settingsPath);
      back.Restore();
      EXPECT_EQ(back.Has("entry1"), settingsHolds == 1);
      EXPECT_FALSE(std::filesystem::exists(settingsPath + ".unreadable"));
    }
  }

  // The next run's writes clear whatever temporary files the kills left.
  WriteOnce(0);
  for (const auto& folder : {dir.Path(), dir.Path() / "levels"}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_FALSE(isTemporary(entry.path().filename().string())) << "left " << entry.path();
  }
  EXPECT_EQ(Holds(level, levelContents), 0);
  EXPECT_EQ(Holds(settingsPath, settingsContents), 0);

  std::cout << trials << " kills (seed " << seed << ", " << round.count()
            << " us a round): level file missing/short/long " << seen[0][0] << "/" << seen[0][1] << "/" << seen[0][2]
            << ", settings file " << seen[1][0] << "/" << seen[1][1] << "/" << seen[1][2] << "; " << leftTemporary
            << " left a temporary file behind\n";
}

}  // namespace
