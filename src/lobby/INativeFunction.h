#pragma once

#include <cstdint>
#include <string>

#include "lobby/ConvertResult.h"

namespace Pelk::Vexlo {

// The picker and converter of the device's plugin, in slot order. Every operation passes a failure
// of the plugin call on to its caller (Engine::Java::JavaException) and catches nothing.
class INativeFunction {
 public:
  virtual ~INativeFunction() = default;

  // Loads the converter; once per process. Whether it loaded is asked later.
  virtual void Init() = 0;
  virtual bool IsFFmpegLoaded() = 0;
  // Opens the picker and returns at once.
  virtual void SelectAudio() = 0;
  // One of AndroidNative's task_status_ codes; 2 and 3 are final for a pick.
  virtual std::int32_t GetSelectAudioTaskStatus() = 0;
  // After status 2: a path to a readable copy of the picked audio.
  virtual std::string GetAudioFile() = 0;
  // Starts converting the file to WAV and returns at once; the result is polled.
  virtual ConvertResult ConvertToWav(const std::string& path) = 0;
};

}  // namespace Pelk::Vexlo
