// Shared pieces of the Tiled importer: where an error happened, the map's
// units and tilesets, and Tiled's custom properties.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cs {

class Assets;
class TypeRegistry;

namespace tiled {

using nlohmann::json;

// Names the place of a problem: "map.tmj: layer "Ground": object 3 "Coin":
// property "CoinsScript.CoinsAdd": ..." (parts left empty are skipped).
struct Where {
  std::string file;
  std::string layer;
  int objectId = -1;
  std::string objectName;
  std::string property;
  std::string tileset;
  std::string tilesetFile;  // an external tileset's file, where its faults lie

  Where inLayer(std::string name) const;
  Where atObject(int id, std::string name) const;
  Where atProperty(std::string name) const;
  std::string message(const std::string& what) const;
};

// One tile of a tileset as tile layers and tile objects use it.
struct TileInfo {
  std::string frame;  // "frame" property, else the tile's type/class
  bool collide = true;
};

struct Tileset {
  std::string name;
  uint32_t firstgid = 1;
  uint32_t count = 0;  // 0: up to the next tileset
  std::string sheet;
  std::map<uint32_t, TileInfo> tiles;
};

// The largest map read: a layer (its chunks together) spans at most
// kMaxLayerTiles tiles each way and holds at most kMaxLayerCells
// (tiled_encoding.h); tiles are at most kMaxTilePixels wide.
constexpr int kMaxLayerTiles = 4096;
constexpr double kMaxTilePixels = 4096;
// A map's tile layers together hold at most kMaxMapCells cells, merged into
// at most kMaxColliderBoxes boxes: a compressed layer of a few kilobytes
// can claim millions of cells, and millions of boxes took the game minutes
// to build.
constexpr size_t kMaxMapCells = size_t{16} << 20;
constexpr size_t kMaxColliderBoxes = size_t{1} << 16;

// Flip bits Tiled keeps in the top of a global tile id.
constexpr uint32_t kFlipHorizontal = 0x80000000u;
constexpr uint32_t kGidMask = 0x0FFFFFFFu;

class Tilesets {
 public:
  // Reads the map's tilesets, embedded or external .tsj next to the map.
  // A tileset file must lie inside the assets folder (or, for a map from
  // outside it, beside the map).
  bool load(const json& map, const Where& where, const Assets& assets, std::string& error);
  // The tileset holding a global tile id (flip bits already removed) and
  // the tile's local id; null when no tileset holds it.
  const Tileset* find(uint32_t gid, uint32_t& localId) const;

 private:
  std::vector<Tileset> sets_;  // by firstgid
};

// A file a map names (a tileset, an object template), relative to the map's
// folder: inside the assets folder when the map is, else beside the map;
// never through ".." out of there, an absolute path or a link.
std::optional<std::filesystem::path> confinedMapFile(const std::filesystem::path& mapDir, const std::string& name,
                                                     const Assets& assets, std::string& error);
// Reads such a file as readTiledFile does, setting `path` to where it lies.
// Null with `error`: confinedMapFile's refusal (`refused` set) or
// readTiledFile's "PATH: problem".
std::optional<json> readMapFile(const std::filesystem::path& mapDir, const std::string& name, const Assets& assets,
                                std::string& path, bool& refused, std::string& error);

// The map as the converters see it.
struct MapContext {
  MapContext(std::string f, Assets& a, const TypeRegistry* t) : file(std::move(f)), assets(a), types(t) {}
  std::string file;
  Assets& assets;
  const TypeRegistry* types;
  float pixelsPerUnit = 1;
  float tileWidth = 1, tileHeight = 1;
  float originY = 0;  // Tiled pixel y that becomes world y = 0
  Tilesets tilesets;
  std::map<int, std::string> objectNames;  // every object's name, by id
  std::map<std::string, json> objectTemplates;  // Tiled object templates read so far, by file
  std::map<int, size_t> placedById;  // where each object landed among the scene's objects, by Tiled id
  std::map<size_t, std::pair<int, Where>> parentOf;  // objects with a "parent" property: the parent's id
  size_t tileCells = 0;      // in the tile layers read so far
  size_t colliderBoxes = 0;  // their colliders' boxes
  std::string error;

  double worldX(double px) const;
  double worldY(double py) const;
  bool fail(const Where& where, const std::string& what);
};

// A property {name, type, value} of a map, layer, tileset, tile or object.
const json* findProperty(const json& owner, const std::string& name);
// Reads a named property of an expected Tiled type ("bool", "string",
// "float" also accepts "int"); nullopt when absent, error when mistyped.
std::optional<json> propertyOf(const json& owner, const std::string& name, const std::string& type,
                               MapContext& ctx, const Where& where, bool& ok);
// A property's value in our data's terms: colours as [r, g, b, a], object
// references as the referenced object's name, classes {x, y} as [x, y].
// Null for an empty object reference.
std::optional<json> convertProperty(const json& prop, MapContext& ctx, const Where& where);

// owner[key] where it stands, null when absent (what value(key, json())
// gives, without copying a layer's whole list to look at its kind).
const json& memberOf(const json& owner, const char* key);

// A whole number of zero or more (ids, counts, sizes).
bool isCount(const json& j);

// What kind of value the importer reads from a member.
enum class Kind {
  Text,
  Flag,    // true or false
  Number,
  Id,      // an object's id: a whole number from 0 to 2^31 - 1
  TileId,  // a tile's id or a count of tiles: a whole number of 32 bits
};
struct MemberKind {
  const char* key;
  Kind kind;
};
// The first of `members` that `owner` holds with a value of another kind,
// as a problem naming the member ("\"point\" must be true or false"); empty
// when each is absent or fits. Asked before the members are read, so a
// value of an unexpected kind is a load error, not an exception.
std::string kindProblem(const json& owner, std::initializer_list<MemberKind> members);
// The same for a map's, layer's, tileset's, tile's or object's
// "properties": a list of objects, each with a text "name" and, if given, a
// text "type" ("property \"speed\": \"type\" must be text").
std::string propertiesProblem(const json& owner);
// owner[key] when it is text, else `otherwise` (for naming an owner before
// its members are checked).
std::string textOr(const json& owner, const char* key, std::string otherwise);

// A number rounded to 1/10000 so converted positions stay readable.
double tidy(double v);

// Converters, each appending scene objects; false after ctx.fail.
bool convertTileLayer(const json& layer, float offsetX, float offsetY, int order, MapContext& ctx,
                      const Where& where, json& objects);
bool convertObjectLayer(const json& layer, float offsetX, float offsetY, MapContext& ctx, const Where& where,
                        json& objects);
// Moves every object with a "parent" property under its parent, placed
// relative to it; false after ctx.fail.
bool nestChildren(MapContext& ctx, json& objects);

}  // namespace tiled
}  // namespace cs
