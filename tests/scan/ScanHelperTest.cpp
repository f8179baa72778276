/*
 * Checks where ScanHelper looks for its executable and what it reports when the start fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "level/LevelTool.h"
#include "scan/ScanHelper.h"
#include "support/CapturedStream.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Pelk::Vexlo::ScanHelper;

TEST(ScanHelper, IsBesideTheProgramInTheBuildTreeElseAmongTheInstalledHelpers) {
  VexloTest::TempDir dir;
  const fs::path bin = dir.Path() / "prefix/bin";
  fs::create_directories(bin);
  const fs::path installed = dir.Path() / "prefix/libexec/vexlo" / ScanHelper::executable;
  // No helper exists in either place yet, so the installed path comes back without having to
  // exist. It is compared in normal form, with "bin/.." folded away.
  EXPECT_EQ(ScanHelper::Locate(bin, "../libexec/vexlo"), installed.lexically_normal());

  // A one-byte file is enough to change the answer: being there counts, not being runnable.
  std::ofstream(bin / ScanHelper::executable).put('#');
  EXPECT_EQ(ScanHelper::Locate(bin, "../libexec/vexlo"), bin / ScanHelper::executable);
}

TEST(ScanHelper, AHelperThatCannotBeStartedIsNamedAndTheToolsStatusIsUnreadable) {
  // Neither beside this test nor in the folder named: the start fails and this process goes on.
  VexloTest::CapturedStream err;
  char folder[] = "/music";
  EXPECT_EQ(ScanHelper::Start({folder}, "no-helpers-here", err.Get()), Pelk::Vexlo::LevelTool::exit_unreadable);
  const std::string expected =
      "no-helpers-here/" + std::string(ScanHelper::executable) + ": No such file or directory\n";
  // The middle of the message is an absolute path that depends on where the test runs, so only
  // both ends are compared.
  EXPECT_TRUE(err.Text().starts_with("vexlo-level: cannot start /")) << err.Text();
  EXPECT_TRUE(err.Text().ends_with(expected)) << err.Text();
}

}  // namespace
