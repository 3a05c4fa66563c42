/*
 * Finds paths over a grid of square cells that are open or blocked. blockBox marks obstacles,
 * cellAt and nearestOpen can turn a world position into a usable start or goal, findPath runs a
 * weighted A* between two cells, and simplify drops the points that clearLine shows to be
 * unneeded. The search keeps its working arrays in the grid, so a grid can run only one search at
 * a time.
 */
#include "platform/navigation/nav_grid.h"

#include <algorithm>
#include <cmath>

namespace cs {
namespace {
constexpr float kDiagonal = 1.41421356f;
}  // namespace

NavGrid::NavGrid(Vec2 origin, float cellSize, int width, int height)
    : origin_(origin), cellSize_(cellSize), width_(std::max(width, 0)), height_(std::max(height, 0)) {
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  blocked_.assign(n, 0);
  stamp_.assign(n, 0);
  cost_.assign(n, 0);
  from_.assign(n, -1);
  closed_.assign(n, 0);
}

void NavGrid::blockBox(Vec2 lo, Vec2 hi) {
  // Cells whose centre x in [lo.x, hi.x]: centre = origin + (i + 0.5) * size.
  const int x0 = std::max(0, static_cast<int>(std::ceil((lo.x - origin_.x) / cellSize_ - 0.5f)));
  // With origin 0 and cell size 1, a box from 0.6 to 2.5 blocks cells 1 and 2, whose centres are
  // 1.5 and 2.5. A box off the grid, or between two centres, leaves x0 > x1 and blocks nothing.
  const int x1 = std::min(width_ - 1, static_cast<int>(std::floor((hi.x - origin_.x) / cellSize_ - 0.5f)));
  const int y0 = std::max(0, static_cast<int>(std::ceil((lo.y - origin_.y) / cellSize_ - 0.5f)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::floor((hi.y - origin_.y) / cellSize_ - 0.5f)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) blocked_[index({x, y})] = 1;
}

GridCell NavGrid::cellAt(Vec2 world) const {
  const float fx = std::floor((world.x - origin_.x) / cellSize_);
  const float fy = std::floor((world.y - origin_.y) / cellSize_);
  // Clamped while still a float, so a position far off the grid gives a border cell and not an
  // overflowing int.
  auto clampTo = [](float v, int n) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(std::max(n - 1, 0)))); };
  return {clampTo(fx, width_), clampTo(fy, height_)};
}

Vec2 NavGrid::centre(GridCell c) const {
  return {origin_.x + (static_cast<float>(c.x) + 0.5f) * cellSize_, origin_.y + (static_cast<float>(c.y) + 0.5f) * cellSize_};
}

// The smallest ring with an open cell wins, and distance only ranks cells within it; equal
// distances keep the first one scanned. On false, out is left untouched.
bool NavGrid::nearestOpen(GridCell c, int maxRing, GridCell& out) const {
  if (!blocked(c)) {
    out = c;
    return true;
  }
  for (int r = 1; r <= maxRing; ++r) {
    // The ring's cells, nearest (by straight distance) first.
    bool found = false;
    float best = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
        const GridCell k{c.x + dx, c.y + dy};
        if (blocked(k)) continue;
        const float d = static_cast<float>(dx * dx + dy * dy);
        if (!found || d < best) {
          found = true;
          best = d;
          out = k;
        }
      }
    if (found) return true;
  }
  return false;
}

bool NavGrid::clearLine(GridCell a, GridCell b) const {
  // Walks the cells the segment between the centres passes through; where it
  // passes exactly through a corner, both side cells must be open.
  int x = a.x, y = a.y;
  const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  const int sx = b.x > a.x ? 1 : -1, sy = b.y > a.y ? 1 : -1;
  int err = dx - dy;
  for (int n = dx + dy; n > 0; --n) {
    if (blocked({x, y})) return false;
    const int e2 = 2 * err;
    // A diagonal step covers a column and a row, hence the second --n. From (0,0) to (2,1), err 1
    // gives a plain x step, then err 0 gives the diagonal from (1,0), which needs (2,0) and (1,1)
    // open.
    if (e2 > -dy && e2 < dx) {  // through a corner
      if (blocked({x + sx, y}) || blocked({x, y + sy})) return false;
      x += sx;
      y += sy;
      err += dx - dy;
      --n;
    } else if (e2 > -dy) {
      x += sx;
      err -= dy;
    } else {
      y += sy;
      err += dx;
    }
  }
  return !blocked({x, y}) && !blocked(b);
}

