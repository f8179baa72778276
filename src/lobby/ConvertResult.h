#pragma once

#include <cstdint>
#include <string>

#include "platform/java/JavaObject.h"

namespace Pelk::Vexlo {

// One conversion to WAV, polled by the lobby. It owns the plugin's result object: dropping the
// ConvertResult releases it, which on the desktop cancels a conversion still under way. Every call
// passes a failure of the plugin on as Engine::Java::JavaException.
class ConvertResult {
 public:
  static constexpr std::int32_t result_processing = 0;
  static constexpr std::int32_t result_succeed = 1;
  static constexpr std::int32_t result_failed = 2;

  ConvertResult() = default;
  ConvertResult(const ConvertResult&) = delete;
  ConvertResult& operator=(const ConvertResult&) = delete;
  ConvertResult(ConvertResult&&) = default;
  ConvertResult& operator=(ConvertResult&&) = default;

  void SetNativeObject(Engine::Java::JavaObject object);

  // result_processing until the conversion ends, then result_succeed or result_failed for good.
  std::int32_t GetResult() const;
  // After result_succeed: the WAV file, which the caller may read and delete.
  std::string GetPath() const;
  // After result_failed: the plugin's failure text.
  std::string GetFailedMessage() const;

  // Not among the plugin's fixed calls; read for the lobby's progress bar ("getProgress"): the
  // share done, 0 to 1, or -1 while unknown.
  float GetProgress() const;

 private:
  Engine::Java::JavaObject nativeObj;
};

}  // namespace Pelk::Vexlo
