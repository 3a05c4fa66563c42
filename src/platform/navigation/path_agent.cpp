#include "platform/navigation/path_agent.h"

#include "platform/core/engine.h"
#include "platform/navigation/path_grid.h"
#include "platform/physics/rigid_body.h"

namespace cs {
namespace {
// How far around a start or destination inside a wall the agent looks for
// open ground, in cells.
constexpr int kStartRing = 3;
constexpr int kGoalRing = 8;
}  // namespace

void PathAgent::describe(Describe<PathAgent>& d) {
  d.field("destination", &PathAgent::destination)
      .field("speed", &PathAgent::speed)
      .field("grid", &PathAgent::grid)
      .field("repathInterval", &PathAgent::repathInterval)
      .field("repathDrift", &PathAgent::repathDrift)
      .field("endReachedDistance", &PathAgent::endReachedDistance)
      .field("slowdownDistance", &PathAgent::slowdownDistance)
      .field("canMove", &PathAgent::canMove)
      .state("desiredVelocity", &PathAgent::desired_);
}

PathGrid* PathAgent::findGrid() const {
  GameObject* o = grid.get();
  if (!o) o = engine().find("Navigation");
  return o ? o->getComponent<PathGrid>() : nullptr;
}

DataCheck PathAgent::checkData() const {
  if (!(speed >= 0)) return {"speed", "must be 0 or more"};
  if (!(repathInterval >= 0)) return {"repathInterval", "must be 0 or more"};
  if (!(repathDrift >= 0) || !(repathDrift <= 1)) return {"repathDrift", "must be between 0 and 1"};
  if (!(endReachedDistance >= 0)) return {"endReachedDistance", "must be 0 or more"};
  if (!(slowdownDistance >= 0)) return {"slowdownDistance", "must be 0 or more"};
  if (!findGrid())
    return {"grid", grid.get() ? "the object has no PathGrid" : "not set and no object named \"Navigation\" with a PathGrid"};
  return {};
}

void PathAgent::onCreate() {
  grid_ = findGrid();
  gridObject_ = grid_ ? grid_->gameObject().ref() : ObjectRef();
  body_ = gameObject().getComponent<RigidBody>();
}

void PathAgent::setDestination(GameObject* target) {
  destination = target ? target->ref() : ObjectRef();
  planned_ = false;  // plan for the new destination as soon as the ration allows
}

void PathAgent::onPhysicsStep() { update(engine().time().time(), static_cast<float>(engine().time().deltaTime())); }

void PathAgent::update(double now, float dt) {
  GameObject* target = destination.get();
  if (!target || !gridObject_.get()) {
    // Nothing to head for: hover where it is.
    desired_ = {};
    corners_.clear();
    planned_ = false;
    return;
  }
  NavGrid& nav = grid_->grid();
  const Vec2 here = gameObject().position().xy();
  const Vec2 goal = target->position().xy();
  const GridCell goalCell = nav.cellAt(goal);
  if (grid_->version() != gridVersion_) planned_ = false;
  // Drift measured against the distance still to go: a near destination is
  // followed closely, a far one only roughly until the agent comes closer.
  const float drift = (goal - plannedGoal_).length();
  bool moved = !(goalCell == plannedFor_) && drift > repathDrift * (goal - here).length();
  // In open air the destination is simply followed: while the plan is the
  // straight line to it and that line stays clear, its move to another cell
  // costs a line check, not a search; once the line is blocked it re-plans.
  if (planned_ && straight_ && !(goalCell == plannedFor_)) {
    GridCell from;
    if (!nav.blocked(goalCell) && nav.nearestOpen(nav.cellAt(here), kStartRing, from) && nav.clearLine(from, goalCell)) {
      plannedFor_ = goalCell;
      plannedGoal_ = goal;
      corners_.assign(1, goal);
      next_ = 0;
      moved = false;
    } else {
      moved = true;
    }
  }
  if ((!planned_ || (moved && now >= nextPlan_)) && grid_->takeSearch()) {
    plan(nav, here, goal, goalCell);
    nextPlan_ = now + repathInterval;
  }

  desired_ = {};
  if (!corners_.empty()) {
    if (endsAtTarget_ && goalCell == plannedFor_) corners_.back() = goal;
    // Past a turning point once within half a cell of it.
    const float reach = nav.cellSize() * 0.5f;
    while (next_ + 1 < corners_.size() && (corners_[next_] - here).length() < reach) ++next_;
    const Vec2 to = corners_[next_] - here;
    const float distance = to.length();
    const bool last = next_ + 1 == corners_.size();
    if (distance > 0 && !(last && distance <= endReachedDistance)) {
      float wanted = speed;
      if (last && slowdownDistance > 0 && distance < slowdownDistance) wanted *= distance / slowdownDistance;
      desired_ = to * (wanted / distance);
    }
  }

  if (!canMove || dt <= 0) return;
  const Vec2 step = here + desired_ * dt;
  if (body_ && body_->type() != BodyType::Static) body_->movePosition(step);
  else gameObject().setPosition({step.x, step.y, gameObject().position().z});
}

void PathAgent::plan(NavGrid& nav, Vec2 from, Vec2 target, GridCell targetCell) {
  planned_ = true;
  plannedFor_ = targetCell;
  plannedGoal_ = target;
  gridVersion_ = grid_->version();
  corners_.clear();
  next_ = 0;
  straight_ = false;
  GridCell start, end;
  if (!nav.nearestOpen(nav.cellAt(from), kStartRing, start) || !nav.nearestOpen(targetCell, kGoalRing, end)) {
    grid_->countSearch(0);
    return;
  }
  endsAtTarget_ = end == targetCell;
  // Open air between the two: the straight line is the path, no search.
  if (nav.clearLine(start, end)) {
    grid_->countSearch(0);
    corners_.push_back(endsAtTarget_ ? target : nav.centre(end));
    straight_ = endsAtTarget_;
    return;
  }
  const NavGrid::Result r = nav.findPath(start, end, cells_, grid_->maxExpanded, grid_->heuristicWeight);
  grid_->countSearch(nav.lastExpanded());
  if (r != NavGrid::Result::Found) return;
  nav.simplify(cells_);
  for (size_t k = 1; k < cells_.size(); ++k) corners_.push_back(nav.centre(cells_[k]));
  if (corners_.empty()) corners_.push_back(nav.centre(end));  // already in the destination's cell
  if (endsAtTarget_) corners_.back() = target;
}

}  // namespace cs
