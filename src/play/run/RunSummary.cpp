#include "play/run/RunSummary.h"

namespace Pelk::Vexlo {
namespace {

struct GradeStep {
  float accuracy;
  const char* grade;
};
// Highest first; S also asks for a run without a touch.
constexpr GradeStep grade_steps[] = {{0.95f, "S"}, {0.90f, "A"}, {0.75f, "B"}, {0.50f, "C"}};

}  // namespace

std::string RunSummary::Grade(float accuracy, std::int32_t hits, End end) {
  if (end == End::Failed) return "F";
  for (const GradeStep& step : grade_steps) {
    if (accuracy < step.accuracy) continue;
    // A run with touches is an A at best.
    if (step.grade[0] == 'S' && hits > 0) return "A";
    return step.grade;
  }
  return "D";
}

std::string_view RunSummary::Title(End end) {
  switch (end) {
    case End::Cleared: return "Cleared";
    case End::Failed: return "Failed";
    case End::NoFail: return "No fail";
  }
  return "";
}

std::string_view RunSummary::Word(End end) {
  switch (end) {
    case End::Cleared: return "cleared";
    case End::Failed: return "failed";
    case End::NoFail: return "nofail";
  }
  return "";
}

}  // namespace Pelk::Vexlo
