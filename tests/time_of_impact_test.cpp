// The engine answers Box2D's time-of-impact question at once for a pair that
// stays clearly apart through the step (physics/time_of_impact.cpp). Play
// stays the same only if such a pair is never one the library's own search
// finds touching: a wrong "apart" lets a fast body pass through a wall.
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_time_of_impact.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/time_of_impact.h"

namespace {

struct Body {
  b2PolygonShape shape;
  b2Sweep sweep{};
};

// A box of half-size (hx, hy) moving from `from` to `to` in one step, turned
// by `a0` then `a`.
Body box(float hx, float hy, b2Vec2 from, b2Vec2 to, float a0 = 0, float a = 0) {
  Body b;
  b.shape.SetAsBox(hx, hy);
  b.sweep.localCenter.SetZero();
  b.sweep.c0 = from;
  b.sweep.c = to;
  b.sweep.a0 = a0;
  b.sweep.a = a;
  b.sweep.alpha0 = 0;
  return b;
}

b2TOIInput pair(const Body& a, const Body& b) {
  b2TOIInput in;
  in.proxyA.Set(&a.shape, 0);
  in.proxyB.Set(&b.shape, 0);
  in.sweepA = a.sweep;
  in.sweepB = b.sweep;
  in.tMax = 1;
  return in;
}

b2TOIOutput::State libraryState(const b2TOIInput& in) {
  b2TOIOutput out;
  cs::libraryTimeOfImpactFor(&out, &in);
  return out.state;
}

// Pins down: the quick answer is given where the library would find a touch
// (resting, sliding, falling, turning pairs near the touching distance, near
// the origin and far from it).
TEST(TimeOfImpact, ApartOnlyWhereTheLibraryFindsNoTouch) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> unit(0, 1);
  int quick = 0, touches = 0;
  for (const float far : {0.0f, 40.0f, 900.0f}) {
    for (int i = 0; i < 20000; ++i) {
      // Ground-like box A, still or moving; box B above it with a gap around
      // the touching distance (0.006 between cores) and a step of motion.
      const float x = far * (unit(rng) * 2 - 1), y = far * (unit(rng) * 2 - 1);
      const float hx = 0.2f + 20 * unit(rng), hy = 0.1f + 2 * unit(rng);
      const float bx = 0.1f + unit(rng), by = 0.1f + unit(rng);
      const float gap = -0.01f + 0.05f * unit(rng);
      const b2Vec2 move{0.3f * (unit(rng) - 0.5f), 0.06f * (unit(rng) - 0.5f)};
      const b2Vec2 start{x + (unit(rng) * 2 - 1) * hx, y + hy + by + 2 * b2_polygonRadius + gap};
      const bool turning = unit(rng) < 0.2f, turned = unit(rng) < 0.2f;
      const float a0 = turned ? unit(rng) * 7 : 0, a = turning ? a0 + 0.1f * unit(rng) : a0;
      const Body ground = box(hx, hy, {x, y}, unit(rng) < 0.3f ? b2Vec2{x, y} + move : b2Vec2{x, y});
      const Body mover = box(bx, by, start, start + move, a0, a);
      const b2TOIInput in = unit(rng) < 0.5f ? pair(ground, mover) : pair(mover, ground);
      const b2TOIOutput::State state = libraryState(in);
      if (state == b2TOIOutput::e_touching) ++touches;
      if (cs::sweptApart(in)) {
        ++quick;
        ASSERT_NE(state, b2TOIOutput::e_touching) << "far " << far << " case " << i;
      }
    }
  }
  // Both answers were well exercised.
  EXPECT_GT(quick, 10000);
  EXPECT_GT(touches, 1000);
}

// A walker resting on the ground (the gap the solver keeps) is answered at
// once; one falling onto it within the step is left to the library, which
// finds the touch.
TEST(TimeOfImpact, RestingIsQuickAndFallingIsSearched) {
  const float rest = 2 * b2_polygonRadius - b2_linearSlop;  // between the cores
  const Body ground = box(10, 0.5f, {0, 0}, {0, 0});
  const Body resting = box(0.4f, 0.4f, {1, 0.9f + rest}, {1.04f, 0.9f + rest});
  EXPECT_TRUE(cs::sweptApart(pair(ground, resting)));
  const Body falling = box(0.4f, 0.4f, {1, 1.5f}, {1, 0.8f});
  const b2TOIInput in = pair(ground, falling);
  EXPECT_FALSE(cs::sweptApart(in));
  b2TOIOutput out;
  b2TimeOfImpact(&out, &in);
  EXPECT_EQ(out.state, b2TOIOutput::e_touching);
}

}  // namespace
