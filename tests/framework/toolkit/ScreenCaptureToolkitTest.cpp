/*
 * Takes a capture at a frozen time inside a temporary data folder, then checks the folder, the log
 * and the recorded request for one expected path.
 */
#include "framework/toolkit/ScreenCaptureToolkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/runtime/Runtime.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace PelkGame {
namespace {

TEST(ScreenCaptureToolkitTest, CapturesUnderATimeStampedNameInTheCapturesFolder) {
  VexloTest::TempDir data;
  const VexloTest::ScopedEnv privateData(Engine::DataFolders::privateDataVariable, data.Path().string());
  Engine::Runtime runtime;
  runtime.Wall().Freeze(Engine::WallClock::FromLocal({2024, 3, 5, 14, 7, 9, 750}));
  Engine::LogCapture log;

  ScreenCaptureToolkit::CaptureWtidTime(runtime);

  // The time parts are padded to two digits and the 750 is dropped. The last slash is a literal
  // one, whatever separator the platform prefers.
  const std::string expected = (data.Path() / "captures").string() + "/20240305_14_07_09.png";
  EXPECT_TRUE(std::filesystem::is_directory(data.Path() / "captures"));
  EXPECT_TRUE(log.Contains(expected));
  ASSERT_EQ(runtime.DefaultScreenCapture().Requests().size(), 1u);
  EXPECT_EQ(runtime.DefaultScreenCapture().Requests()[0], expected);
}

}  // namespace
}  // namespace PelkGame
