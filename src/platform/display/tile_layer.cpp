/*
 * Reads the character grid of a tile layer: its width, and the palette index in a cell counted
 * from the bottom left.
 */
#include "platform/display/tile_layer.h"

#include <algorithm>

#include "platform/display/sprite_display.h"

namespace cs {

void TileLayer::describe(Describe<TileLayer>& d) {
  d.field("sheet", &TileLayer::sheet)
      .field("palette", &TileLayer::palette)
      .field("rows", &TileLayer::rows)
      .field("cellSize", &TileLayer::cellSize)
      .range(1e-3, 1e6)
      .field("color", &TileLayer::color)
      .field("sortingLayer", &TileLayer::sortingLayer)
      .oneOf(kSortingLayers)
      .field("order", &TileLayer::order);
}

// Rows may differ in length; the longest sets the width, and no rows give 0.
int TileLayer::columns() const {
  size_t n = 0;
  for (const std::string& r : rows) n = std::max(n, r.size());
  return static_cast<int>(n);
}

int TileLayer::cell(int column, int rowFromBottom) const {
  const int rc = rowCount();
  if (rowFromBottom < 0 || rowFromBottom >= rc || column < 0) return -1;
  // Rows are stored top first, so the index is flipped: of 3 rows, row 0 from the bottom is
  // rows[2].
  const std::string& r = rows[static_cast<size_t>(rc - 1 - rowFromBottom)];
  if (column >= static_cast<int>(r.size())) return -1;
  const char ch = r[static_cast<size_t>(column)];
  int index = -1;
  if (ch >= '0' && ch <= '9') index = ch - '0';
  else if (ch >= 'a' && ch <= 'z') index = 10 + (ch - 'a');
  // A character beyond the palette counts as empty: 'c' is 12 and needs at least 13 entries.
  return index >= 0 && index < static_cast<int>(palette.size()) ? index : -1;
}

}  // namespace cs
