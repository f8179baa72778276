/*
 * Compares two vectors component by component within an absolute tolerance, so small rounding
 * errors do not fail a test.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/core/math/Vector3.h"

namespace CoreTest {

constexpr float tolerance = 1e-4f;

inline void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace CoreTest
