/*
 * Installs the build tree into a temporary prefix before each test, then looks at the result from
 * outside: where the files landed, whether the desktop and metadata validators accept them, and
 * whether the installed programs run. SetUp does the install, and a failure there keeps the test
 * body from running, so the bodies can rely on a filled prefix. The run of the game is judged by
 * what it prints and also by the system calls that strace records, which OpenedFiles turns into a
 * list of paths.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "XServer.h"
#include "support/RunProgram.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using VexloTest::Quoted;
using VexloTest::RunProgram;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The files a process traced by `strace -e trace=open,openat` opened (successfully or not).
std::vector<std::string> OpenedFiles(const fs::path& trace) {
  std::vector<std::string> files;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    // Other records of the trace, such as signals and process exits, are passed over.
    if (line.find("open") == std::string::npos) continue;
    const std::size_t first = line.find('"');
    // From openat(AT_FDCWD, "/a/b", O_RDONLY) the text between the first two quotes is /a/b.
    // Without a quote, first is npos and first + 1 wraps to 0, so this search finds nothing either
    // and the line is dropped. That also covers the "resumed" half of a call that strace splits
    // between processes, as the path stands in the first half.
    const std::size_t last = line.find('"', first + 1);
    if (first != std::string::npos && last != std::string::npos)
      files.push_back(line.substr(first + 1, last - first - 1));
  }
  return files;
}

// The build tree installed into a fresh prefix of its own, as a player would install it.
class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto install =
        RunProgram(VEXLO_CMAKE, "--install " + Quoted(VEXLO_BUILD_TREE) + " --prefix " + Quoted(prefix.string()));
    ASSERT_EQ(install.exitCode, 0) << install.output;
  }

  // The path must be relative: operator/ drops its left side when the right one is absolute, so
  // "/bin/vexlo" would name a file outside the prefix.
  fs::path Installed(const std::string& path) const { return prefix / path; }

  // Declared ahead of prefix, which is built from it, since members are initialised in this order.
  VexloTest::TempDir dir;
  // A DESTDIR left in the environment would install somewhere else.
  const VexloTest::ScopedEnv noDestDir{"DESTDIR", std::nullopt};
  // A subfolder, so that the data, music and trace files the tests make in dir stay out of the
  // installed tree.
  const fs::path prefix = dir.Path() / "prefix";
  const std::string id = VEXLO_DESKTOP_ID;
};

TEST_F(InstallTest, PutsTheProgramsAssetsLauncherIconsAndMetadataInTheirXdgPlaces) {
  for (const std::string program : {"bin/vexlo", "bin/vexlo-level", "bin/ombrin", "libexec/vexlo/vexlo-level-scan"}) {
    SCOPED_TRACE(program);
    const fs::path file = Installed(program);
    ASSERT_TRUE(fs::is_regular_file(file));
    // Masks out the owner's execute bit; a program installed as plain data would still pass the
    // check above.
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_exec, fs::perms::none);
  }
  for (const std::string asset : {"demo_song.wav", "tm_kh_level.data", "tm_kh_level.attacks", "DejaVuSans.ttf",
                                  "marker.png", "slash.png", "ring.png", "triangle.png", "halo.png", "heart.png",
                                  "sounds/hit_2.wav", "sounds/lost_health.wav", "sounds/end.wav"}) {
    SCOPED_TRACE(asset);
    // file_size throws when the file is missing, which gtest reports as a failure, so an absent
    // asset is caught as well as an empty one.
    EXPECT_GT(fs::file_size(Installed("share/vexlo/assets/" + asset)), 0u);
  }
  EXPECT_TRUE(fs::is_regular_file(Installed("share/doc/vexlo/fonts-dejavu-core.copyright")));

  for (const int size : {128, 256}) {
    SCOPED_TRACE(size);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    // The folder name promises the size: the picture under 128x128 must itself measure 128 by 128.
    SDL_Surface* icon = IMG_Load(Installed("share/icons/hicolor/" + folder + "/apps/" + id + ".png").c_str());
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    EXPECT_EQ(icon->w, size);
    EXPECT_EQ(icon->h, size);
    EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(icon->format->format));
    SDL_FreeSurface(icon);
  }

  // One id names the launcher, its icon and the metadata, which launches that launcher.
  const std::string entry = ReadText(Installed("share/applications/" + id + ".desktop"));
  // The newlines on both sides make this match a whole line, so an Icon value with anything added,
  // such as a file extension, fails.
  EXPECT_NE(entry.find("\nIcon=" + id + "\n"), std::string::npos) << entry;
  // %f is the desktop entry placeholder for a single file, which the launcher hands to the
  // program.
  EXPECT_NE(entry.find("\nExec=vexlo %f\n"), std::string::npos) << entry;
  const std::string metadata = ReadText(Installed("share/metainfo/" + id + ".metainfo.xml"));
  EXPECT_NE(metadata.find("<id>" + id + "</id>"), std::string::npos);
  EXPECT_NE(metadata.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"), std::string::npos);
  // The newest release listed first is the version being installed.
  const std::string release = "<release version=\"";
  const std::size_t newest = metadata.find(release);
  ASSERT_NE(newest, std::string::npos);
  // The version runs from the end of the search text to the next quote: in <release version="1.2"
  // the quote stands 3 past the start, which gives 1.2.
  EXPECT_EQ(
      metadata.substr(newest + release.size(), metadata.find('"', newest + release.size()) - newest - release.size()),
      VEXLO_VERSION);
}

TEST_F(InstallTest, TheLauncherAndTheMetadataPassTheirValidators) {
  const auto entry = RunProgram("desktop-file-validate", Quoted(Installed("share/applications/" + id + ".desktop")));
  EXPECT_EQ(entry.exitCode, 0) << entry.output;
  // Silence is asked for too, so a warning that leaves the exit code at 0 still fails the test.
  EXPECT_EQ(entry.output, "");
  const auto metadata = RunProgram(
      "appstreamcli", "validate --no-net --pedantic " + Quoted(Installed("share/metainfo/" + id + ".metainfo.xml")));
  EXPECT_EQ(metadata.exitCode, 0) << metadata.output;
}

TEST_F(InstallTest, TheInstalledGameRunsOnTheInstalledAssetsWithTheBuildTreeStillThere) {
  // Without the build tree's assets on disk, finding none of them opened would prove nothing.
  ASSERT_TRUE(fs::is_directory(VEXLO_BUILD_ASSETS));
  VexloTest::XServer server;
  ASSERT_FALSE(server.Display().empty());
  // The leak check of AddressSanitizer cannot work in a process that is being traced, and strace
  // traces the game, so an instrumented build would fail here for that reason alone.
  const VexloTest::ScopedEnv noLeakCheck{"ASAN_OPTIONS", "detect_leaks=0"};
  const VexloTest::ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
  const VexloTest::ScopedEnv dataFolder{"VEXLO_DATA_DIR", dir.File("data")};
  // Removed so that a value in the caller's environment cannot reach the game.
  const VexloTest::ScopedEnv noAssetOverride{"VEXLO_ASSET_DIR", std::nullopt};
  const std::string installedAssets = Installed("share/vexlo/assets").string();
  const std::string trace = dir.File("opened.trace");
  struct Case {
    const char* arguments;
    std::vector<std::string> read;  // installed assets the run must have opened
  };
  // As the launcher starts it, and straight into the demo song: its level and the sprites are read at once.
  const Case cases[] = {
      {"--frames 5", {"DejaVuSans.ttf"}},
      {"--play --frames 5", {"DejaVuSans.ttf", "tm_kh_level.data", "ring.png"}},
  };
  // Both cases write to the same trace file; strace starts it afresh with -o, so each list holds
  // the opens of one run.
  for (const Case& each : cases) {
    SCOPED_TRACE(each.arguments);
    // The kernel's record of every file opened, so what was read is not taken on the game's word.
    const auto run = RunProgram("strace", "-f -qq -e trace=open,openat -o " + Quoted(trace) + " " +
                                              Quoted(Installed("bin/vexlo").string()) + " " + each.arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Assets from " + installedAssets + "\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(VEXLO_BUILD_TREE), std::string::npos) << run.output;

    const std::vector<std::string> opened = OpenedFiles(trace);
    // An empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(opened.empty());
    for (const std::string& file : opened) {
      // rfind with position 0 can match only at the very start, so 0 means that the path begins
      // with the build tree's asset folder.
      EXPECT_NE(file.rfind(VEXLO_BUILD_ASSETS, 0), 0u) << "the build tree's asset opened: " << file;
    }
    for (const std::string& asset : each.read) {
      const std::string file = installedAssets + "/" + asset;
      // The comparison is of whole strings, so the game must open the asset by the same absolute
      // path that installedAssets spells out.
      EXPECT_NE(std::find(opened.begin(), opened.end(), file), opened.end()) << file << " never opened";
    }
  }
}

TEST_F(InstallTest, TheInstalledLevelToolStartsItsInstalledScanHelper) {
  const VexloTest::ScopedEnv dataFolder{"VEXLO_DATA_DIR", dir.File("data")};
  // The folder is left empty, so the test rests on the exit code and needs no music of its own.
  fs::create_directories(dir.Path() / "music");
  const auto scan = RunProgram(Installed("bin/vexlo-level").string(), "scan --list " + Quoted(dir.File("music")));
  EXPECT_EQ(scan.exitCode, 0) << scan.output;
}

}  // namespace
