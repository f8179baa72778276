#pragma once

#include <atomic>
#include <string>

#include "platform/plugin/convert/WavFileWriter.h"

namespace Engine::Plugin {

// One conversion as the caller and the worker share it. The worker (or, before the worker took the
// job, the converter) writes the outcome; the caller reads it. The failure message is written before
// the outcome is published and read only after it, so only the atomics are shared while it runs.
class ConvertJob {
 public:
  ConvertJob(std::string source, std::string target);

  const std::string& Source() const { return source; }
  const std::string& Target() const { return target; }

  // One of ConvertResult's result codes.
  int Result() const;
  float Progress() const { return progress.load(std::memory_order_relaxed); }
  // Valid once the result is a failure.
  const std::string& FailureMessage() const { return failureMessage; }

  // Asks the worker to stop; the job then fails.
  void Cancel() { cancelled.store(true); }
  bool IsCancelled() const { return cancelled.load(); }
  // The caller lets go: a job still running is cancelled and its outcome will never be read.
  // False when the job had already ended.
  bool Abandon();

  void SetProgress(float value) { progress.store(value, std::memory_order_relaxed); }
  // Puts the finished file in place (the writer's Commit, whose failures it throws) and publishes
  // the success; when the caller abandoned the job first, even after its last block was decoded, the
  // file is nobody's and is removed again.
  void Complete(WavFileWriter& writer);
  void Fail(std::string message);

 private:
  static constexpr int abandoned = -1;

  // False when the caller abandoned the job first.
  bool Succeed();

  std::string source;
  std::string target;
  std::string failureMessage;
  std::atomic<int> result;
  std::atomic<float> progress{0.0f};
  std::atomic<bool> cancelled{false};
};

}  // namespace Engine::Plugin
