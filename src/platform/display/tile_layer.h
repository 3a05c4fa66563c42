// A tile layer: a grid of frames from one sprite sheet, for ground and
// walls drawn in one piece. `rows` are written top row first; each character
// picks a frame from `palette` ('0'..'9' then 'a'..'z'; ' ' and '.' leave the
// cell empty). The object's position is the bottom-left corner of the bottom
// row; cells are `cellSize` world units square. Drawing caches the grid in
// chunks, so change `rows` through setRows() to have them redrawn.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace cs {

class TileLayer : public Component {
 public:
  static constexpr const char* kTypeName = "TileLayer";
  static void describe(Describe<TileLayer>& d);

  std::string sheet;
  std::vector<std::string> palette;
  std::vector<std::string> rows;
  float cellSize = 1;
  Color color = Color::white();
  std::string sortingLayer = "Background";
  int order = 0;

  void setRows(std::vector<std::string> r) {
    rows = std::move(r);
    ++revision_;
  }
  // The palette index of a cell (column from the left, row from the bottom),
  // or -1 when empty or out of the grid.
  int cell(int column, int rowFromBottom) const;
  int columns() const;
  int rowCount() const { return static_cast<int>(rows.size()); }
  unsigned revision() const { return revision_; }

 private:
  unsigned revision_ = 0;
};

}  // namespace cs
