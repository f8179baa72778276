#include "platform/core/io/DataFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/TempDir.h"

namespace {

using Engine::DataFolders;
namespace fs = std::filesystem;

// Sets or clears one environment variable for the test's lifetime.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name(name) {
    if (const char* old = std::getenv(name)) previous = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (previous) {
      setenv(name, previous->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  const char* name;
  std::optional<std::string> previous;
};

TEST(DataFolders, PrivateDataFollowsTheOverrideThenXdgThenHome) {
  VexloTest::TempDir dir;
  const std::string overridden = dir.File("override");
  const std::string xdg = dir.File("xdg");
  {
    ScopedVariable data(DataFolders::privateDataVariable, overridden.c_str());
    ScopedVariable xdgHome("XDG_DATA_HOME", xdg.c_str());
    EXPECT_EQ(DataFolders::PrivateData(), fs::path(overridden));
    EXPECT_TRUE(fs::is_directory(overridden));
  }
  {
    ScopedVariable data(DataFolders::privateDataVariable, nullptr);
    ScopedVariable xdgHome("XDG_DATA_HOME", xdg.c_str());
    EXPECT_EQ(DataFolders::PrivateData(), fs::path(xdg) / "vexlo");
  }
  {
    ScopedVariable data(DataFolders::privateDataVariable, nullptr);
    ScopedVariable relativeXdg("XDG_DATA_HOME", "relative/data");
    ScopedVariable home("HOME", dir.Path().c_str());
    EXPECT_EQ(DataFolders::PrivateData(), dir.Path() / ".local" / "share" / "vexlo");
  }
}

TEST(DataFolders, TheAppFolderNamesThePrivateFolderAndMustBeAPlainName) {
  VexloTest::TempDir dir;
  ScopedVariable data(DataFolders::privateDataVariable, nullptr);
  ScopedVariable xdgHome("XDG_DATA_HOME", dir.Path().c_str());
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
    ScopedVariable assets(DataFolders::assetVariable, "/opt/elsewhere/assets");
    EXPECT_EQ(DataFolders::Assets(), fs::path("/opt/elsewhere/assets"));
  }
  ScopedVariable assets(DataFolders::assetVariable, nullptr);
  ASSERT_TRUE(fs::is_directory(VEXLO_TEST_ASSET_DIR));
  EXPECT_EQ(DataFolders::Assets(), fs::path(VEXLO_TEST_ASSET_DIR));
}

}  // namespace
