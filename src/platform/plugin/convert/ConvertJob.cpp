/*
 * Holds the state of one conversion and settles races over how it ends. The result leaves
 * processing once, by compare-and-exchange, so whichever of success, failure and abandonment comes
 * first stands and the others have no effect on it.
 */
#include "platform/plugin/convert/ConvertJob.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/plugin/convert/ConvertResult.h"

namespace Engine::Plugin {

ConvertJob::ConvertJob(std::string source, std::string target)
    : source(std::move(source)), target(std::move(target)), result(ConvertResult::result_processing) {}

// Abandonment is kept apart inside the job but reads as a failure outside.
int ConvertJob::Result() const {
  const int value = result.load();
  return value == abandoned ? ConvertResult::result_failed : value;
}

bool ConvertJob::Abandon() {
  Cancel();
  int running = ConvertResult::result_processing;
  return result.compare_exchange_strong(running, abandoned);
}

void ConvertJob::Complete(WavFileWriter& writer) {
  writer.Commit();
  if (Succeed()) return;
  std::error_code ignored;
  std::filesystem::remove(target, ignored);
}

bool ConvertJob::Succeed() {
  // Stored before the result, so a caller who sees success also sees full progress.
  progress.store(1.0f, std::memory_order_relaxed);
  int running = ConvertResult::result_processing;
  return result.compare_exchange_strong(running, ConvertResult::result_succeed);
}

void ConvertJob::Fail(std::string message) {
  // An ended job keeps its message, which a caller may already be reading.
  if (result.load() != ConvertResult::result_processing) return;
  failureMessage = std::move(message);
  int running = ConvertResult::result_processing;
  result.compare_exchange_strong(running, ConvertResult::result_failed);
}

}  // namespace Engine::Plugin