float NavGrid::heuristic(GridCell a, GridCell b) {
  const int dx = std::abs(a.x - b.x);
  const int dy = std::abs(a.y - b.y);
  // From (0,0) to (3,1) this is 3 + 0.414: one diagonal and two straight steps.
  return static_cast<float>(std::max(dx, dy)) + (kDiagonal - 1) * static_cast<float>(std::min(dx, dy));
}

NavGrid::Result NavGrid::findPath(GridCell start, GridCell goal, std::vector<GridCell>& path, int maxExpanded,
                                  float weight) {
  path.clear();
  // At weight 1 the path found is a cheapest one; a larger weight pulls the search toward the goal
  // and may accept a longer path.
  weight = std::max(weight, 1.0f);
  lastExpanded_ = 0;
  if (blocked(start) || blocked(goal)) return Result::NoPath;
  if (++search_ == 0) {  // the stamps wrapped: start them afresh
    std::fill(stamp_.begin(), stamp_.end(), 0);
    search_ = 1;
  }
  const auto byF = [](const Open& a, const Open& b) { return a.f > b.f; };  // min-heap on f
  const int s = index(start), g = index(goal);
  heap_.clear();
  stamp_[s] = search_;
  cost_[s] = 0;
  from_[s] = -1;
  closed_[s] = 0;
  heap_.push_back({weight * heuristic(start, goal), s});
  static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), byF);
    const Open top = heap_.back();
    heap_.pop_back();
    const int cur = top.cell;
    if (closed_[cur]) continue;  // a stale entry: the cell was reached cheaper
    closed_[cur] = 1;
    if (cur == g) {
      for (int k = g; k >= 0; k = from_[k]) path.push_back({k % width_, k / width_});
      std::reverse(path.begin(), path.end());
      return Result::Found;
    }
    // Going over the budget also reports NoPath, so that result does not prove the goal
    // unreachable. The goal is tested before this and uses no budget.
    if (++lastExpanded_ > maxExpanded) return Result::NoPath;
    const int cx = cur % width_, cy = cur / width_;
    for (int d = 0; d < 8; ++d) {
      const GridCell n{cx + kDx[d], cy + kDy[d]};
      if (blocked(n)) continue;
      const bool diagonal = d >= 4;
      if (diagonal && (blocked({cx + kDx[d], cy}) || blocked({cx, cy + kDy[d]}))) continue;  // no corner cutting
      const int ni = index(n);
      const float cost = cost_[cur] + (diagonal ? kDiagonal : 1.0f);
      // Values left by an earlier search carry another stamp and count as unvisited, which spares
      // clearing the arrays on each call.
      if (stamp_[ni] == search_ && (closed_[ni] || cost >= cost_[ni])) continue;
      stamp_[ni] = search_;
      closed_[ni] = 0;
      cost_[ni] = cost;
      from_[ni] = cur;
      heap_.push_back({cost + weight * heuristic(n, goal), ni});
      std::push_heap(heap_.begin(), heap_.end(), byF);
    }
  }
  return Result::NoPath;
}

void NavGrid::simplify(std::vector<GridCell>& path) const {
  if (path.size() < 3) return;
  std::vector<GridCell> out{path.front()};
  size_t anchor = 0;
  for (size_t k = 2; k < path.size(); ++k) {
    if (clearLine(path[anchor], path[k])) continue;
    // The anchor has a clear way to path[k - 1]: it passed the test as the previous k, or it is
    // the path's own next step after the anchor.
    out.push_back(path[k - 1]);
    anchor = k - 1;
  }
  out.push_back(path.back());
  path.swap(out);
}

}  // namespace cs
