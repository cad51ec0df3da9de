/*
 * Checks the rotation helpers in a convention where right is +x, up is +y, forward is +z and Euler
 * angles are in degrees. Rotations are mostly compared by where they take these axes, so q and -q,
 * which turn alike, count as equal. Further cases cover angles wrapped to the range from 0 up to
 * but not including 360, look directions, blends, and inputs without a single answer, such as a
 * zero direction.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr glm::vec3 kX{1, 0, 0};
constexpr glm::vec3 kY{0, 1, 0};
constexpr glm::vec3 kZ{0, 0, 1};

// Distance between two angles the short way round the circle.
float angleGap(float a, float b) {
  // Whole turns drop out first and the shorter side is taken next: 359.5 and 0.5 differ by 359,
  // which gives a gap of 1.
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

void expectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  // A NaN in the result fails too, since no comparison with NaN is true.
  EXPECT_LT(glm::distance(actual, expected), 1e-5f)
      << what << " (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Compares the images of the axes: a quaternion dot product is too blunt near 1.
void expectSameRotation(glm::quat actual, glm::quat expected) {
  expectNear(actual * kX, expected * kX, "right");
  expectNear(actual * kY, expected * kY, "up");
  expectNear(actual * kZ, expected * kZ, "forward");
}

// Euler angles as pitch, yaw and roll about x, y and z, with the directions the three axes must
// end up in.
struct AxesCase {
  glm::vec3 euler;
  glm::vec3 forward, up, right;
};

TEST(MathEuler, TurnsTheAxesInRollPitchYawOrder) {
  // For {90, 90, 0}, pitch takes forward to -y, where yaw leaves it, and takes up to +z, which yaw
  // then turns to +x. The other order would give different axes.
  const AxesCase cases[] = {
      {{0, 0, 0}, kZ, kY, kX},     {{0, 90, 0}, kX, kY, -kZ},
      {{0, 180, 0}, -kZ, kY, -kX}, {{0, 270, 0}, -kX, kY, kZ},
      {{0, -90, 0}, -kX, kY, kZ},  {{0, 450, 0}, kX, kY, -kZ},
      {{90, 0, 0}, -kY, kZ, kX},  // positive pitch looks down
      {{-90, 0, 0}, kY, -kZ, kX},  {{0, 0, 90}, kZ, -kX, kY},
      {{90, 90, 0}, -kY, kX, -kZ},  // pitch before yaw
      {{90, 0, 90}, -kY, -kX, kZ},  // roll before pitch
      {{0, 90, 90}, kX, kZ, kY},    // roll before yaw
  };
  for (const auto& c : cases) {
    // The shared helpers report their own line on a failure, so the trace names the case.
    SCOPED_TRACE(testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
    const glm::quat q = quatFromEuler(c.euler);
    expectNear(q * kZ, c.forward, "forward");
    expectNear(q * kY, c.up, "up");
    expectNear(q * kX, c.right, "right");
  }
}

struct EulerCase {
  glm::vec3 input;
  glm::vec3 wrapped;
};

TEST(MathEuler, RoundTripsAwayFromThePoles) {
  // Each pitch lies less than 90 degrees from level once whole turns are removed, as 300 is -60.
  // There the angles come back as given, apart from the wrapping: 400 becomes 40 and -370 becomes
  // 350.
  const EulerCase cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{45, 400, -370}, {45, 40, 350}},
      {{-80, 725, 180}, {280, 5, 180}},
      {{89, 10, 20}, {89, 10, 20}},
      {{-89, 350, 359}, {271, 350, 359}},
      {{405, -720, 90}, {45, 0, 90}},
      {{300, 190, -190}, {300, 190, 170}},
      {{10, 180, 180}, {10, 180, 180}},
      {{0, 359.5f, 0.5f}, {0, 359.5f, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.input.x << ", " << c.input.y << ", " << c.input.z);
    const glm::vec3 out = eulerFromQuat(quatFromEuler(c.input));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(out[i], 0.0f);
      EXPECT_LT(out[i], 360.0f);
      // Measured round the circle, so a result just under 360 passes for an expected 0, while the
      // range checks still refuse 360 itself.
      EXPECT_LT(angleGap(out[i], c.wrapped[i]), 1e-3f) << "component " << i << " = " << out[i];
    }
  }
}

TEST(MathEuler, KeepsTheRotationForAnyAngles) {
  // Beyond a pitch of 90 the angles may come back as another set for the same rotation, as {120,
  // 30, 40} equals {60, 210, 220}. The test therefore compares rotations, also a hair to either
  // side of the pole.
  const glm::vec3 cases[] = {
      {120, 30, 40}, {180, 0, 0},   {250, -60, 10},     {-135, 200, 300},
      {90, 30, 40},  {-90, 30, 40}, {89.9999f, 30, 40}, {90.0001f, 30, 40},
  };
  for (const auto& euler : cases) {
    SCOPED_TRACE(testing::Message() << euler.x << ", " << euler.y << ", " << euler.z);
    const glm::quat q = quatFromEuler(euler);
    expectSameRotation(quatFromEuler(eulerFromQuat(q)), q);
  }
}

TEST(MathEuler, PolesPutTheWholeTurnInYaw) {
  struct PoleCase {
    glm::vec3 input;
    float pitch, yaw;
  };
  // At a pole, yaw and roll turn about the same line and just their combination counts. Looking
  // down it is yaw minus roll, 30 - 40 = -10 or 350; looking up it is the sum, 30 + 40 = 70.
  const PoleCase cases[] = {
      {{90, 0, 0}, 90, 0},   {{90, 30, 0}, 90, 30},    {{90, 30, 40}, 90, 350},
      {{-90, 0, 0}, 270, 0}, {{-90, 30, 40}, 270, 70}, {{450, 200, -10}, 90, 210},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.input.x << ", " << c.input.y << ", " << c.input.z);
    const glm::vec3 out = eulerFromQuat(quatFromEuler(c.input));
    EXPECT_LT(angleGap(out.x, c.pitch), 1e-3f) << out.x;
    EXPECT_LT(angleGap(out.y, c.yaw), 1e-3f) << out.y;
    // Compared exactly: roll at a pole must be zero itself, not a small remainder.
    EXPECT_EQ(out.z, 0.0f);
  }
}

TEST(MathEuler, AcceptsAnUnnormalisedQuaternion) {
  const glm::quat q = quatFromEuler({20, 30, 40});
  // Scaling changes the length but not the rotation meant, so a formula that takes unit length for
  // granted would give other angles.
  const glm::vec3 out = eulerFromQuat(q * 3.0f);
  EXPECT_LT(glm::distance(out, glm::vec3(20, 30, 40)), 1e-3f);
}

TEST(MathWrap, WrapsIntoOneTurn) {
  // These values are exact in a float, which allows the plain equality below: -7200.25 is 20 turns
  // and a quarter degree below zero, so 359.75.
  const std::pair<float, float> cases[] = {
      {0, 0},
      {360, 0},
      {720, 0},
      {-360, 0},
      {90, 90},
      {450, 90},
      {-90, 270},
      {-450, 270},
      {359.5f, 359.5f},
      {3600.5f, 0.5f},
      {-7200.25f, 359.75f},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(wrapDegrees(in), out) << in;
}

TEST(MathWrap, TinyNegativesStayBelow360) {
  // Adding 360 to such a small negative rounds to 360 in a float, just outside the range.
  for (float in : {-1e-6f, -1e-10f, -std::numeric_limits<float>::denorm_min()}) {
    const float out = wrapDegrees(in);
    EXPECT_GE(out, 0.0f) << in;
    EXPECT_LT(out, 360.0f) << in;
  }
  // An infinite angle has no remainder, and the result must show that instead of looking like a
  // valid angle.
  EXPECT_TRUE(std::isnan(wrapDegrees(std::numeric_limits<float>::infinity())));
}

struct LookCase {
  glm::vec3 forward, up;
};

TEST(MathLookRotation, PointsForwardAndKeepsUpInThePlane) {
  // Neither vector needs unit length and up need not be at right angles to forward. No pair is
  // parallel, as that would leave right undefined.
  const LookCase cases[] = {
      {kX, kY},
      {{0, 0, -3}, kY},
      {{1, 2, 3}, kY},
      {{-4, -1, 0.5f}, kY},
      {kZ, {1, 1, 0}},
      {kX, {0, 0, 5}},
      {{0.3f, 0.9f, 0}, {0, -2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
    const glm::quat q = lookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    expectNear(q * kZ, glm::normalize(c.forward), "forward");
    EXPECT_NEAR(glm::dot(q * kX, c.up), 0.0f, 1e-5f);  // right stays level relative to up
    EXPECT_GT(glm::dot(q * kY, c.up), 0.0f);           // and up is not upside down
  }
}

TEST(MathLookRotation, MatchesEulerAngles) {
  expectSameRotation(lookRotation(kX), quatFromEuler({0, 90, 0}));
  expectSameRotation(lookRotation({0, -1, 1}), quatFromEuler({45, 0, 0}));
  // A yaw of 225 faces halfway between -x, which is 270, and -z, which is 180.
  expectSameRotation(lookRotation({-1, 0, -1}), quatFromEuler({0, 225, 0}));
}

TEST(MathLookRotation, DegenerateDirections) {
  // Without a direction the result is no turn at all, instead of a division by zero length.
  expectSameRotation(lookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
  // Forward runs along the up axis here, so the heading is open; a pure pitch without yaw is
  // expected.
  expectSameRotation(lookRotation(kY), quatFromEuler({-90, 0, 0}));            // straight up
  expectSameRotation(lookRotation({0, -2, 0}), quatFromEuler({90, 0, 0}));     // straight down
  expectSameRotation(lookRotation(kX, {0, 0, 0}), quatFromEuler({0, 90, 0}));  // no up
  // Up gives no help when it is opposite to forward, so the turn about forward is left open and
  // just the direction is checked.
  expectNear(lookRotation(-kZ, kZ) * kZ, -kZ, "forward against up");
}

TEST(MathNlerp, BlendsTheShortWayWithClampedT) {
  const glm::quat identity(1, 0, 0, 0);
  const glm::quat yaw90 = quatFromEuler({0, 90, 0});
  expectSameRotation(nlerp(identity, yaw90, 0), identity);
  expectSameRotation(nlerp(identity, yaw90, 1), yaw90);
  // A t outside 0 to 1 must stop at the nearer end and not turn past it.
  expectSameRotation(nlerp(identity, yaw90, -1), identity);
  expectSameRotation(nlerp(identity, yaw90, 2), yaw90);
  expectSameRotation(nlerp(identity, yaw90, 0.5f), quatFromEuler({0, 45, 0}));
  // The negated quaternion is the same rotation, but blending its components directly would go the
  // long way round, so the sign has to be matched first.
  expectSameRotation(nlerp(identity, -yaw90, 0.5f), quatFromEuler({0, 45, 0}));
  // 270 degrees one way is 90 the other: the midpoint is -45, not 135.
  expectSameRotation(nlerp(identity, quatFromEuler({0, 270, 0}), 0.5f), quatFromEuler({0, -45, 0}));
  // Away from the middle, a normalised blend does not turn at an even rate, so the length is
  // checked here and not the angle.
  for (float t : {0.1f, 0.3f, 0.7f, 0.9f})
    EXPECT_NEAR(glm::length(nlerp(identity, yaw90, t)), 1, 1e-6f);
}

}  // namespace
}  // namespace engine
