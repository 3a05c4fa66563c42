// The level's navigation grid as a scene component: built on first use from
// the solid, static colliders on the `obstacles` layers, grown by a
// clearance so that a flyer's body fits through what the grid calls open.
// It also rations path searches: at most `searchesPerStep` per physics step
// for all agents together, so a crowd of flyers re-plans in turns.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/navigation/nav_grid.h"

namespace cs {

class PathGrid : public Component {
 public:
  static constexpr const char* kTypeName = "PathGrid";
  static void describe(Describe<PathGrid>& d);

  // Design values.
  float cellSize = 0.5f;    // world units
  LayerMask obstacles;      // layers whose solid colliders block
  float clearance = 0.4f;   // added around every obstacle
  float padding = 4;        // free margin around the obstacles' bounds
  Vec2 boundsMin, boundsMax;  // the grid's extent; automatic when max <= min
  int searchesPerStep = 16;
  int maxExpanded = 4000;   // a search gives up after this many cells
  // The search's heuristic weight (see NavGrid): paths at most this many
  // times the shortest, for a search that expands a fraction of the cells.
  // A flyer's path is smoothed into straight legs afterwards, so a few
  // extra cells on the way do not show.
  float heuristicWeight = 2.0f;

  // The grid, built when first asked for.
  NavGrid& grid();
  // Builds the grid again (a wall that broke, a door that opened); agents
  // plan anew. Bound by level data too.
  void Rebuild();
  int version() const { return version_; }
  // One path search from this physics step's ration; false when it is used up.
  bool takeSearch();
  // Searches made and cells expanded since the grid was made (cost counters).
  long searches() const { return searches_; }
  long expanded() const { return expanded_; }
  void countSearch(int cellsExpanded) {
    ++searches_;
    expanded_ += cellsExpanded;
  }

  DataCheck checkData() const override;

 private:
  void build();
  NavGrid grid_;
  bool built_ = false;
  int version_ = 0;
  double rationStep_ = -1;
  int used_ = 0;
  long searches_ = 0, expanded_ = 0;
};

}  // namespace cs
