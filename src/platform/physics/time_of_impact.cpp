// Box2D's continuous collision asks for the time of impact of every pair of
// shapes near each other in which one is a moving body: each step, for the
// hero, each walker and the ground under them. Nearly always the two stay
// well apart for the whole step (a walker rests on the ground with a gap the
// solver keeps), and the library's answer costs a distance search and a
// separating-axis search all the same: a sixth of a headless level.
//
// This definition takes the place of the library's (an executable's symbols
// come first in dynamic lookup, also for the library's own calls; see
// b2Timer in physics_world.cpp). When neither body turns during the step, the
// boxes both shapes sweep through are found from the two ends of the step;
// if those boxes lie further apart than the distance at which Box2D counts a
// touch, with room for rounding, the answer is "separated" without the
// search. Otherwise the library's own function answers. Play is the same:
// the step reads only whether the pair touches (and when), and a pair whose
// swept boxes keep that far apart never touches in the library's search.
#include "platform/physics/time_of_impact.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cs {
namespace {

using TimeOfImpact = void (*)(b2TOIOutput*, const b2TOIInput*);

TimeOfImpact libraryTimeOfImpact() {
  static const TimeOfImpact f = [] {
    void* found = dlsym(RTLD_NEXT, "_Z14b2TimeOfImpactP11b2TOIOutputPK10b2TOIInput");
    if (!found) {
      std::fprintf(stderr, "catstep: Box2D's b2TimeOfImpact was not found in the loaded library\n");
      std::abort();
    }
    return reinterpret_cast<TimeOfImpact>(found);
  }();
  return f;
}

// The box a shape's core (its vertices, without the skin radius) sweeps
// through over [0, tMax], for a body that does not turn in the step: each
// vertex moves in a straight line, so the box of both ends holds every
// moment in between. False for a turning body.
bool sweptBox(const b2DistanceProxy& proxy, const b2Sweep& sweep, float tMax, b2AABB& box) {
  if (sweep.a0 != sweep.a || proxy.m_count <= 0) return false;
  const b2Vec2* v = proxy.m_vertices;
  const int32 n = proxy.m_count;
  const b2Vec2 centre = sweep.localCenter;
  b2Vec2 lo, hi;
  if (sweep.a == 0) {  // most bodies: no turn at all, and no sine to take
    lo = hi = v[0] - centre;
    for (int32 i = 1; i < n; ++i) {
      lo = b2Min(lo, v[i] - centre);
      hi = b2Max(hi, v[i] - centre);
    }
  } else {
    b2Sweep normal = sweep;
    normal.Normalize();  // as the library does, so the angle is the one it turns by
    const b2Rot q(normal.a);
    lo = hi = b2Mul(q, v[0] - centre);
    for (int32 i = 1; i < n; ++i) {
      const b2Vec2 w = b2Mul(q, v[i] - centre);
      lo = b2Min(lo, w);
      hi = b2Max(hi, w);
    }
  }
  const b2Vec2 end = (1.0f - tMax) * sweep.c0 + tMax * sweep.c;
  box.lowerBound = lo + b2Min(sweep.c0, end);
  box.upperBound = hi + b2Max(sweep.c0, end);
  return true;
}

// By value, so that they stay single min/max instructions.
float larger(float a, float b) { return a > b ? a : b; }

float largestCoordinate(const b2AABB& a, const b2AABB& b) {
  const float lo = larger(larger(std::abs(a.lowerBound.x), std::abs(a.lowerBound.y)),
                          larger(std::abs(b.lowerBound.x), std::abs(b.lowerBound.y)));
  const float hi = larger(larger(std::abs(a.upperBound.x), std::abs(a.upperBound.y)),
                          larger(std::abs(b.upperBound.x), std::abs(b.upperBound.y)));
  return larger(lo, hi);
}

}  // namespace

bool sweptApart(const b2TOIInput& input) {
  b2AABB a, b;
  if (!sweptBox(input.proxyA, input.sweepA, input.tMax, a) || !sweptBox(input.proxyB, input.sweepB, input.tMax, b))
    return false;
  // The library's touching distance between the cores, as it works it out.
  const float totalRadius = input.proxyA.m_radius + input.proxyB.m_radius;
  const float target = larger(b2_linearSlop, totalRadius - 3.0f * b2_linearSlop);
  const float tolerance = 0.25f * b2_linearSlop;
  // Room for rounding: the library's distances and the boxes above are both
  // float sums of coordinates this large, off by some hundred-thousandths of
  // them at the very most.
  const float room = 0.4f * b2_linearSlop + 2e-5f * largestCoordinate(a, b);
  const float gap = larger(larger(b.lowerBound.x - a.upperBound.x, a.lowerBound.x - b.upperBound.x),
                           larger(b.lowerBound.y - a.upperBound.y, a.lowerBound.y - b.upperBound.y));
  return gap > target + tolerance + room;  // false for NaN too
}

void libraryTimeOfImpactFor(b2TOIOutput* output, const b2TOIInput* input) { libraryTimeOfImpact()(output, input); }

void checkTimeOfImpact() { libraryTimeOfImpact(); }

}  // namespace cs

void b2TimeOfImpact(b2TOIOutput* output, const b2TOIInput* input) {
  if (cs::sweptApart(*input)) {
    output->state = b2TOIOutput::e_separated;
    output->t = input->tMax;
    return;
  }
  cs::libraryTimeOfImpactFor(output, input);
}
