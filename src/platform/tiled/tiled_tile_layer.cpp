/*
 * Turns one tile layer into a scene object that draws it and, if the layer collides, a child
 * holding its box colliders. readGrid first gathers the ids, from one list or from scattered
 * chunks, into a single grid with the top row first. convertTileLayer then walks that grid once,
 * filling text rows for drawing and a matching grid of solid cells, which mergeSolidCells reduces
 * to rectangles. Cell and box totals build up in the MapContext across layers, so the limits hold
 * for the map as a whole. The scene object is added last, so a layer that fails adds nothing.
 */
#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "platform/display/sprite_sheet.h"
#include "platform/scenes/assets.h"
#include "platform/tiled/tiled_context.h"
#include "platform/tiled/tiled_encoding.h"
#include "platform/tiled/tiled_import.h"

namespace cs {

// Sweeps from the bottom row up, growing a rectangle while the run above it has the same start and
// width. With rows, top first, of 110, 110 and 111, the bottom run gives {0, 0, 3, 1}; the next
// row's run is narrower and starts {0, 1, 2, 1}, which the top row grows to {0, 1, 2, 2}.
std::vector<CellRect> mergeSolidCells(const std::vector<std::vector<bool>>& solid) {
  std::vector<CellRect> done;
  std::vector<CellRect> open;  // rectangles that reached the row below
  // Where each open rectangle starts: the runs of one row share no column,
  // so a run finds the one it may grow with one look, however many there are.
  size_t widest = 0;
  // Rows may differ in length, so the lookup is sized to the longest and every start column is a
  // valid index.
  for (const std::vector<bool>& cells : solid) widest = std::max(widest, cells.size());
  std::vector<int> openAt(widest, -1);
  const int rows = static_cast<int>(solid.size());
  for (int row = 0; row < rows; ++row) {
    // Row 0 is the bottom one, which is stored last.
    const std::vector<bool>& cells = solid[static_cast<size_t>(rows - 1 - row)];
    std::vector<CellRect> next;
    const int width = static_cast<int>(cells.size());
    for (int c = 0; c < width;) {
      if (!cells[static_cast<size_t>(c)]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < width && cells[static_cast<size_t>(end)]) ++end;
      const int below = openAt[static_cast<size_t>(c)];
      // Equal start and equal width together mean the same columns. A run that only overlaps the
      // one below starts a rectangle of its own.
      if (below >= 0 && open[static_cast<size_t>(below)].width == end - c) {
        CellRect grown = open[static_cast<size_t>(below)];
        ++grown.height;
        next.push_back(grown);
        // A width of zero marks the old entry as used up, so the loop after this row does not also
        // put it in `done`.
        open[static_cast<size_t>(below)].width = 0;  // carried on in `next`
      } else {
        next.push_back({c, row, end - c, 1});
      }
      c = end;
    }
    for (const CellRect& r : open) {
      // The old starts must be cleared before the new ones are written below: a grown rectangle
      // keeps its column, so clearing afterwards would erase its new entry.
      openAt[static_cast<size_t>(r.column)] = -1;
      if (r.width > 0) done.push_back(r);
    }
    open = std::move(next);
    for (size_t i = 0; i < open.size(); ++i) openAt[static_cast<size_t>(open[i].column)] = static_cast<int>(i);
  }
  // Rectangles that reach the top row have no later row to close them, so they are collected here.
  done.insert(done.end(), open.begin(), open.end());
  // No two rectangles start at the same cell, so this order is total.
  std::sort(done.begin(), done.end(), [](const CellRect& a, const CellRect& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  return done;
}

namespace tiled {
namespace {

// A layer's cells as a grid of global ids, top row first, and where its
// top-left cell sits in tiles.
struct Grid {
  int left = 0, top = 0, width = 0, height = 0;
  // Row by row, cell (r, c) at r * width + c. Flip bits are still in the ids, and 0 is an empty
  // cell.
  std::vector<uint32_t> gids;
};

// Global ids from a layer's or chunk's "data": a list, or base64 (compressed
// or not).
bool readData(const json& owner, const std::string& encoding, const std::string& compression, size_t expected,
              std::vector<uint32_t>& out, std::string& problem) {
  // Read where it stands (`owner` is a checked object): a copy of a large
  // layer's ids costs more than reading them.
  static const json kNone;
  const auto found = owner.find("data");
  const json& data = found != owner.end() ? *found : kNone;
  out.clear();
  if (encoding == "base64") {
    if (!data.is_string()) {
      problem = "\"data\" must be base64 text";
      return false;
    }
    // The base64 form returns here with `expected` handed on; the count test at the end of this
    // function serves the list form.
    return decodeTileData(data.get<std::string>(), compression, expected, out, problem);
  } else if (data.is_array()) {
    for (const json& g : data) {
      if (!isCount(g) || g.get<uint64_t>() > 0xFFFFFFFFull) {
        problem = "\"data\" must hold tile ids";
        return false;
      }
      out.push_back(g.get<uint32_t>());
    }
  } else {
    problem = "\"data\" must be a list of tile ids";
    return false;
  }
  if (out.size() != expected) {
    problem = "\"data\" holds " + std::to_string(out.size()) +
              " tiles, not width x height = " + std::to_string(expected);
    return false;
  }
  return true;
}

// Returns false with the reason in `problem`; `grid` may then be partly filled and must not be
// used. A layer without chunks keeps left and top at 0.
bool readGrid(const json& layer, Grid& grid, std::string& problem) {
  problem = kindProblem(layer, {{"encoding", Kind::Text}, {"compression", Kind::Text}});
  if (!problem.empty()) return false;
  const std::string encoding = textOr(layer, "encoding", "csv");
  const std::string compression = textOr(layer, "compression", "");
  if (!compression.empty() && encoding != "base64") {
    problem = "compressed tile data needs base64 encoding";
    return false;
  }
  auto dims = [&](const json& j, int& w, int& h) {
    if (!isCount(j.value("width", json())) || !isCount(j.value("height", json()))) {
      problem = "needs whole-number \"width\" and \"height\"";
      return false;
    }
    // Compared as 64-bit values before the narrowing to int below, which could otherwise turn an
    // oversized number into a small or negative one. Zero is allowed.
    if (j["width"].get<uint64_t>() > kMaxLayerTiles || j["height"].get<uint64_t>() > kMaxLayerTiles) {
      problem = "is larger than " + std::to_string(kMaxLayerTiles) + " tiles each way";
      return false;
    }
    w = j["width"].get<int>();
    h = j["height"].get<int>();
    return true;
  };
  // Extents in 64 bits, checked against the largest map before anything is
  // allocated.
  auto fits = [&](int64_t width, int64_t height) {
    // The sides are tested first, so the product is taken only of sides already within the limit.
    if (width > kMaxLayerTiles || height > kMaxLayerTiles || width * height > static_cast<int64_t>(kMaxLayerCells)) {
      problem = "spans " + std::to_string(width) + " x " + std::to_string(height) + " tiles; a layer may span at most " +
                std::to_string(kMaxLayerTiles) + " tiles each way and " + std::to_string(kMaxLayerCells) + " tiles";
      return false;
    }
    return true;
  };
  if (!layer.contains("chunks")) {
    if (!dims(layer, grid.width, grid.height) || !fits(grid.width, grid.height)) return false;
    return readData(layer, encoding, compression, static_cast<size_t>(grid.width) * grid.height, grid.gids, problem);
  }
  // An infinite map: chunks placed in tiles, gathered into one grid.
  const json& chunks = layer["chunks"];
  if (!chunks.is_array()) {
    problem = "\"chunks\" must be a list";
    return false;
  }
  struct Chunk {
    int64_t x, y;
    int w, h;
    std::vector<uint32_t> gids;
  };
  std::vector<Chunk> read;
  // Bounds of all chunks so far, in tiles. Right and bottom are one past the last tile, so a chunk
  // at x 32 of width 16 spans 32 to 48.
  int64_t left = 0, top = 0, right = 0, bottom = 0;
  // Chunk positions beyond this are refused before any sum can overflow.
  constexpr int64_t kMaxChunkPlace = int64_t{1} << 30;
  for (size_t i = 0; i < chunks.size(); ++i) {
    Chunk c{};
    const json& j = chunks[i];
    int w = 0, h = 0;
    // is_object must be tested first, because value() throws on anything else. dims runs last and
    // may leave its own reason in `problem`, which the message below quotes.
    if (!j.is_object() || !j.value("x", json()).is_number_integer() || !j.value("y", json()).is_number_integer() ||
        !dims(j, w, h)) {
      problem = "chunk " + std::to_string(i) + " needs \"x\", \"y\", \"width\" and \"height\"" +
                (problem.empty() ? "" : " (" + problem + ")");
      return false;
    }
    c.w = w;
    c.h = h;
    const bool signedX = !j["x"].is_number_unsigned(), signedY = !j["y"].is_number_unsigned();
    // A huge unsigned number would become negative if converted directly. It is capped one past
    // the limit instead, so the range test below still refuses it.
    c.x = signedX ? j["x"].get<int64_t>() : static_cast<int64_t>(std::min<uint64_t>(j["x"].get<uint64_t>(), kMaxChunkPlace + 1));
    c.y = signedY ? j["y"].get<int64_t>() : static_cast<int64_t>(std::min<uint64_t>(j["y"].get<uint64_t>(), kMaxChunkPlace + 1));
    if (c.x < -kMaxChunkPlace || c.x > kMaxChunkPlace || c.y < -kMaxChunkPlace || c.y > kMaxChunkPlace) {
      problem = "chunk " + std::to_string(i) + " lies beyond " + std::to_string(kMaxChunkPlace) + " tiles";
      return false;
    }
    // The first chunk sets the bounds outright. Starting from 0 would stretch a lone chunk at x 32
    // into a grid from 0 to 48, with 32 empty columns.
    if (read.empty() || c.x < left) left = c.x;
    if (read.empty() || c.y < top) top = c.y;
    right = read.empty() ? c.x + c.w : std::max(right, c.x + c.w);
    bottom = read.empty() ? c.y + c.h : std::max(bottom, c.y + c.h);
    // Tested as each chunk is added, before its ids are read: two small chunks far apart hold few
    // tiles but would need a huge grid between them.
    if (!fits(right - left, bottom - top)) return false;
    if (!readData(j, encoding, compression, static_cast<size_t>(c.w) * c.h, c.gids, problem)) {
      problem = "chunk " + std::to_string(i) + ": " + problem;
      return false;
    }
    read.push_back(std::move(c));
  }
  grid.left = static_cast<int>(left);
  grid.top = static_cast<int>(top);
  grid.width = static_cast<int>(right - left);
  grid.height = static_cast<int>(bottom - top);
  // Space that no chunk covers stays 0, which is an empty cell.
  grid.gids.assign(static_cast<size_t>(grid.width) * grid.height, 0);
  // Chunk positions may be negative, so the grid's corner is subtracted: with left at -32, tile 3
  // of a chunk at x -16 lands in column 19. Where chunks overlap, the later one overwrites the
  // earlier, empty cells included.
  for (const Chunk& c : read)
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        grid.gids[static_cast<size_t>(c.y - top + y) * grid.width + static_cast<size_t>(c.x - left + x)] =
            c.gids[static_cast<size_t>(y) * c.w + x];
  return true;
}

std::string lower(std::string s) {
  // The cast to unsigned char is required: tolower is undefined for negative values, which bytes
  // outside ASCII can be where char is signed.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

}  // namespace

bool convertTileLayer(const json& layer, float offsetX, float offsetY, int order, MapContext& ctx,
                      const Where& where, json& objects) {
  Grid grid;
  std::string problem;
  if (!readGrid(layer, grid, problem)) return ctx.fail(where, problem);
  // Counts every cell, empty ones too, and adds to the total of the layers before it.
  ctx.tileCells += grid.gids.size();
  if (ctx.tileCells > kMaxMapCells)
    return ctx.fail(where, "the map's tile layers hold more than " + std::to_string(kMaxMapCells) + " cells together");

  const std::string name = textOr(layer, "name", "");
  // Shared by all the reads below and tested once after them. Until then a badly typed property
  // looks like a missing one and yields its default.
  bool ok = true;
  // A substring search in any letter case. It decides only when the layer has no "collide"
  // property.
  const bool collideByName = lower(name).find("ground") != std::string::npos;
  const bool collide = propertyOf(layer, "collide", "bool", ctx, where, ok).value_or(collideByName);
  const std::string physicsLayer = propertyOf(layer, "physicsLayer", "string", ctx, where, ok).value_or("ground");
  const std::string tag = propertyOf(layer, "tag", "string", ctx, where, ok).value_or("ground");
  const std::string sorting = propertyOf(layer, "sortingLayer", "string", ctx, where, ok).value_or("Default");
  const int drawOrder = propertyOf(layer, "order", "int", ctx, where, ok).value_or(order);
  const auto friction = propertyOf(layer, "friction", "float", ctx, where, ok);
  if (!ok) return false;

  // Frames used by the layer become its palette, in order of first use.
  static const std::string kKeys = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string sheet, sheetFrom;
  std::vector<std::string> palette;
  // A dot is an empty cell and is not among the keys, so it cannot be confused with a frame.
  std::vector<std::string> rows(static_cast<size_t>(grid.height), std::string(static_cast<size_t>(grid.width), '.'));
  // Same shape and row order as `rows`, top row first, as mergeSolidCells expects.
  std::vector<std::vector<bool>> solid(static_cast<size_t>(grid.height),
                                       std::vector<bool>(static_cast<size_t>(grid.width), false));
  // Each tile id passes its checks the same way every time it is met (the
  // sheet is fixed by the first tile), so it is looked up once per layer.
  struct Placed {
    char key;
    bool collide;
  };
  // Keyed by the id without its flip bits, so the flipped forms of a tile share one entry.
  std::unordered_map<uint32_t, Placed> placed;
  for (int r = 0; r < grid.height; ++r)
    for (int c = 0; c < grid.width; ++c) {
      const uint32_t raw = grid.gids[static_cast<size_t>(r) * grid.width + c];
      // Flipped tiles are drawn unflipped: the flip bits are dropped.
      const uint32_t gid = raw & kGidMask;
      if (gid == 0) continue;
      if (const auto seen = placed.find(gid); seen != placed.end()) {
        rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = seen->second.key;
        solid[static_cast<size_t>(r)][static_cast<size_t>(c)] = seen->second.collide;
        continue;
      }
      // Named only when something is wrong with it.
      const auto cellName = [&] {
        // Adding the grid's corner gives the cell's place in the map, which can be negative when
        // there are chunks.
        return "cell (" + std::to_string(grid.left + c) + ", " + std::to_string(grid.top + r) + ")";
      };
      uint32_t local = 0;
      const Tileset* ts = ctx.tilesets.find(gid, local);
      if (!ts) return ctx.fail(where, cellName() + ": tile id " + std::to_string(gid) + " is in no tileset");
      auto tile = ts->tiles.find(local);
      if (tile == ts->tiles.end() || tile->second.frame.empty())
        return ctx.fail(where, cellName() + ": tile " + std::to_string(local) + " of tileset \"" + ts->name +
                                   "\" names no frame (give it a class or a \"frame\" property)");
      if (ts->sheet.empty())
        return ctx.fail(where, cellName() + ": tileset \"" + ts->name +
                                   "\" has no \"sheet\" property naming its sprite sheet");
      // The first tile met settles the sheet for the whole layer, because the TileLayer component
      // carries a single sheet name.
      if (sheet.empty()) {
        sheet = ts->sheet;
        sheetFrom = ts->name;
      } else if (sheet != ts->sheet) {
        return ctx.fail(where, cellName() + ": a layer draws from one sprite sheet, but tilesets \"" + sheetFrom +
                                   "\" and \"" + ts->name + "\" use \"" + sheet + "\" and \"" + ts->sheet + "\"");
      }
      // Tiles that name the same frame share one palette entry, yet each keeps its own collide
      // flag, so a solid and a passable tile can look alike.
      auto at = std::find(palette.begin(), palette.end(), tile->second.frame);
      if (at == palette.end()) {
        if (palette.size() == kKeys.size())
          return ctx.fail(where, cellName() + ": a layer can use at most " + std::to_string(kKeys.size()) + " frames");
        // A tile naming a frame its sheet lacks would be a hole in the ground.
        std::string why;
        // Reached only for a frame new to the palette; later tiles with that frame have it
        // confirmed already.
        const SpriteSheet* art = ctx.assets.findSheet(sheet, why);
        if (!art)
          return ctx.fail(where, cellName() + ": tileset \"" + ts->name + "\" draws from sprite sheet \"" + sheet +
                                     "\", which does not load (" + why + ")");
        if (!art->frames.count(tile->second.frame))
          return ctx.fail(where, cellName() + ": tile " + std::to_string(local) + " of tileset \"" + ts->name +
                                     "\" names frame \"" + tile->second.frame + "\", which sprite sheet \"" +
                                     sheet + "\" does not have");
        // insert may move the vector's storage, so `at` has to be taken from its result for the
        // index below to be right.
        at = palette.insert(palette.end(), tile->second.frame);
      }
      // The key is the frame's position in the palette: the first is '0', the eleventh 'a'.
      const Placed cellIs{kKeys[static_cast<size_t>(at - palette.begin())], tile->second.collide};
      placed.emplace(gid, cellIs);
      rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = cellIs.key;
      solid[static_cast<size_t>(r)][static_cast<size_t>(c)] = cellIs.collide;
    }

  // Width of a cell in world units: 32-pixel tiles at 16 pixels per unit give 2.
  const double cell = tidy(ctx.tileWidth / ctx.pixelsPerUnit);
  // The layer object sits at the bottom-left corner of its bottom row.
  const float leftPx = grid.left * ctx.tileWidth + offsetX;
  // Tiled's y grows downward, so the lower edge is the row after the last one: top 0 and 10 rows
  // of 16 pixels give 160, plus the layer's offset. worldY does the flip.
  const float bottomPx = (grid.top + grid.height) * ctx.tileHeight + offsetY;
  json object = {{"name", name}, {"position", {ctx.worldX(leftPx), ctx.worldY(bottomPx)}}};
  object["components"] = json::array();
  // A layer with no tiles gets no TileLayer, as it has no sheet or palette to name. Its object is
  // still added, with an empty component list.
  if (!palette.empty())
    object["components"].push_back({{"type", "TileLayer"},
                                    {"sheet", sheet},
                                    {"palette", palette},
                                    {"rows", rows},
                                    {"cellSize", cell},
                                    {"sortingLayer", sorting},
                                    {"order", drawOrder}});
  if (collide) {
    const std::vector<CellRect> merged = mergeSolidCells(solid);
    // Added to the map's total and checked before any box is built.
    ctx.colliderBoxes += merged.size();
    if (ctx.colliderBoxes > kMaxColliderBoxes)
      return ctx.fail(where, "the map's solid tiles need more than " + std::to_string(kMaxColliderBoxes) +
                                 " boxes to collide (" + std::to_string(merged.size()) + " in this layer)");
    json boxes = json::array();
    // Boxes are placed by their centre, measured from the layer's bottom-left corner. With a cell
    // of 1, a rectangle at column 2, row 0, 3 wide and 1 high has size [3, 1] and offset [3.5,
    // 0.5].
    for (const CellRect& r : merged) {
      json box = {{"type", "BoxCollider"},
                  {"size", {tidy(r.width * cell), tidy(r.height * cell)}},
                  {"offset", {tidy((r.column + r.width / 2.0) * cell), tidy((r.row + r.height / 2.0) * cell)}}};
      // Left out when the layer sets no friction, so the scene carries no made-up value.
      if (friction) box["friction"] = *friction;
      boxes.push_back(std::move(box));
    }
    // The boxes go on a child because the tag and physics layer are written there, apart from the
    // object that draws the tiles.
    object["children"] = json::array(
        {{{"name", "Collision"}, {"tag", tag}, {"layer", physicsLayer}, {"components", std::move(boxes)}}});
  }
  objects.push_back(std::move(object));
  return true;
}

}  // namespace tiled
}  // namespace cs
