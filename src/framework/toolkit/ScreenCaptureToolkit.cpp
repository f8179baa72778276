/*
 * Builds a timestamped path, makes sure its folder exists and hands it to the runtime's screenshot
 * call.
 */
#include "framework/toolkit/ScreenCaptureToolkit.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame {

void ScreenCaptureToolkit::CaptureWtidTime(Engine::Runtime& runtime) {
  const Engine::LocalDateTime now = runtime.Wall().LocalNow();
  // A four-digit year gives 17 characters and the terminator; snprintf would cut a longer text
  // rather than overrun the array.
  char name[32];
  std::snprintf(name, sizeof name, "%04d%02d%02d_%02d_%02d_%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  const std::filesystem::path folder = Engine::DataFolders::PrivateData() / "captures";
  // An existing folder is no error; a failure throws, so nothing is logged or captured then.
  std::filesystem::create_directories(folder);
  const std::string path = folder.string() + "/" + name + ".png";
  Engine::Log::Info(path);
  runtime.CaptureScreenshot(path);
}

}  // namespace PelkGame
