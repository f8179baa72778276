/*
 * Checks MathEX::Franctional against a table of floats: the result is what truncation toward zero
 * leaves, so -1.25 gives -0.25, not the 0.75 of a floor.
 */
#include "framework/toolkit/MathEX.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace PelkGame {
namespace {

TEST(MathEXTest, FranctionalKeepsTheSignOfTheValue) {
  const std::array<std::pair<float, float>, 5> cases{
      {{2.75f, 0.75f}, {-1.25f, -0.25f}, {-0.5f, -0.5f}, {3.0f, 0.0f}, {0.0f, 0.0f}}};
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    EXPECT_FLOAT_EQ(MathEX::Franctional(value), expected);
  }
}

}  // namespace
}  // namespace PelkGame
