/*
 * Checks the vector, colour, quaternion and angle functions against results worked out by hand.
 * Rotations are mostly judged by what they do to a probe vector rather than by their components or
 * angles, because different angles can name the same rotation. Exact comparison is kept for
 * results that must come out exact, such as the zero vector and the identity; the others allow for
 * rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ExpectNear.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/FloatMath.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace {

using Engine::Color;
using Engine::FloatMath;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

using CoreTest::ExpectNear;
using CoreTest::tolerance;

TEST(Maths, LerpClampsItsFraction) {
  struct Case {
    float t;
    float expected;
  };
  // Fractions outside 0 to 1 give the nearer end. In between, t = 0.25 gives 2 + (6 - 2) * 0.25 =
  // 3.
  const Case cases[] = {{-1.0f, 2.0f}, {0.0f, 2.0f}, {0.25f, 3.0f}, {1.0f, 6.0f}, {3.0f, 6.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_FLOAT_EQ(FloatMath::Lerp(2.0f, 6.0f, c.t), c.expected);
    EXPECT_FLOAT_EQ(Vector3::Lerp({2, 0, 0}, {6, 4, 0}, c.t).x, c.expected);
    EXPECT_FLOAT_EQ(Vector2::Lerp({2, 0}, {6, 0}, c.t).x, c.expected);
    // The colour runs over a tenth of the same numbers: 0.2 + 0.4 * 0.25 = 0.3, which is 3 / 10.
    EXPECT_FLOAT_EQ(Color::Lerp({0.2f, 0, 0, 0}, {0.6f, 0, 0, 1}, c.t).r, c.expected / 10.0f);
  }
}

TEST(Maths, LengthDistanceAndNormalise) {
  // 9 + 16 + 144 = 169, whose root is 13.
  EXPECT_FLOAT_EQ(Vector3(3, 4, 12).Length(), 13.0f);
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
  EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
  ExpectNear(Vector3(0, 0, 5).Normalized(), {0, 0, 1});
  EXPECT_FLOAT_EQ(Vector2(3, 4).Normalized().x, 0.6f);
  // A zero vector has no length to divide by, so it has to come back unchanged instead of as NaN.
  EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
  // The order of the operands fixes the sign: swapping them would give the opposite of forward.
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}

TEST(Maths, EulerTurnsFollowTheEngineConvention) {
  struct Case {
    Vector3 euler;
    Vector3 forward;
  };
  // Yaw turns forward toward right, pitch turns it down, roll leaves it alone.
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}},  {{0, -90, 0}, {-1, 0, 0}}, {{90, 0, 0}, {0, -1, 0}},
      {{-90, 0, 0}, {0, 1, 0}}, {{0, 0, 90}, {0, 0, 1}},   {{0, 180, 0}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Quaternion::Euler(c.euler) * Vector3::Forward(), c.forward);
  }
  // Roll turns right toward up.
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), {0, 1, 0});
}

TEST(Maths, EulerAppliesZThenXThenY) {
  const Quaternion combined = Quaternion::Euler(30, 40, 50);
  // In a product the right factor acts on the vector first, so this reads from right to left: 50
  // degrees about forward, 30 about right, then 40 about up.
  const Quaternion stepwise = Quaternion::AngleAxis(40, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
                              Quaternion::AngleAxis(50, Vector3::Forward());
  // Three different components, none of them zero, so that a wrong order or a swapped axis cannot
  // cancel out.
  const Vector3 probe(0.3f, -0.7f, 1.1f);
  ExpectNear(combined * probe, stepwise * probe);
}

TEST(Maths, EulerAnglesReadBackInZeroTo360) {
  const Vector3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {80, 350, 1}, {0, 0, 0}, {45, 180, 270}};
  for (const Vector3& euler : cases) {
    SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
    const Vector3 read = Quaternion::Euler(euler).EulerAngles();
    for (float angle : {read.x, read.y, read.z}) {
      EXPECT_GE(angle, 0.0f);
      EXPECT_LT(angle, 360.0f);
    }
    // The angles read back name the same rotation.
    const Vector3 probe(1, 2, 3);
    ExpectNear(Quaternion::Euler(read) * probe, Quaternion::Euler(euler) * probe);
  }
  // With a pitch this small the angles can be compared directly: -10 reads back as -10 + 360 =
  // 350, and the others likewise.
  ExpectNear(Quaternion::Euler(-10, -20, -30).EulerAngles(), {350, 340, 330});
}

TEST(Maths, EulerAnglesAtStraightUpOrDown) {
  // At a pitch of 90 degrees yaw and roll turn about the same line, so the rotation does not tell
  // how they were split. Only the pitch and the rotation as a whole are checked, not the 30 and
  // the 0.
  const Vector3 read = Quaternion::Euler(90, 30, 0).EulerAngles();
  EXPECT_NEAR(read.x, 90.0f, 0.05f);
  const Vector3 probe(1, 2, 3);
  ExpectNear(Quaternion::Euler(read) * probe, Quaternion::Euler(90, 30, 0) * probe);
}

TEST(Maths, InverseUndoesARotation) {
  const Quaternion q = Quaternion::Euler(12, 34, 56);
  ExpectNear(q.Inverse() * (q * Vector3(4, 5, 6)), {4, 5, 6});
  // A tiny rounding error in a quaternion shows as a larger error in an angle near zero, hence a
  // wider tolerance than the 0.01 used for the 45 and 90 degree angles of Slerp.
  EXPECT_NEAR(Quaternion::Angle(q * q.Inverse(), Quaternion::Identity()), 0.0f, 0.05f);
}

TEST(Maths, LookRotationPointsForwardAlongTheDirection) {
  // Straight up and straight down are parallel to the up axis, which then cannot settle the roll;
  // the loop checks only where forward ends up. {1, 1, 1} is not of unit length, so the result is
  // compared with the normalised direction.
  const Vector3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {1, 1, 1}};
  for (const Vector3& direction : directions) {
    SCOPED_TRACE(testing::Message() << direction.x << "," << direction.y << "," << direction.z);
    const Quaternion look = Quaternion::LookRotation(direction);
    ExpectNear(look * Vector3::Forward(), direction.Normalized());
  }
  // With a free up, the up axis stays up.
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::Up(), {0, 1, 0});
  // A zero direction points nowhere, and the answer is the identity rather than NaN.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Maths, SlerpAndAngle) {
  const Quaternion from = Quaternion::Identity();
  const Quaternion to = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(from, to), 90.0f, 0.01f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(from, to, 0.5f), from), 45.0f, 0.01f);
  // A fraction of 2 is clamped to 1 and ends at the target instead of turning on to 180 degrees.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(from, to, 2.0f), to), 0.0f, 0.05f);
}

TEST(Maths, WrapDegrees) {
  EXPECT_FLOAT_EQ(FloatMath::WrapDegrees(-90.0f), 270.0f);
  EXPECT_FLOAT_EQ(FloatMath::WrapDegrees(720.0f), 0.0f);
  EXPECT_FLOAT_EQ(FloatMath::WrapDegrees(359.5f), 359.5f);
  // Adding 360 to so small a negative float rounds to 360 itself, which lies outside the half-open
  // range. The result still has to stay below 360.
  EXPECT_LT(FloatMath::WrapDegrees(-1e-7f), 360.0f);
}

}  // namespace
