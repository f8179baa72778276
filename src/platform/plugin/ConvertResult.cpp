/*
 * Answers a caller's polls about one conversion from the job it shares, giving out the path or the
 * failure message only when the result is the matching one.
 */
#include "platform/plugin/ConvertResult.h"

#include <utility>

#include "platform/plugin/ConvertJob.h"

namespace Engine::Plugin {

ConvertResult::ConvertResult(std::shared_ptr<ConvertJob> job) : job(std::move(job)) {}

// A job that is still running is cancelled here.
ConvertResult::~ConvertResult() { job->Abandon(); }

int ConvertResult::GetResult() const { return job->Result(); }

std::string ConvertResult::GetPath() const { return GetResult() == result_succeed ? job->Target() : std::string(); }

std::string ConvertResult::GetFailureMsg() const {
  return GetResult() == result_failed ? job->FailureMessage() : std::string();
}

float ConvertResult::GetProgress() const { return job->Progress(); }

}  // namespace Engine::Plugin
