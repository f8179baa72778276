/*
 * Checks that LoopArray wraps its index (7 reads slot 1, -1 the last slot) and throws
 * std::logic_error when empty.
 */
#include "play/balls/LoopArray.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(LoopArray, ReadsRoundAndRoundEachByteAsZeroTo255) {
  Pelk::Vexlo::LoopArray loop;
  loop.SetArray({4, 255, 9});
  EXPECT_EQ(loop.GetValue(7), 255);
  EXPECT_EQ(loop.GetValue(0), 4);
  EXPECT_EQ(loop.GetValue(5), 9);
  EXPECT_EQ(loop.GetValue(-1), 9);
  loop.SetArray({});
  EXPECT_THROW(loop.GetValue(0), std::logic_error);
}

}  // namespace
