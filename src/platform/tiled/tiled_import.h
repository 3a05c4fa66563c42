// Levels drawn in the Tiled map editor, saved as its JSON map format (.tmj),
// turned into our own scene JSON (docs/data-formats.md, "Levels from the
// Tiled map editor"). Tile layers become TileLayer objects with merged box
// colliders; objects become template instances. One tile is one world unit
// unless the map says otherwise; Tiled's y grows downward, ours upward.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cs {

class Assets;
class TypeRegistry;

// Converts a Tiled map read from `file` (external tilesets are found next to
// it). Templates are looked up in `assets`; with `types`, overrides are
// checked against the registered components so a misspelt property is
// reported with its layer and object. On bad data returns nullopt with
// `error` naming the file, the layer, the object (id and name) and the
// property.
std::optional<nlohmann::json> tiledMapToScene(const nlohmann::json& map, const std::string& file, Assets& assets,
                                              std::string& error, const TypeRegistry* types = nullptr);

// A rectangle of grid cells: columns [column, column + width), rows counted
// from the bottom [row, row + height).
struct CellRect {
  int column = 0;
  int row = 0;
  int width = 0;
  int height = 0;
  bool operator==(const CellRect&) const = default;
};

// Covers the solid cells with few rectangles: runs along each row, a run
// merged with the one below when both span the same columns. `solid` is
// rows top row first, as Tiled stores them (`solid[r][c]`).
std::vector<CellRect> mergeSolidCells(const std::vector<std::vector<bool>>& solid);

}  // namespace cs
