// The path-following agent: plans a path on the level's PathGrid to its
// destination object, steers along it at `speed` and reports the velocity it
// wants. It re-plans as the destination moves, so that many agents stay
// cheap only when the move matters: once the destination has left the cell
// it was planned for and drifted by more than `repathDrift` of the agent's
// distance to it (a target 40 units off that moved 2 units changes nothing a
// plan would show yet; one 2 units off that moved 1 does), at most every
// `repathInterval` seconds and within the grid's ration of searches per step.
// With `canMove` it also moves its own object (by its rigid body when it has
// one).
//
// Without a destination, or with no way to it, the agent wants to stand
// still. A destination removed from the level is dropped.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/navigation/nav_grid.h"

namespace cs {

class PathGrid;
class RigidBody;

class PathAgent : public Behaviour {
 public:
  static constexpr const char* kTypeName = "PathAgent";
  static void describe(Describe<PathAgent>& d);

  // Design values.
  ObjectRef destination;          // what the agent heads for
  float speed = 3;                // world units per second
  ObjectRef grid;                 // the object with the PathGrid; empty: the object named "Navigation"
  float repathInterval = 0.5f;    // seconds between two plans at most
  float repathDrift = 0.5f;      // share of the distance the destination may drift before a new plan
  float endReachedDistance = 0.2f;  // closer than this the agent stops
  float slowdownDistance = 0.6f;  // it slows down over this last stretch
  bool canMove = true;

  void setDestination(GameObject* target);
  // The velocity the agent wants this step, in world units per second.
  Vec2 desiredVelocity() const { return desired_; }
  bool hasPath() const { return !corners_.empty(); }
  // The points still ahead, the last one at (or nearest to) the destination.
  const std::vector<Vec2>& corners() const { return corners_; }
  // Plans (when due), steers and moves; the physics step calls it.
  void update(double now, float dt);

  DataCheck checkData() const override;
  void onCreate() override;
  void onPhysicsStep() override;

 private:
  PathGrid* findGrid() const;
  void plan(NavGrid& nav, Vec2 from, Vec2 target, GridCell targetCell);

  PathGrid* grid_ = nullptr;
  ObjectRef gridObject_;
  RigidBody* body_ = nullptr;
  Vec2 desired_;
  std::vector<Vec2> corners_;
  std::vector<GridCell> cells_;  // scratch
  size_t next_ = 0;              // the corner steered at
  bool planned_ = false;
  bool endsAtTarget_ = false;    // the last corner follows the destination
  bool straight_ = false;        // the plan is the clear straight line to it
  GridCell plannedFor_;
  Vec2 plannedGoal_;             // where the destination was when planned
  int gridVersion_ = 0;
  double nextPlan_ = 0;
};

}  // namespace cs
