// `vexlo-level scan` on a small music library: what it caches, what it says and what it leaves.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "LobbyRoad.h"
#include "SongFixture.h"
#include "level/AttackFile.h"
#include "level/LevelFile.h"
#include "platform/plugin/convert/ContentKey.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Whom the tool runs as when the tests run as root, so that a file without read permission is
// unreadable to it.
constexpr uid_t nobody = 65534;

// The tool as the runs start it. As root they drop to `nobody`, who may not reach the build tree
// (a checkout under a private home folder): then a copy of both executables and the decoder's
// module, which sit side by side, in a scratch folder anyone may enter.
const std::string& Tool() {
  static const std::string path = [] {
    if (::geteuid() != 0) return std::string(VEXLO_LEVEL_TOOL);
    static const VexloTest::TempDir copies;
    fs::permissions(copies.Path(), fs::perms::all);
    const fs::path built(VEXLO_LEVEL_TOOL);
    for (const fs::path& name : {built.filename(), fs::path("vexlo-level-scan")}) {
      fs::copy_file(built.parent_path() / name, copies.Path() / name);
    }
    const fs::path module(VEXLO_DECODER_MODULE);
    fs::copy_file(module, copies.Path() / module.filename());
    return (copies.Path() / built.filename()).string();
  }();
  return path;
}

