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
    EXPECT_TRUE(fs::is_directory(overridden));
  }
  {
    VexloTest::ScopedEnv data(DataFolders::privateDataVariable, std::nullopt);
    VexloTest::ScopedEnv xdgHome("XDG_DATA_HOME", xdg);
    EXPECT_EQ(DataFolders::PrivateData(), fs::path(xdg) / "vexlo");
  }
  {
    VexloTest::ScopedEnv data(DataFolders::privateDataVariable, std::nullopt);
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
  EXPECT_EQ(DataFolders::AppFolder(), "ombrin");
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

}  // namespace
