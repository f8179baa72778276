#include "play/run/RunSummary.h"

#include <cstddef>

namespace Pelk::Vexlo {
namespace {

struct GradeStep {
  float accuracy;
  const char* grade;
};
// Highest first; S also asks for a run without a touch.
constexpr GradeStep grade_steps[] = {{0.95f, "S"}, {0.90f, "A"}, {0.75f, "B"}, {0.50f, "C"}};

// By End: Cleared, Failed, NoFail.
struct EndNames {
  std::string_view title;
  std::string_view word;
};
constexpr EndNames end_names[] = {{"Cleared", "cleared"}, {"Failed", "failed"}, {"No fail", "nofail"}};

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

std::string_view RunSummary::Title(End end) { return end_names[static_cast<std::size_t>(end)].title; }

std::string_view RunSummary::Word(End end) { return end_names[static_cast<std::size_t>(end)].word; }

}  // namespace Pelk::Vexlo
