/*
 * Checks which folders are chosen for private data and for assets, using environment variables and
 * folder trees set up for each test. ScopedEnv sets a variable for its scope, or clears it when
 * given nullopt, so the settings of the shell that runs the tests do not decide the result. The
 * app folder's name is shared by the whole process, so a test that changes it has to put the
 * default back.
 */
#include "platform/core/io/DataFolders.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using Engine::DataFolders;
namespace fs = std::filesystem;

TEST(DataFolders, PrivateDataFollowsTheOverrideThenXdgThenHome) {
  VexloTest::TempDir dir;
  const std::string overridden = dir.File("override");
  const std::string xdg = dir.File("xdg");
  {
    VexloTest::ScopedEnv data(DataFolders::privateDataVariable, overridden);
    VexloTest::ScopedEnv xdgHome("XDG_DATA_HOME", xdg);
    EXPECT_EQ(DataFolders::PrivateData(), fs::path(overridden));
    // The test only named this path, so PrivateData has to create the folder itself.
    EXPECT_TRUE(fs::is_directory(overridden));
  }
  {
    VexloTest::ScopedEnv data(DataFolders::privateDataVariable, std::nullopt);
    VexloTest::ScopedEnv xdgHome("XDG_DATA_HOME", xdg);
    EXPECT_EQ(DataFolders::PrivateData(), fs::path(xdg) / "vexlo");
  }
  {
    VexloTest::ScopedEnv data(DataFolders::privateDataVariable, std::nullopt);
    // A relative XDG_DATA_HOME is passed over, and the folder under HOME is used instead.
    VexloTest::ScopedEnv relativeXdg("XDG_DATA_HOME", "relative/data");
    VexloTest::ScopedEnv home("HOME", dir.Path().string());
    EXPECT_EQ(DataFolders::PrivateData(), dir.Path() / ".local" / "share" / "vexlo");
  }
}

TEST(DataFolders, TheAppFolderNamesThePrivateFolderAndMustBeAPlainName) {
  VexloTest::TempDir dir;
  VexloTest::ScopedEnv data(DataFolders::privateDataVariable, std::nullopt);
  VexloTest::ScopedEnv xdgHome("XDG_DATA_HOME", dir.Path().string());
  DataFolders::UseAppFolder("ombrin");
  EXPECT_EQ(DataFolders::PrivateData(), dir.Path() / "ombrin");
  for (const char* bad : {"", ".", "..", ".hidden", "a/b", "../vexlo", "a\\b", "line\nbreak"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(DataFolders::UseAppFolder(bad), std::invalid_argument);
  }
  // A refused name changes nothing: the last accepted one still stands.
  EXPECT_EQ(DataFolders::AppFolder(), "ombrin");
  // Without this, later tests in the same process would look for their data under ombrin.
  DataFolders::UseAppFolder(DataFolders::default_app_folder);
  EXPECT_EQ(DataFolders::PrivateData(), dir.Path() / "vexlo");
}

TEST(DataFolders, AssetsFollowTheOverrideElseTheBuildTree) {
  {
    VexloTest::ScopedEnv assets(DataFolders::assetVariable, "/opt/elsewhere/assets");
    EXPECT_EQ(DataFolders::Assets(), fs::path("/opt/elsewhere/assets"));
  }
  VexloTest::ScopedEnv assets(DataFolders::assetVariable, std::nullopt);
  ASSERT_TRUE(fs::is_directory(VEXLO_TEST_ASSET_DIR));
  EXPECT_EQ(DataFolders::Assets(), fs::path(VEXLO_TEST_ASSET_DIR));
}

TEST(DataFolders, AnInstalledProgramFindsItsPrefixsAssetsAndNeverTheBuildTrees) {
  const fs::path buildAssets = VEXLO_TEST_ASSET_DIR;
  const fs::path buildTree = buildAssets.parent_path();
  ASSERT_TRUE(fs::is_directory(buildAssets));
  VexloTest::TempDir dir;
  const fs::path prefix = dir.Path() / "prefix";
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "vexlo" / "assets");
  const fs::path unpacked = dir.Path() / "unpacked";
  fs::create_directories(unpacked / "assets");
  // Both layouts lie under unpacked, so its case shows that the assets folder beside the program
  // wins.
  fs::create_directories(unpacked / "share" / "vexlo" / "assets");
  // The link gives the build tree a second spelling, which a comparison of the paths' text alone
  // would not recognise.
  fs::create_symlink(buildTree, dir.Path() / "build-link");

  struct Case {
    const char* what;
    fs::path programFolder;
    fs::path expected;
  };
  const Case cases[] = {
      {"an installed program, the build tree present", prefix / "bin", prefix / "share" / "vexlo" / "assets"},
      {"an unpacked folder: assets beside the program first", unpacked, unpacked / "assets"},
      {"a program of the build tree", buildTree / "apps" / "vexlo", buildAssets},
      {"the build tree reached through a link", dir.Path() / "build-link" / "apps" / "vexlo", buildAssets},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    EXPECT_EQ(DataFolders::AssetsFor(each.programFolder), each.expected);
  }

  // With nothing installed beside it, a program outside the build tree (even one whose folder's name
  // starts with the build tree's) is not handed the build's assets.
  for (const fs::path& stray : {dir.Path() / "stray" / "bin", fs::path(buildTree.string() + "-stray") / "bin"}) {
    SCOPED_TRACE(stray.string());
    const fs::path found = DataFolders::AssetsFor(stray);
    EXPECT_NE(found, buildAssets);
    // When the configured install folder exists its assets may be found instead, so the fallback
    // beside the program is checked only when it does not.
    if (!fs::exists(VEXLO_TEST_INSTALL_ASSET_DIR)) {
      EXPECT_EQ(found, stray / "assets");
    }
  }
}

}  // namespace
