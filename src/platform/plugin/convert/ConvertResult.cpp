/*
 * Lets a caller poll one conversion and decides, when the caller lets go, whether the finished
 * file is kept.
 */
#include "platform/plugin/convert/ConvertResult.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/plugin/convert/ConvertJob.h"

namespace Engine::Plugin {

ConvertResult::ConvertResult(std::shared_ptr<ConvertJob> job) : job(std::move(job)) {}

ConvertResult::~ConvertResult() {
  // Abandon comes first: if it ends a running job, Complete removes any file. A file whose path
  // was given out belongs to the caller, and a failed job has none to remove here.
  if (job->Abandon() || pathGiven || job->Result() != result_succeed) return;
  std::error_code ignored;
  std::filesystem::remove(job->Target(), ignored);
}

int ConvertResult::GetResult() const { return job->Result(); }

std::string ConvertResult::GetPath() const {
  if (GetResult() != result_succeed) return {};
  pathGiven = true;
  return job->Target();
}

std::string ConvertResult::GetFailureMsg() const {
  return GetResult() == result_failed ? job->FailureMessage() : std::string();
}

float ConvertResult::GetProgress() const { return job->Progress(); }

}  // namespace Engine::Plugin
