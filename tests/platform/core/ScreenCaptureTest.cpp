/*
 * Checks that asking a runtime without a screen for a screenshot records the request and logs a
 * line but creates no file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/io/Log.h"
#include "platform/core/runtime/Runtime.h"
#include "support/TempDir.h"

namespace {

TEST(ScreenCapture, HeadlessCaptureWritesNothingAndLogsTheRequest) {
  VexloTest::TempDir dir;
  Engine::Runtime runtime;
  const std::filesystem::path file = dir.Path() / "captures" / "20240305_14_07_09.png";
  Engine::LogCapture log;
  runtime.CaptureScreenshot(file);
  // The request is counted even though the capture itself is skipped.
  EXPECT_EQ(runtime.DefaultScreenCapture().Requests().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"No screen to capture; skipped " + file.string()});
}

}  // namespace
