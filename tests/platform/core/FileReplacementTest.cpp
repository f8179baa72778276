#include "platform/core/io/FileReplacement.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

void Replace(const std::string& path, const std::string& text) {
  Engine::FileReplacement file(path);
  file.Write(text.data(), text.size());
  file.Commit();
}

TEST(FileReplacement, TheTargetChangesWholeAndOnlyOnCommit) {
  VexloTest::TempDir dir;
  const std::string path = dir.File("settings");
  Replace(path, "a much longer first content");
  {
    Engine::FileReplacement file(path);
    file.Write("new", 3);
    EXPECT_EQ(Read(path), "a much longer first content");
  }  // dropped without Commit
  EXPECT_EQ(Read(path), "a much longer first content");
  // Shorter than the content before it, so a leftover tail of the old text would show.
  Replace(path, "short");
  EXPECT_EQ(Read(path), "short");
  // The target is the only entry left, so the dropped replacement removed its temporary file too.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileReplacement, FailuresNameTheFileAndLeaveNothingBehind) {
  VexloTest::TempDir dir;
  try {
    Engine::FileReplacement file(dir.File("missing/settings"));
    FAIL() << "created a file in a missing folder";
  } catch (const std::filesystem::filesystem_error& error) {
    EXPECT_EQ(error.path1(), dir.File("missing/settings"));
  }
  // A folder where the file should go: the rename fails and the temporary file goes.
  std::filesystem::create_directory(dir.File("taken"));
  Engine::FileReplacement file(dir.File("taken"));
  file.Write("x", 1);
  const std::string temporary = file.TemporaryPath();
  EXPECT_TRUE(std::filesystem::exists(temporary));
  EXPECT_THROW(file.Commit(), std::filesystem::filesystem_error);
  EXPECT_FALSE(std::filesystem::exists(temporary));
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"taken"});
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken")));
  EXPECT_THROW(file.Write("y", 1), std::filesystem::filesystem_error);
}

// The content writer `w` puts in its round `r`: a length and letter of its own, the round inside.
std::string Content(int w, int r) {
  std::string text(40000 + 7919 * w, static_cast<char>('A' + w));
  text.replace(0, 8, std::to_string(10000000 + r));
  return text;
}

// Whose whole content `text` is: its writer, or -1 when it is no writer's whole content.
int Writer(const std::string& text, int writers) {
  for (int w = 0; w < writers; ++w) {
    const std::string sample = Content(w, 0);
    if (text.size() == sample.size() && text.compare(8, std::string::npos, sample, 8) == 0) return w;
  }
  return -1;
}

constexpr int writers = 2;
constexpr int rounds = 150;

// Writer `w`'s rounds; how many of its writes failed.
int WriteRounds(const std::string& path, int w) {
  int failed = 0;
  for (int r = 0; r < rounds; ++r) {
    try {
      Replace(path, Content(w, r));
    } catch (const std::exception&) {
      ++failed;
    }
  }
  return failed;
}

// While writers replace one file again and again, every read of it finds one writer's whole content,
// no write fails, and no temporary file outlives them.
TEST(FileReplacement, TwoWritersRacingInThreadsEachPutTheirWholeContentInPlace) {
  VexloTest::TempDir dir;
  const std::string path = dir.File("game_data");
  Replace(path, Content(0, 0));
  std::atomic<int> running{writers};
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int w = 0; w < writers; ++w) {
    threads.emplace_back([&, w] {
      failures += WriteRounds(path, w);
      --running;
    });
  }
  int reads = 0;
  int torn = 0;
  while (running > 0) {
    if (Writer(Read(path), writers) < 0) ++torn;
    ++reads;
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_EQ(failures, 0);
  EXPECT_GE(Writer(Read(path), writers), 0);
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"game_data"});
  std::cout << reads << " reads while " << writers << " threads wrote " << rounds << " times each, " << torn
            << " torn, " << failures << " writes failed\n";
}

TEST(FileReplacement, TwoWritersRacingInProcessesEachPutTheirWholeContentInPlace) {
  VexloTest::TempDir dir;
  const std::string path = dir.File("levels.data");
  Replace(path, Content(0, 0));
  std::vector<pid_t> children;
  for (int w = 0; w < writers; ++w) {
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) ::_exit(WriteRounds(path, w) == 0 ? 0 : 1);
    children.push_back(child);
  }
  int reads = 0;
  int torn = 0;
  for (std::size_t exited = 0; exited < children.size();) {
    if (Writer(Read(path), writers) < 0) ++torn;
    ++reads;
    for (pid_t& child : children) {
      int status = 0;
      if (child > 0 && ::waitpid(child, &status, WNOHANG) == child) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed in writer " << child;
        child = 0;
        ++exited;
      }
    }
  }
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_GE(Writer(Read(path), writers), 0);
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"levels.data"});
  std::cout << reads << " reads while " << writers << " processes wrote " << rounds << " times each, " << torn
            << " torn\n";
}

// A temporary file no writer holds (its writer was killed) goes with the next write of its target,
// as does the single temporary name of earlier versions; one still being written, or another
// file's, stays.
TEST(FileReplacement, TheNextWriteSweepsTheTargetsDeadTemporariesAndNoLiveOne) {
  VexloTest::TempDir dir;
  const std::string path = dir.File("song.data");
  for (const char* name : {"song.data.Ab3xY9.tmp", "song.data.tmp", "other.data.Zz9900.tmp", "song.data.notes"})
    Replace(dir.File(name), "left");
  EXPECT_TRUE(Engine::FileReplacement::IsTemporaryOf("song.data.Ab3xY9.tmp", "song.data"));
  EXPECT_FALSE(Engine::FileReplacement::IsTemporaryOf("song.data.Ab3xY.tmp", "song.data"));
  EXPECT_FALSE(Engine::FileReplacement::IsTemporaryOf("other.data.Zz9900.tmp", "song.data"));

  Engine::FileReplacement live(path);
  live.Write("live", 4);
  Replace(path, "next");
  EXPECT_EQ(Names(dir.Path()),
            (std::set<std::string>{"song.data", std::filesystem::path(live.TemporaryPath()).filename().string(),
                                   "other.data.Zz9900.tmp", "song.data.notes"}));
  live.Commit();
  EXPECT_EQ(Read(path), "live");
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"song.data", "other.data.Zz9900.tmp", "song.data.notes"}));
}

}  // namespace
