/*
 * Loads the tilesets a Tiled map refers to and finds which of them owns a given tile id.
 * Tilesets::load walks the map's "tilesets" list, fetches an external file through readMapFile
 * when an entry has a "source", and passes the resulting JSON to readTiles for the sheet, the tile
 * count and the frame and collision data of the tiles. Paths are judged by their text against the
 * assets root and the map's folder before a file is read. find() needs a load() that returned
 * true, because it relies on sets_ being sorted by firstgid.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "platform/tiled/tiled_context.h"
#include "platform/tiled/tiled_xml.h"

#include "platform/base/checked_json.h"
#include "platform/scenes/assets.h"

namespace cs::tiled {
namespace {

// Reads one tileset's tiles: their frame names and whether they collide.
bool readTiles(const json& ts, Tileset& out, const Where& where, std::string& error) {
  if (const std::string problem = propertiesProblem(ts); !problem.empty()) {
    error = where.message(problem);
    return false;
  }
  if (const json* sheet = findProperty(ts, "sheet")) {
    if (!sheet->value("value", json()).is_string()) {
      error = where.atProperty("sheet").message("expects a string property naming a sprite sheet");
      return false;
    }
    out.sheet = (*sheet)["value"].get<std::string>();
  }
  // A missing count leaves out.count alone; find() takes a zero count as unknown and uses the next
  // tileset's firstgid as the limit. Null is refused here because get() would throw on it.
  if (ts.contains("tilecount")) {
    if (!kindProblem(ts, {{"tilecount", Kind::TileId}}).empty() || ts["tilecount"].is_null()) {
      error = where.message("\"tilecount\" must be a whole number");
      return false;
    }
    out.count = ts["tilecount"].get<uint32_t>();
  }
  if (!ts.contains("tiles")) return true;
  if (!ts["tiles"].is_array()) {
    error = where.message("\"tiles\" must be a list");
    return false;
  }
  for (const json& tile : ts["tiles"]) {
    // The order of these checks matters: value() throws on anything but an object, and an id above
    // 32 bits would be cut down silently by the conversion below.
    if (!tile.is_object() || !isCount(tile.value("id", json())) || tile["id"].get<uint64_t>() > UINT32_MAX) {
      error = where.message("each tile needs an \"id\"");
      return false;
    }
    const uint32_t id = tile["id"].get<uint32_t>();
    std::string problem = kindProblem(tile, {{"type", Kind::Text}, {"class", Kind::Text}, {"image", Kind::Text}});
    if (problem.empty()) problem = propertiesProblem(tile);
    if (!problem.empty()) {
      error = where.message("tile " + std::to_string(id) + ": " + problem);
      return false;
    }
    TileInfo info;
    // The tile's type ("class" in Tiled 1.9) names its frame unless a
    // "frame" property does.
    for (const char* key : {"type", "class"})
      if (tile.value(key, json()).is_string() && info.frame.empty()) info.frame = tile[key].get<std::string>();
    // In a tileset of single images, a tile without a class is the frame
    // its picture is named after.
    if (info.frame.empty() && tile.value("image", json()).is_string())
      info.frame = std::filesystem::path(tile["image"].get<std::string>()).stem().string();
    // Runs after the other sources so that the property wins: a tile with image "img/rock.png" and
    // no type gets the frame "rock", unless "frame" names another.
    if (const json* frame = findProperty(tile, "frame")) {
      if (!frame->value("value", json()).is_string()) {
        error = where.message("tile " + std::to_string(id) + ": property \"frame\" expects a string");
        return false;
      }
      info.frame = (*frame)["value"].get<std::string>();
    }
    if (const json* collide = findProperty(tile, "collide")) {
      if (!collide->value("value", json()).is_boolean()) {
        error = where.message("tile " + std::to_string(id) + ": property \"collide\" expects a bool");
        return false;
      }
      info.collide = (*collide)["value"].get<bool>();
    }
    // A second entry with the same id replaces the first.
    out.tiles[id] = info;
  }
  return true;
}

}  // namespace

namespace {

}  // namespace

// Where a tileset named by a map lives: inside the assets folder when the map
// is, else beside the map; never through ".." out of there or a link.
std::optional<std::filesystem::path> confinedMapFile(const std::filesystem::path& mapDir, const std::string& source,
                                                 const Assets& assets, std::string& error) {
  namespace fs = std::filesystem;
  // Folds ".." by text alone, without touching the disk: "/game/maps" and "../a.tsx" give
  // "/game/a.tsx".
  const fs::path path = (mapDir / source).lexically_normal();
  const fs::path inAssets = path.lexically_relative(assets.root().lexically_normal());
  // A relative path whose first part is ".." lies outside the root. With the root "/game/assets",
  // the path "/game/a.tsx" becomes "../a.tsx" and falls through to the test against the map's
  // folder.
  if (!inAssets.empty() && *inAssets.begin() != "..") return assets.resolve(inAssets.string(), error);
  const fs::path beside = path.lexically_relative(mapDir.lexically_normal());
  // Joining an absolute source drops mapDir altogether, so outside the assets folder such a source
  // is refused outright.
  if (fs::path(source).is_absolute() || (!beside.empty() && *beside.begin() == "..")) {
    error = "\"" + source + "\" leads outside the assets folder";
    return std::nullopt;
  }
  return path;
}

// Reads and parses a file named by a map. On nullopt, refused tells a file that may not be opened
// from one that could not be read or parsed. path is filled in only once the location has been
// accepted, so callers must not rely on it after a refusal.
std::optional<json> readMapFile(const std::filesystem::path& mapDir, const std::string& name, const Assets& assets,
                                std::string& path, bool& refused, std::string& error) {
  namespace fs = std::filesystem;
  refused = false;
  const fs::path inAssets = (mapDir / name).lexically_normal().lexically_relative(assets.root().lexically_normal());
  if (inAssets.empty() || *inAssets.begin() == "..") {
    const auto confined = confinedMapFile(mapDir, name, assets, error);
    if (!confined) {
      refused = true;
      return std::nullopt;
    }
    path = confined->string();
    return readTiledFile(path, error);
  }
  // Inside the assets folder: resolved and read in one.
  std::string text;
  const std::string rel = inAssets.string();
  const Assets::FileRead read = assets.readFile(rel, text, error);
  if (read == Assets::FileRead::Refused) {
    refused = true;
    return std::nullopt;
  }
  // Set before the read result is examined, so the caller and the message below both have the full
  // path even when reading failed.
  path = (assets.root() / fs::path(rel)).string();
  if (read == Assets::FileRead::Unreadable) {
    error = path + ": " + error;
    return std::nullopt;
  }
  return parseTiledText(path, text, error);
}

// Replaces whatever was loaded before; a map without "tilesets" is valid and leaves the list
// empty. After a false return sets_ may hold the entries read before the failure, still unsorted,
// so it must not be searched.
bool Tilesets::load(const json& map, const Where& where, const Assets& assets, std::string& error) {
  sets_.clear();
  if (!map.contains("tilesets")) return true;
  if (!map["tilesets"].is_array()) {
    error = where.message("\"tilesets\" must be a list");
    return false;
  }
  const std::filesystem::path dir = std::filesystem::path(where.file).parent_path();
  for (size_t i = 0; i < map["tilesets"].size(); ++i) {
    const json& entry = map["tilesets"][i];
    // A copy for each entry, so the tileset name and file put into it for messages don't carry
    // over to the next one.
    Where at = where;
    at.tileset = textOr(entry, "name", textOr(entry, "source", "#" + std::to_string(i)));
    // Zero is refused because Tiled uses gid 0 for an empty cell; with every firstgid at least 1,
    // find() returns nullptr for it.
    if (!entry.is_object() || !isCount(entry.value("firstgid", json())) || entry["firstgid"].get<uint64_t>() == 0 ||
        entry["firstgid"].get<uint64_t>() > UINT32_MAX) {
      error = at.message("needs a \"firstgid\" from 1 to " + std::to_string(UINT32_MAX));
      return false;
    }
    if (const std::string problem = kindProblem(entry, {{"name", Kind::Text}}); !problem.empty()) {
      error = at.message(problem);
      return false;
    }
    Tileset ts;
    ts.firstgid = entry["firstgid"].get<uint32_t>();
    // For an external tileset this copy is replaced by the file's contents. Only firstgid and the
    // fallback name still come from the map's entry, since firstgid depends on the map and not on
    // the tileset.
    json data = entry;
    if (entry.contains("source")) {
      if (!entry["source"].is_string()) {
        error = at.message("\"source\" must be a file name");
        return false;
      }
      const std::string source = entry["source"].get<std::string>();
      std::string problem, path;
      bool refused = false;
      auto read = readMapFile(dir, source, assets, path, refused, problem);
      if (!read) {
        error = at.message("the tileset file " + problem);
        return false;
      }
      if (!read->is_object()) {
        error = at.message(path + " is not a tileset");
        return false;
      }
      data = std::move(*read);
      at.tilesetFile = path;
      if (const std::string problem = kindProblem(data, {{"name", Kind::Text}}); !problem.empty()) {
        error = at.message(problem);
        return false;
      }
    }
    ts.name = textOr(data, "name", at.tileset);
    at.tileset = ts.name;
    if (!readTiles(data, ts, at, error)) return false;
    sets_.push_back(std::move(ts));
  }
  // find() scans from the highest firstgid down and looks at the neighbour above, so it breaks
  // without this order.
  std::sort(sets_.begin(), sets_.end(), [](const Tileset& a, const Tileset& b) { return a.firstgid < b.firstgid; });
  return true;
}

// The last tileset whose firstgid is not above gid is the only candidate. With firstgids 1 (no
// count) and 101 (count 50), gid 100 gives local id 99 in the first, 120 gives 19 in the second,
// and 160 gives nullptr because 59 is past the count. localId is written even in that last case.
// The gid is compared as it is, so Tiled's flip bits must be cleared beforehand.
const Tileset* Tilesets::find(uint32_t gid, uint32_t& localId) const {
  for (size_t i = sets_.size(); i-- > 0;) {
    const Tileset& ts = sets_[i];
    if (gid < ts.firstgid) continue;
    localId = gid - ts.firstgid;
    // Without a count a tileset reaches up to the next firstgid, and the last one has no upper
    // limit.
    const bool inRange = ts.count > 0 ? localId < ts.count : i + 1 == sets_.size() || gid < sets_[i + 1].firstgid;
    return inRange ? &ts : nullptr;
  }
  return nullptr;
}

}  // namespace cs::tiled
