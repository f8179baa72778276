#pragma once

namespace Engine {
class Runtime;
}

namespace PelkGame {

class ScreenCaptureToolkit {
 public:
  // Logs and captures the screen to "<private data folder>/captures/yyyyMMdd_HH_mm_ss.png", named by
  // the runtime's wall clock in local time; the folder is created if missing. The file is written
  // once the current frame is drawn; a capture in the same second replaces the earlier one.
  static void CaptureWtidTime(Engine::Runtime& runtime);
};

}  // namespace PelkGame
