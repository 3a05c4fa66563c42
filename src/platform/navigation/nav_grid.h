// A grid of open and blocked cells over a level, and the path search on it.
//
// Search: A* over the 8 neighbours of a cell. A diagonal step costs sqrt(2),
// a straight one 1, and a diagonal may not cut the corner of a blocked cell.
// Heuristic: the octile distance, max(dx, dy) + (sqrt(2) - 1) * min(dx, dy),
// the exact cost of the best path on an empty grid, times a weight of 1 or
// more. At 1 it never overestimates and the path found is a shortest one; a
// weight w trades length for speed: the path is at most w times the
// shortest, and the search heads for the goal instead of widening around
// every obstacle it meets, expanding a fraction of the cells (what keeps
// many flyers re-planning cheap; see PathGrid::heuristicWeight).
//
// The grid keeps its search scratch between calls (no allocation per search);
// one grid serves one thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math.h"

namespace cs {

struct GridCell {
  int x = 0, y = 0;
  bool operator==(const GridCell&) const = default;
};

class NavGrid {
 public:
  NavGrid() = default;
  // `origin` is the bottom-left corner of cell (0, 0).
  NavGrid(Vec2 origin, float cellSize, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  float cellSize() const { return cellSize_; }
  Vec2 origin() const { return origin_; }

  bool inside(GridCell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
  // Cells outside the grid count as blocked.
  bool blocked(GridCell c) const { return !inside(c) || blocked_[index(c)] != 0; }
  void setBlocked(GridCell c, bool b) {
    if (inside(c)) blocked_[index(c)] = b ? 1 : 0;
  }
  // Blocks every cell whose centre lies in the box [lo, hi].
  void blockBox(Vec2 lo, Vec2 hi);

  // The cell under a world point, clamped into the grid.
  GridCell cellAt(Vec2 world) const;
  Vec2 centre(GridCell c) const;
  // The open cell nearest to `c` (itself when open), searching rings out to
  // `maxRing` cells; false when there is none.
  bool nearestOpen(GridCell c, int maxRing, GridCell& out) const;
  // True when the straight segment between two cell centres crosses only
  // open cells (every cell it touches, corners included).
  bool clearLine(GridCell a, GridCell b) const;

  enum class Result { Found, NoPath };
  // A path from `start` to `goal` (both open), as cells from start to goal
  // inclusive: the shortest with `weight` 1, at most `weight` times the
  // shortest above. Gives up with NoPath after `maxExpanded` cells.
  Result findPath(GridCell start, GridCell goal, std::vector<GridCell>& path, int maxExpanded, float weight = 1);
  // Drops the cells of a path that a straight line can skip.
  void simplify(std::vector<GridCell>& path) const;
  // Cells taken off the open list in the last search (cost measure).
  int lastExpanded() const { return lastExpanded_; }

 private:
  int index(GridCell c) const { return c.y * width_ + c.x; }
  // Octile distance between two cells, from their coordinates (no division
  // in the search's inner loop).
  static float heuristic(GridCell a, GridCell b);

  Vec2 origin_;
  float cellSize_ = 1;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> blocked_;
  // Search scratch, valid where stamp_ equals the current search number.
  std::vector<uint32_t> stamp_;
  std::vector<float> cost_;
  std::vector<int32_t> from_;
  std::vector<uint8_t> closed_;
  struct Open {
    float f;
    int32_t cell;
  };
  std::vector<Open> heap_;
  uint32_t search_ = 0;
  int lastExpanded_ = 0;
};

}  // namespace cs
