#include "platform/base/math.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Pins the spring itself: one step from rest with known numbers, worked out
// by hand from omega = 2/T and the cubic decay approximation.
TEST(SmoothDamp, OneStepMatchesTheSpring) {
  float velocity = 0;
  const float out = smoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f);
  const float decay = 1.0f / (1.0f + 0.2f + 0.48f * 0.04f + 0.235f * 0.008f);
  EXPECT_NEAR(out, 10.0f - 12.0f * decay, 1e-5f);
  EXPECT_NEAR(velocity, 4.0f * decay, 1e-5f);
}

// Catches overshoot: from either side, with a running start toward the
// target, the value never crosses it and settles on it.
TEST(SmoothDamp, ApproachesWithoutOvershoot) {
  struct Case { float from, to, startVelocity; };
  for (const Case c : {Case{0, 5, 0}, Case{5, 0, 0}, Case{0, 5, 40}, Case{3, -2, -30}}) {
    float x = c.from, v = c.startVelocity;
    const float sign = c.to > c.from ? 1.0f : -1.0f;
    for (int i = 0; i < 600; ++i) {
      x = smoothDamp(x, c.to, v, 0.3f, kFrame);
      ASSERT_LE((x - c.to) * sign, 0.0f) << "crossed the target at step " << i;
    }
    EXPECT_NEAR(x, c.to, 1e-4f);
  }
}

// A step that would land past the target lands exactly on it and stops.
TEST(SmoothDamp, PassingStepSnapsAndStops) {
  float v = 1000;
  EXPECT_EQ(smoothDamp(0.0f, 1.0f, v, 0.3f, kFrame), 1.0f);
  EXPECT_EQ(v, 0.0f);
}

// The speed limit caps the change considered, so a far target pulls no
// harder than one just at the limit.
TEST(SmoothDamp, MaxSpeedCapsTheChange) {
  float vNear = 0, vFar = 0;
  const float near = smoothDamp(0.0f, 100.0f, vNear, 0.5f, kFrame, 4.0f);
  const float far = smoothDamp(0.0f, 10000.0f, vFar, 0.5f, kFrame, 4.0f);
  EXPECT_FLOAT_EQ(near, far);
  EXPECT_FLOAT_EQ(vNear, vFar);
  EXPECT_GT(near, 0.0f);
}

// A zero smoothing time must not divide by zero; it all but arrives at once.
TEST(SmoothDamp, ZeroSmoothTimeIsSafe) {
  float v = 0;
  const float out = smoothDamp(0.0f, 2.0f, v, 0.0f, kFrame);
  EXPECT_NEAR(out, 2.0f, 1e-3f);
  EXPECT_TRUE(std::isfinite(v));
}

// The vector forms clamp by length, not per component: a diagonal offset
// moves as far as an axis-aligned one of the same length, straight at it.
TEST(SmoothDamp, VectorClampsByLength) {
  Vec2 vAxis, vDiag;
  const Vec2 axis = smoothDamp(Vec2{}, Vec2{1000, 0}, vAxis, 0.5f, kFrame, 3.0f);
  const Vec2 diag = smoothDamp(Vec2{}, Vec2{600, 800}, vDiag, 0.5f, kFrame, 3.0f);
  EXPECT_NEAR(axis.length(), diag.length(), 1e-5f);
  EXPECT_NEAR(diag.x * 800 - diag.y * 600, 0.0f, 1e-3f);

  Vec3 v3;
  float v1 = 0;
  const Vec3 out3 = smoothDamp(Vec3{0, 0, 0}, Vec3{0, 0, 7}, v3, 0.4f, kFrame);
  EXPECT_FLOAT_EQ(out3.z, smoothDamp(0.0f, 7.0f, v1, 0.4f, kFrame));
  EXPECT_FLOAT_EQ(v3.z, v1);
}

// Vector overshoot guard: ending on the far side snaps to the target.
TEST(SmoothDamp, VectorPassingStepSnaps) {
  Vec2 v{5000, 5000};
  EXPECT_EQ(smoothDamp(Vec2{}, Vec2{1, 1}, v, 0.3f, kFrame), (Vec2{1, 1}));
  EXPECT_EQ(v, Vec2{});
}

}  // namespace
}  // namespace cs
