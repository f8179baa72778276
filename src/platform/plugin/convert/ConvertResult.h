#pragma once

#include <memory>
#include <string>

namespace Engine::Plugin {

class ConvertJob;

// The caller's side of one conversion, shaped after the plugin's result object. Its answers may be
// polled at any time; the result goes from processing to succeeded or failed once, for good.
// Dropped while the conversion runs, it cancels the conversion, which then leaves no file; dropped
// after success but before its path was asked for, it removes the file, which nobody knows of.
class ConvertResult {
 public:
  static constexpr int result_processing = 0;
  static constexpr int result_succeed = 1;
  static constexpr int result_failed = 2;

  explicit ConvertResult(std::shared_ptr<ConvertJob> job);
  ~ConvertResult();
  ConvertResult(const ConvertResult&) = delete;
  ConvertResult& operator=(const ConvertResult&) = delete;

  int GetResult() const;
  // Once succeeded, the canonical WAV file (44,100 Hz, 16-bit, stereo), which the caller may read and
  // delete; empty before.
  std::string GetPath() const;
  // Once failed, why; empty before.
  std::string GetFailureMsg() const;
  // How far the conversion has come, 0 to 1 (1 once succeeded); -1 while the song's length is unknown.
  float GetProgress() const;

 private:
  std::shared_ptr<ConvertJob> job;
  mutable bool pathGiven = false;
};

}  // namespace Engine::Plugin
