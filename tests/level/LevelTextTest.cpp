/*
 * Checks the exact text that LevelText gives for a level, as plain lines and as JSON, by comparing
 * whole strings for one level of odd values and for an empty one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "level/LevelText.h"

namespace {

using Pelk::Vexlo::LevelData;
using Pelk::Vexlo::LevelText;

// Every value a level file may hold, even those no build makes: a negative one, a float with no
// short decimal, NaN and an infinity.
LevelData OddLevel() {
  LevelData level;
  level.verstion = 7;
  // The zeros in slots 0, 2 and 7 give no beat, which leaves a total of 5 out of 8 slots; NaN and
  // infinity still count.
  level.SetLevel({0.0f, 52.5f, 0.0f, -3.25f, 0.1f, std::numeric_limits<float>::quiet_NaN(),
                  std::numeric_limits<float>::infinity(), 0.0f});
  return level;
}

TEST(LevelText, LinesGiveTheHeaderThenEachBeatAsSlotAndLoudness) {
  EXPECT_EQ(LevelText::Lines(OddLevel()),
            "version: 7\nslots: 8\ntotal: 5\nduration: 1\n1:52.5\n3:-3.25\n4:0.1\n5:nan\n6:inf\n");
  EXPECT_EQ(LevelText::Lines(LevelData()), "version: 0\nslots: 0\ntotal: 0\nduration: 0\n");
}

TEST(LevelText, JsonHoldsEachBeatsStartAndTheFloatItselfAndNullWhereJsonHasNoNumber) {
  // A beat starts at its slot divided by 8, so slot 3 is at 0.375 s. With empty attacks the
  // arrivals repeat those starts.
  EXPECT_EQ(LevelText::Json(OddLevel(), Pelk::Vexlo::LevelAttacks()),
            "{\"version\": 7, \"slots\": 8, \"total\": 5, \"duration\": 1, \"beats\": [[1, 0.125, 52.5], "
            "[3, 0.375, -3.25], [4, 0.5, 0.10000000149011612], [5, 0.625, null], [6, 0.75, null]], \"arrivals\": "
            "[0.125, 0.375, 0.5, 0.625, 0.75]}\n");
  EXPECT_EQ(LevelText::Json(LevelData(), Pelk::Vexlo::LevelAttacks()),
            "{\"version\": 0, \"slots\": 0, \"total\": 0, \"duration\": 0, \"beats\": [], \"arrivals\": []}\n");
}

}  // namespace