// The -1 also stands when the pipes could not be made, so such a run matches none of the exit
// codes the tests expect.
struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the tool with an argument vector. `onError` sees standard error as it comes and may act on
// the running process (by its id).
ToolRun RunTool(const std::vector<std::string>& arguments,
                const std::function<void(pid_t, const std::string&)>& onError = {}) {
  const std::string& tool = Tool();  // made here, before the fork
  int outPipe[2];
  int errPipe[2];
  if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    // The order matters: after setuid the process has no right left to change its groups. A failed
    // drop ends with 126, apart from the 127 of a failed execv, and the tool never runs as root.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
      ::_exit(126);
    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(tool.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  ToolRun run;
  // Both pipes are watched at once. Reading one to its end first could hang, with the tool blocked
  // on the other pipe once that is full.
  pollfd fds[] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  for (int open = 2; open > 0;) {
    if (::poll(fds, 2, -1) < 0) break;
    for (pollfd& fd : fds) {
      // When the tool closes its end, POLLHUP may come without POLLIN; the read then returns 0 and
      // the pipe is counted as done.
      if (fd.fd < 0 || !(fd.revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t got = ::read(fd.fd, buffer, sizeof buffer);
      if (got <= 0) {
        ::close(fd.fd);
        // poll ignores an entry with a negative descriptor and clears its revents, so the array
        // can keep its two places until both pipes have ended.
        fd.fd = -1;
        --open;
        continue;
      }
      std::string& into = &fd == &fds[0] ? run.out : run.err;
      into.append(buffer, static_cast<std::size_t>(got));
      // The callback gets all the error text so far, not just the last piece, so a phrase split
      // over two reads is still found. The process is not reaped before the loop ends, so its id
      // is still its own here.
      if (&fd == &fds[1] && onError) onError(pid, run.err);
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // An end by a signal gives -1, so the 130 in the interrupt test can only come from a tool that
  // exits by itself.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class LevelScanCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tool may run as another user: it must reach the library and keep its data.
    fs::permissions(dir.Path(), fs::perms::all);
    fs::create_directories(data);
    fs::permissions(data, fs::perms::all);
    VexloTest::WriteWav(dir.File("source.wav"), 44100, 2, VexloTest::TestSong(44100, 2, 3.0));
    converter.Load();
    ASSERT_TRUE(converter.IsLoaded());
  }

  // Encodes the shared source to a path under the music folder, making the folders on the way.
  // Tests vary the codec, quality or length so that the files differ in content, since CacheOf
  // names a cache by the song's ContentKey.
  std::string Song(const std::string& relative, const std::vector<std::string>& ffmpegOptions) {
    const fs::path path = music / relative;
    fs::create_directories(path.parent_path());
    EXPECT_TRUE(VexloTest::EncodeWithFfmpeg(dir.File("source.wav"), path.string(), ffmpegOptions));
    return path.string();
  }

  fs::path CacheOf(const std::string& song) const {
    return data / "levels" / (Engine::Plugin::ContentKey::OfFile(song) + ".data");
  }

  // The order of these members counts: the paths are built from dir, and dataFolder from data. The
  // variable is set before a test starts the tool, which inherits it through fork and execv.
  VexloTest::TempDir dir;
  fs::path music = dir.Path() / "music";
  fs::path data = dir.Path() / "data";
  VexloTest::ScopedEnv dataFolder{"VEXLO_DATA_DIR", data.string()};
  Engine::Plugin::Converter converter{dir.Path() / "converted"};
};

TEST_F(LevelScanCli, CachesTheLobbysLevelOfEverySongAndASecondRunAnalysesNothing) {
  const std::vector<std::string> songs = {
      Song("rock/deep/one.mp3", {"-c:a", "libmp3lame", "-b:a", "128k"}),
      Song("rock/two.ogg", {"-c:a", "libvorbis", "-q:a", "4", "-t", "2.5"}),
      Song("tune.txt", {"-c:a", "libopus", "-f", "ogg"}),                // a song by its content
      Song("mono48k.wav", {"-ar", "48000", "-ac", "1"}),                 // a LIST chunk: decoded
      Song("upper.WAV", {"-c:a", "pcm_s16le", "-f", "wav", "-t", "2"}),  // not ".wav": decoded
      Song("ogg.wav", {"-c:a", "libvorbis", "-f", "ogg"}),               // no WAV at all: decoded
  };
  const std::string silence = (music / "silence.flac").string();
  VexloTest::WriteWav(dir.File("silence.wav"), 44100, 2, std::vector<std::int16_t>(44100 * 2, 0));
  ASSERT_TRUE(VexloTest::EncodeWithFfmpeg(dir.File("silence.wav"), silence, {"-c:a", "flac"}));
  const std::string cached = Song("cached.flac", {"-c:a", "flac", "-t", "1.5"});
  Song(".hidden/skipped.mp3", {"-c:a", "libmp3lame", "-t", "1"});
  VexloTest::WriteFileBytes((music / "notes.txt").string(), {'n', 'o', ' ', 's', 'o', 'n', 'g', '\n'});
  const std::string locked = Song("locked.mp3", {"-c:a", "libmp3lame", "-t", "1.2"});
  fs::permissions(locked, fs::perms::none);
  fs::create_directory_symlink("../..", music / "rock/deep/loop");
  // A cache that is there already stays as it is, whatever it holds.
  fs::create_directories(data / "levels");
  fs::permissions(data / "levels", fs::perms::all);
  const std::vector<std::uint8_t> oldCache = {1, 0, 0, 0, 0, 0, 0x52, 0x42};
  VexloTest::WriteFileBytes(CacheOf(cached).string(), oldCache);
  // A torn cache (not 4 + 4n bytes) is no level: the song is analysed and its cache made anew.
  VexloTest::WriteFileBytes(CacheOf(songs[1]).string(), {1, 0, 0, 0, 0, 0, 0x52, 0x42, 9, 9});

  const ToolRun first = RunTool({"scan", "--jobs", "3", music.string()});
  const bool lockedReadable = first.out.find("locked.mp3: cannot open") == std::string::npos;
  ASSERT_FALSE(lockedReadable) << "the tool could read a file without permissions:\n" << first.out;
  EXPECT_EQ(first.exitCode, 4) << first.out << first.err;
  EXPECT_NE(first.out.find("found 9 songs: 6 analysed, 1 already cached, 1 no level, 1 failed\n"), std::string::npos)
      << first.out;
  EXPECT_NE(first.out.find("no level: " + silence + "\n"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("failed: " + locked + ": "), std::string::npos) << first.out;
  EXPECT_EQ(first.out.find("skipped.mp3"), std::string::npos);
  EXPECT_NE(first.err.find("/9 " + songs[0] + ": analysed ("), std::string::npos) << first.err;

  for (const std::string& song : songs) {
    SCOPED_TRACE(song);
    const VexloTest::LevelAnalysis lobby = VexloTest::LobbyRoad(song, converter);
    ASSERT_FALSE(lobby.levelBits.empty());
    EXPECT_EQ(VexloTest::LevelFileBits(CacheOf(song).string()), lobby.levelBits);
  }
  EXPECT_EQ(VexloTest::ReadFileBytes(CacheOf(cached).string()), oldCache);
  std::size_t caches = 0;
  std::size_t others = 0;
  for (const auto& entry : fs::directory_iterator(data / "levels")) {
    if (entry.path().extension() == ".attacks") continue;
    ++(entry.path().extension() == ".data" ? caches : others);
    if (entry.path().extension() != ".data") continue;
    // Each cache with its attacks beside it, the old one's found without its level analysed again.
    const auto level = Pelk::Vexlo::LevelFile::Read(entry.path().string());
    EXPECT_EQ(Pelk::Vexlo::AttackFile::Read(entry.path().string(), level).state, Pelk::Vexlo::AttackFile::State::whole)
        << entry.path();
  }
  EXPECT_EQ(caches, songs.size() + 1) << "one cache per song and the old one";
  EXPECT_EQ(others, 1u) << "the songs without a level";
  EXPECT_NE(first.out.find("found the attacks of 1 cached songs\n"), std::string::npos) << first.out;

  const ToolRun second = RunTool({"scan", music.string()});
  EXPECT_EQ(second.exitCode, 4);
  EXPECT_NE(second.out.find("found 9 songs: 0 analysed, 7 already cached, 1 no level, 1 failed\n"), std::string::npos)
      << second.out;

  const ToolRun list = RunTool({"scan", "--list", music.string()});
  EXPECT_EQ(list.exitCode, 4);
  const std::string key = Engine::Plugin::ContentKey::OfFile(songs[2]);
  EXPECT_NE(list.out.find(songs[2] + "\t" + key + "\tcached\n"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find(silence + "\t"), std::string::npos);
  EXPECT_NE(list.out.find("\tno level\n"), std::string::npos);
}

// Any bytes but "/" may name a file: escaped, each song is still one line of three fields.
TEST_F(LevelScanCli, ListEscapesNamesSoEachSongIsOneLine) {
  const std::string odd = Song("new\nline\tand\\slash\x01.mp3", {"-c:a", "libmp3lame", "-t", "1"});
  const ToolRun list = RunTool({"scan", "--list", music.string()});
  EXPECT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(list.out, (music / "new\\nline\\tand\\\\slash\\x01.mp3").string() + "\t" +
                          Engine::Plugin::ContentKey::OfFile(odd) + "\tnot cached\n");
}

TEST_F(LevelScanCli, VerbosePrintsEachSongsLogLinesTogether) {
  // Canonical WAVs, which are analysed as they are.
  std::vector<std::string> songs;
  fs::create_directories(music);
  for (const auto& [name, seconds] : {std::pair{"a.wav", 2.0}, {"b.wav", 3.0}, {"c.wav", 1.0}}) {
    songs.push_back((music / name).string());
    VexloTest::WriteWav(songs.back(), 44100, 2, VexloTest::TestSong(44100, 2, seconds));
  }
  const ToolRun run = RunTool({"scan", "--verbose", "--jobs", "3", music.string()});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  for (const std::string& song : songs) {
    SCOPED_TRACE(song);
    std::string lines = "== " + song + "\n";
    for (const std::string& line : VexloTest::AnalyseWavFile(song).log) lines += line + "\n";
    EXPECT_NE(run.out.find(lines), std::string::npos) << run.out;
  }
}

TEST_F(LevelScanCli, AnUnreadableFolderIsRefusedBeforeAnythingIsScanned) {
  Song("one.mp3", {"-c:a", "libmp3lame", "-t", "1"});
  // The first folder is good and only the second is missing, so the absent levels folder shows
  // that every folder is checked before the first song is analysed.
  const ToolRun run = RunTool({"scan", music.string(), (dir.Path() / "none").string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("cannot read the folder " + (dir.Path() / "none").string()), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(data / "levels"));
}

TEST_F(LevelScanCli, AnInterruptLeavesOnlyWholeCaches) {
  std::vector<std::string> songs;
  for (int i = 0; i < 8; ++i)
    songs.push_back(Song("song" + std::to_string(i) + ".ogg", {"-c:a", "libvorbis", "-q:a", std::to_string(i)}));
  bool sent = false;
  const ToolRun run = RunTool({"scan", "--jobs", "2", music.string()}, [&](pid_t pid, const std::string& err) {
    // After the first song is done, the others are under way or waiting.
    if (!sent && err.find(": analysed (") != std::string::npos) {
      ::kill(pid, SIGINT);
      sent = true;
    }
  });
  ASSERT_TRUE(sent) << run.err;
  EXPECT_EQ(run.exitCode, 130) << run.out << run.err;
  EXPECT_NE(run.out.find("interrupted: "), std::string::npos) << run.out;
  std::size_t caches = 0;
  for (const std::string& song : songs) {
    if (!fs::exists(CacheOf(song))) continue;
    ++caches;
    EXPECT_EQ(VexloTest::LevelFileBits(CacheOf(song).string()), VexloTest::LobbyRoad(song, converter).levelBits);
  }
  EXPECT_GE(caches, 1u);
  EXPECT_LT(caches, songs.size());
  for (const auto& entry : fs::directory_iterator(data / "levels")) {
    // Whole files only: a cache, or the side file of one that is there.
    const fs::path path = entry.path();
    EXPECT_TRUE(path.extension() == ".data" || path.extension() == ".attacks") << path;
    if (path.extension() == ".attacks") {
      EXPECT_TRUE(fs::exists(fs::path(path).replace_extension(".data"))) << path;
    }
  }
}

}  // namespace
