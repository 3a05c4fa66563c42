/*
 * Turns the level's blocking colliders into axis-aligned world boxes and marks the cells they
 * cover in a NavGrid. The first call of grid() builds it, and Rebuild builds it again at once.
 * Either way version_ goes up, which is how an agent notices that its plan is out of date. The
 * search ration in takeSearch is separate from the build and is shared by the agents that use this
 * grid.
 */
#include "platform/navigation/path_grid.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace cs {
namespace {
// A bound on the grid's memory and build time whatever the level's size:
// past it the cells are made coarser.
constexpr double kMaxCells = 4'000'000;

struct Box {
  // Inside out at first, so the first point added sets both corners, and a box without points
  // reads as empty.
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  void add(Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  bool empty() const { return !(lo.x <= hi.x && lo.y <= hi.y); }
};

// World boxes of the blocking pieces: solid colliders on the layers, not on
// a moving (dynamic or kinematic) body.
std::vector<Box> obstacleBoxes(const Engine& engine, LayerMask mask) {
  std::vector<Box> out;
  for (const GameObject* o : engine.objects()) {
    if (o->destroyed() || !o->activeInHierarchy() || !mask.contains(o->layer())) continue;
    for (const Collider* c : o->getComponents<Collider>()) {
      if (c->isTrigger) continue;
      if (const RigidBody* body = o->getComponentInParent<RigidBody>(); body && body->type() != BodyType::Static) continue;
      const Pose pose = o->worldPose();
      // A circle keeps one radius, so the larger scale is taken and the box never comes out too
      // small.
      const float scale = std::max(std::abs(pose.scale.x), std::abs(pose.scale.y));
      for (const Collider::Piece& p : c->pieces()) {
        Box b;
        if (p.kind == Collider::Piece::Circle) {
          const Vec2 centre = pose.apply(p.points[0] + c->offset);
          const float r = p.radius * scale;
          b.add(centre - Vec2{r, r});
          b.add(centre + Vec2{r, r});
        } else {
          // Only the bounds of the corners are kept: a triangle (0,0), (4,0), (0,4) blocks the
          // whole 4 by 4 square.
          for (const Vec2& pt : p.points) b.add(pose.apply(pt + c->offset));
        }
        if (!b.empty()) out.push_back(b);
      }
    }
  }
  return out;
}
}  // namespace

void PathGrid::describe(Describe<PathGrid>& d) {
  d.field("cellSize", &PathGrid::cellSize)
      .field("obstacles", &PathGrid::obstacles)
      .field("clearance", &PathGrid::clearance)
      .field("padding", &PathGrid::padding)
      .field("boundsMin", &PathGrid::boundsMin)
      .field("boundsMax", &PathGrid::boundsMax)
      .field("searchesPerStep", &PathGrid::searchesPerStep)
      .field("maxExpanded", &PathGrid::maxExpanded)
      .field("heuristicWeight", &PathGrid::heuristicWeight)
      .op("Rebuild", &PathGrid::Rebuild);
}

DataCheck PathGrid::checkData() const {
  // build divides by this size and doubles it to coarsen; from 0 the doubling would never get
  // anywhere.
  if (!(cellSize > 0) || !std::isfinite(cellSize)) return {"cellSize", "must be a number above 0"};
  if (obstacles.bits == 0) return {"obstacles", "names no layer: the flyers would pass through walls"};
  if (!(clearance >= 0) || !std::isfinite(clearance)) return {"clearance", "must be 0 or more"};
  if (!(padding >= 0) || !std::isfinite(padding)) return {"padding", "must be 0 or more"};
  if (searchesPerStep < 1) return {"searchesPerStep", "must be 1 or more"};
  if (maxExpanded < 1) return {"maxExpanded", "must be 1 or more"};
  // Written as negated comparisons so that NaN, which fails every comparison, is refused too.
  if (!(heuristicWeight >= 1) || !(heuristicWeight <= 10)) return {"heuristicWeight", "must be between 1 and 10"};
  // A maximum at or below the minimum is no error here: it selects the automatic extent in build.
  for (float v : {boundsMin.x, boundsMin.y, boundsMax.x, boundsMax.y})
    if (!std::isfinite(v)) return {"boundsMin", "bounds must be finite"};
  return {};
}

NavGrid& PathGrid::grid() {
  if (!built_) build();
  return grid_;
}

void PathGrid::Rebuild() {
  built_ = false;
  build();
}

void PathGrid::build() {
  built_ = true;
  ++version_;
  const std::vector<Box> boxes = obstacleBoxes(engine(), obstacles);
  Box extent;
  // Bounds set by hand are taken as they are, without padding; both axes must have a positive
  // span.
  if (boundsMax.x > boundsMin.x && boundsMax.y > boundsMin.y) {
    extent.add(boundsMin);
    extent.add(boundsMax);
  } else {
    for (const Box& b : boxes) {
      extent.add(b.lo);
      extent.add(b.hi);
    }
    // With no obstacles the grid lies around this object: a padding of 4 gives 8 by 8 units.
    if (extent.empty()) extent.add(gameObject().position().xy());
    extent.add(extent.lo - Vec2{padding, padding});
    extent.add(extent.hi + Vec2{padding, padding});
  }
  // Each doubling leaves about a quarter of the cells: 2000 by 1000 units at 0.5 would be 8
  // million, so the size becomes 1 and the count 2 million.
  float size = cellSize;
  const Vec2 span = extent.hi - extent.lo;
  while (std::ceil(span.x / size) * std::ceil(span.y / size) > kMaxCells) size *= 2;
  if (size != cellSize)
    engine().log().warning("path grid on \"" + gameObject().path() + "\": the level is too large for cells of " +
                           std::to_string(cellSize) + ", using " + std::to_string(size));
  // A span of 0, as with no obstacles and no padding, still gets one cell.
  const int w = std::max(1, static_cast<int>(std::ceil(span.x / size)));
  const int h = std::max(1, static_cast<int>(std::ceil(span.y / size)));
  grid_ = NavGrid(extent.lo, size, w, h);
  // Cells block by their centres, so a clearance of 0.4 makes a wall 1 unit thick block centres
  // across 1.8 units.
  for (const Box& b : boxes) grid_.blockBox(b.lo - Vec2{clearance, clearance}, b.hi + Vec2{clearance, clearance});
}

// The count starts afresh when the fixed time differs from that of the last call. An agent that is
// refused stays unplanned or due and asks again on a later update.
bool PathGrid::takeSearch() {
  const double step = engine().time().fixedTime();
  if (step != rationStep_) {
    rationStep_ = step;
    used_ = 0;
  }
  if (used_ >= searchesPerStep) return false;
  ++used_;
  return true;
}

}  // namespace cs
