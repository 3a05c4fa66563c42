// The path search on small grids: open ground, a wall in the way, a target
// walled off, a target inside a wall.
#include <vector>

#include <gtest/gtest.h>

#include "platform/navigation/nav_grid.h"

namespace {

using cs::GridCell;
using cs::NavGrid;

// Rows from the top, '#' blocked, as in a level drawing.
NavGrid gridOf(const std::vector<const char*>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(std::char_traits<char>::length(rows[0]));
  NavGrid g({0, 0}, 1, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) g.setBlocked({x, h - 1 - y}, rows[y][x] == '#');
  return g;
}

float lengthOf(const std::vector<GridCell>& path) {
  float total = 0;
  for (size_t k = 1; k < path.size(); ++k) {
    const int dx = std::abs(path[k].x - path[k - 1].x), dy = std::abs(path[k].y - path[k - 1].y);
    EXPECT_LE(std::max(dx, dy), 1) << "a path moves one cell at a time";
    total += dx && dy ? 1.41421356f : 1.0f;
  }
  return total;
}

// A straight run on open ground is found as the straight line, and the
// heuristic takes the search straight there: no cell off the line expanded.
TEST(NavGrid, StraightLineOnOpenGround) {
  NavGrid g = gridOf({"..........", "..........", ".........."});
  std::vector<GridCell> path;
  ASSERT_EQ(g.findPath({0, 1}, {9, 1}, path, 1000), NavGrid::Result::Found);
  EXPECT_EQ(path.size(), 10u);
  EXPECT_FLOAT_EQ(lengthOf(path), 9);
  EXPECT_LE(g.lastExpanded(), 9);
  g.simplify(path);
  EXPECT_EQ(path, (std::vector<GridCell>{{0, 1}, {9, 1}}));
}

// A wall with a gap at the top: the shortest way goes through the gap, never
// cuts a blocked corner, and simplifies to a few straight legs that keep
// clear of the wall.
TEST(NavGrid, AroundAWall) {
  NavGrid g = gridOf({
      "........",
      "....#...",
      "....#...",
      "....#...",
      "....#...",
  });
  std::vector<GridCell> path;
  ASSERT_EQ(g.findPath({1, 0}, {7, 0}, path, 1000), NavGrid::Result::Found);
  for (const GridCell& c : path) EXPECT_FALSE(g.blocked(c));
  EXPECT_EQ(path.front(), (GridCell{1, 0}));
  EXPECT_EQ(path.back(), (GridCell{7, 0}));
  // Up to the gap beside the wall's top, across it, down again: the two
  // slopes of 2 diagonal and 2 straight steps, and the 2 steps over the top.
  EXPECT_NEAR(lengthOf(path), 4 * 1.41421356f + 6, 1e-3f);
  g.simplify(path);
  EXPECT_LE(path.size(), 4u);
  for (size_t k = 1; k < path.size(); ++k) EXPECT_TRUE(g.clearLine(path[k - 1], path[k]));
}

// A weighted heuristic keeps its promise: the path is at most the weight
// times the shortest, never through a blocked cell, and the search expands
// fewer cells than the exact one.
TEST(NavGrid, WeightedSearchStaysWithinItsBoundForFewerCells) {
  NavGrid g = gridOf({
      "....................",
      "..........#.........",
      "..........#.........",
      "..........#.........",
      "..........#.........",
      "..........#.........",
  });
  std::vector<GridCell> exact, weighted;
  ASSERT_EQ(g.findPath({0, 0}, {19, 0}, exact, 1000), NavGrid::Result::Found);
  const int exactCells = g.lastExpanded();
  for (float w : {1.5f, 2.0f, 3.0f}) {
    ASSERT_EQ(g.findPath({0, 0}, {19, 0}, weighted, 1000, w), NavGrid::Result::Found) << w;
    for (const GridCell& c : weighted) EXPECT_FALSE(g.blocked(c)) << w;
    EXPECT_EQ(weighted.back(), (GridCell{19, 0})) << w;
    EXPECT_LE(lengthOf(weighted), w * lengthOf(exact) + 1e-3f) << w;
    EXPECT_LT(g.lastExpanded(), exactCells) << w;
  }
}

// A target walled in all round has no path; the search ends, bounded by the
// open cells on the start's side (and by maxExpanded on a larger grid).
TEST(NavGrid, NoPathToAWalledInTarget) {
  NavGrid g = gridOf({
      "..........",
      "......###.",
      "......#.#.",
      "......###.",
      "..........",
  });
  std::vector<GridCell> path;
  EXPECT_EQ(g.findPath({0, 0}, {7, 2}, path, 1000), NavGrid::Result::NoPath);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(g.findPath({0, 0}, {9, 4}, path, 5), NavGrid::Result::NoPath);
  EXPECT_LE(g.lastExpanded(), 6);
}

// A target inside a wall: the nearest open cell is the goal instead, and
// the path leads there.
TEST(NavGrid, TargetInsideAWallGoesToTheNearestOpenCell) {
  NavGrid g = gridOf({
      "..........",
      "..........",
      "......###.",
      "......###.",
      "......###.",
  });
  GridCell goal;
  ASSERT_TRUE(g.nearestOpen({7, 1}, 4, goal));
  EXPECT_FALSE(g.blocked(goal));
  EXPECT_EQ(goal, (GridCell{5, 1}));  // through the wall's near side, 2 cells off
  std::vector<GridCell> path;
  ASSERT_EQ(g.findPath({0, 0}, goal, path, 1000), NavGrid::Result::Found);
  EXPECT_EQ(path.back(), goal);
  GridCell none;
  NavGrid solid = gridOf({"###", "###", "###"});
  EXPECT_FALSE(solid.nearestOpen({1, 1}, 3, none));
}

}  // namespace
