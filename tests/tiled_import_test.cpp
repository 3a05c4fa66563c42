// Levels from the Tiled map editor: a small map converted to scene data, bad
// maps refused with messages that say where, and a committed demo map that
// plays on the real engine.
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include "platform/physics/rigid_body.h"
#include "platform/tiled/tiled_import.h"
#include "platform/tiled/tiled_xml.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using cs::test::EngineFixture;
using nlohmann::json;

json prop(const std::string& name, const std::string& type, json value) {
  return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// A 6x3 ground layer (a two-high ledge on the right, a stone that does not
// collide) and three objects: the hero, a coin with overrides, a camera rig
// that follows the hero.
json smallMap() {
  json tiles = json::array({
      {{"id", 0}, {"type", "ground_top"}},
      {{"id", 1}, {"class", "ground_fill"}},
      {{"id", 2}, {"properties", {prop("frame", "string", "platform")}}},
      {{"id", 3}, {"type", "stone"}, {"properties", {prop("collide", "bool", false)}}},
  });
  json ground = {{"name", "Ground"}, {"type", "tilelayer"}, {"width", 6}, {"height", 3},
                 {"data", {0, 0, 0, 0, 3, 3,  //
                           4, 0, 0, 0, 3, 3,  //
                           1, 1, 1, 2, 2, 2}}};
  json objects = json::array({
      {{"id", 1}, {"name", "Hero"}, {"type", "hero"}, {"x", 32}, {"y", 32}, {"width", 32}, {"height", 32}},
      {{"id", 2}, {"name", "Coin"}, {"type", "coin"}, {"gid", 3}, {"x", 128}, {"y", 32}, {"width", 32},
       {"height", 32},
       {"properties", {prop("CoinsScript.CoinsAdd", "int", 25), prop("SpriteDisplay.color", "color", "#80ff0000"),
                       prop("tag", "string", "bonus")}}},
      {{"id", 3}, {"name", "Rig"}, {"class", "follow_vcam"}, {"point", true}, {"x", 96}, {"y", 16},
       {"properties", {prop("CameraRig.follow", "object", 1)}}},
  });
  return {{"orientation", "orthogonal"}, {"width", 6}, {"height", 3}, {"tilewidth", 32}, {"tileheight", 32},
          {"tilesets", {{{"firstgid", 1}, {"name", "tiles"}, {"tilecount", 4},
                         {"properties", {prop("sheet", "string", "tiles")}}, {"tiles", tiles}}}},
          {"layers", {ground, {{"name", "Spawns"}, {"type", "objectgroup"}, {"objects", objects}}}}};
}

class TiledImportTest : public EngineFixture {
 protected:
  std::optional<json> convert(const json& map, std::string& error) {
    return cs::tiledMapToScene(map, "t.tmj", *assets, error, &types);
  }
};

// Pins the whole conversion: palette in order of use, rows top first, the
// ledge merged into one box above the floor run, y flipped so the map's
// bottom is y = 0, bottom-centre placement, overrides under "set".
TEST_F(TiledImportTest, SmallMapBecomesScene) {
  std::string error;
  auto scene = convert(smallMap(), error);
  ASSERT_TRUE(scene) << error;
  const json expected = json::parse(R"({"objects": [
    {"name": "Ground", "position": [0, 0],
     "components": [{"type": "TileLayer", "sheet": "tiles", "palette": ["platform", "stone", "ground_top", "ground_fill"],
                     "rows": ["....00", "1...00", "222333"], "cellSize": 1, "sortingLayer": "Default", "order": -1}],
     "children": [{"name": "Collision", "tag": "ground", "layer": "ground", "components": [
       {"type": "BoxCollider", "size": [6, 1], "offset": [3, 0.5]},
       {"type": "BoxCollider", "size": [2, 2], "offset": [5, 2]}]}]},
    {"template": "hero", "name": "Hero", "position": [1.5, 1]},
    {"template": "coin", "name": "Coin", "position": [4.5, 2], "tag": "bonus",
     "set": {"CoinsScript": {"CoinsAdd": 25}, "SpriteDisplay": {"color": [1, 0, 0, 0.502]}}},
    {"template": "follow_vcam", "name": "Rig", "position": [3, 2.5], "set": {"CameraRig": {"follow": "Hero"}}}
  ]})");
  EXPECT_EQ(*scene, expected) << scene->dump(1);
}

// Tiled has no nesting of objects: a "parent" property puts an object under
// another one, placed relative to it, after the objects of its own layer; a
// "turned" one faces left. Pins the spawn points that landed beside their
// spawn zone (where its broadcast never reaches) or at its offset counted twice.
TEST_F(TiledImportTest, ParentPropertyNestsAndTurnedFacesLeft) {
  json map = smallMap();
  json& objects = map["layers"][1]["objects"];
  objects[1]["properties"].push_back(prop("parent", "object", 3));
  objects[0]["properties"] = {prop("turned", "bool", true)};
  // A grandchild, placed before its own parent in the map.
  const json spark = {{"id", 4}, {"name", "Spark"}, {"type", "coin"}, {"point", true}, {"x", 160},
                      {"y", 0}, {"properties", {prop("parent", "object", 2)}}};
  objects.insert(objects.begin(), spark);
  std::string error;
  auto scene = convert(map, error);
  ASSERT_TRUE(scene) << error;
  const json& top = (*scene)["objects"];
  ASSERT_EQ(top.size(), 3u) << top.dump(1);
  EXPECT_EQ(top[1]["rotation"], json::parse(R"({"degrees": 0, "turned": true})"));
  const json& rig = top[2];
  EXPECT_EQ(rig["name"], "Rig");
  ASSERT_EQ(rig["children"].size(), 1u);
  const json& coin = rig["children"][0];
  EXPECT_EQ(coin["name"], "Coin");
  EXPECT_EQ(coin["position"], json::parse("[1.5, -0.5]"));  // (4.5, 2) from the rig at (3, 2.5)
  ASSERT_EQ(coin["children"].size(), 1u);
  EXPECT_EQ(coin["children"][0]["position"], json::parse("[0.5, 1]"));  // (5, 3) from the coin
  // The nested scene builds: the coin hangs under the rig where the map shows it.
  cs::GameObject* built = nullptr;
  ASSERT_TRUE(loadSceneJson(*scene));
  for (cs::GameObject* o : engine->objects())
    if (o->path() == "Rig/Coin/Spark") built = o;
  ASSERT_NE(built, nullptr);
  EXPECT_NEAR(built->position().x, 5, 1e-4);
  EXPECT_NEAR(built->position().y, 3, 1e-4);
}

// An infinite map stores cells in chunks, here base64; it must give the same
// grid as the plain list, placed from Tiled's origin.
TEST_F(TiledImportTest, InfiniteMapChunksInBase64) {
  json map = smallMap();
  map["infinite"] = true;
  json& ground = map["layers"][0];
  ground.erase("data");
  ground["encoding"] = "base64";
  // Cells 0,0,0,0,3,3 / 4,0,0,0,3,3 / 1,1,1,2,2,2 as little-endian words.
  ground["chunks"] = {{{"x", 0}, {"y", -3}, {"width", 6}, {"height", 3},
                       {"data", "AAAAAAAAAAAAAAAAAAAAAAMAAAADAAAABAAAAAAAAAAAAAAAAAAAAAMAAAADAAAAAQAAAAEAAAABAAAAAgAAAAIAAAACAAAA"}}};
  std::string error;
  auto scene = convert(map, error);
  ASSERT_TRUE(scene) << error;
  const json& layer = (*scene)["objects"][0];
  EXPECT_EQ(layer["position"], json({0, 0}));
  EXPECT_EQ(layer["components"][0]["rows"], json({"....00", "1...00", "222333"}));
  EXPECT_EQ(layer["children"][0]["components"].size(), 2u);
}

// Merging must not join runs of different widths, and must keep separate
// columns apart.
TEST(TiledMergeTest, RowRunsMergeOnlyWhenTheyMatch) {
  struct Case {
    std::vector<std::string> rows;  // top first, '#' solid
    std::vector<cs::CellRect> rects;
  };
  const std::vector<Case> cases{
      {{"##", "##", "##"}, {{0, 0, 2, 3}}},
      {{"#.#", "#.#", "###"}, {{0, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 1, 2}}},
      {{"###", ".#.", "###"}, {{0, 0, 3, 1}, {1, 1, 1, 1}, {0, 2, 3, 1}}},
      {{"...", "..."}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<bool>> solid;
    for (const std::string& r : c.rows) {
      solid.emplace_back();
      for (char ch : r) solid.back().push_back(ch == '#');
    }
    EXPECT_EQ(cs::mergeSolidCells(solid), c.rects) << c.rows[0];
  }
}

// Each bad map is refused with one message naming the file, the layer, the
// object and the property involved.
TEST_F(TiledImportTest, BadMapsNameWhereTheyGoWrong) {
  struct Case {
    std::function<void(json&)> spoil;
    std::string message;  // the error starts with this
  };
  auto coinProps = [](json& m) -> json& { return m["layers"][1]["objects"][1]["properties"]; };
  const std::vector<Case> cases{
      {[](json& m) { m = json::array(); }, "t.tmj: is not a Tiled map (no \"layers\")"},
      {[](json& m) { m["orientation"] = "isometric"; }, "t.tmj: only orthogonal maps are read"},
      {[](json& m) { m["layers"][0]["data"][0] = 9; },
       "t.tmj: layer \"Ground\": cell (0, 0): tile id 9 is in no tileset"},
      {[](json& m) { m["layers"][0]["data"].erase(0); },
       "t.tmj: layer \"Ground\": \"data\" holds 17 tiles, not width x height = 18"},
      {[](json& m) { m["layers"][0]["compression"] = "zlib"; },
       "t.tmj: layer \"Ground\": compressed tile data needs base64 encoding"},
      {[](json& m) {
         m["layers"][0]["encoding"] = "base64";
         m["layers"][0]["compression"] = "lz4";
         m["layers"][0]["data"] = "AAAA";
       },
       "t.tmj: layer \"Ground\": unknown tile data compression \"lz4\" (zlib, gzip or zstd)"},
      {[](json& m) {
         m["layers"][0]["encoding"] = "base64";
         m["layers"][0]["compression"] = "zlib";
         m["layers"][0]["data"] = "AAAAAAAA";
       },
       "t.tmj: layer \"Ground\": \"data\" is not a zlib stream of width x height = 18 tiles"},
      {[](json& m) { m["layers"][1]["objects"][0]["template"] = "missing.tx"; },
       "t.tmj: layer \"Spawns\": object 1 \"Hero\": template missing.tx: does not exist"},
      {[](json& m) { m["tilesets"][0] = {{"firstgid", 1}, {"source", "missing.tsj"}}; },
       "t.tmj: tileset \"missing.tsj\": the tileset file missing.tsj: does not exist"},
      {[](json& m) { m["tilesets"][0].erase("properties"); },
       "t.tmj: layer \"Ground\": cell (4, 0): tileset \"tiles\" has no \"sheet\" property"},
      {[](json& m) { m["layers"][0]["properties"] = {prop("collide", "string", "yes")}; },
       "t.tmj: layer \"Ground\": property \"collide\": expects a bool property"},
      {[](json& m) { m["layers"][1]["objects"][0]["type"] = "heroo"; },
       "t.tmj: layer \"Spawns\": object 1 \"Hero\": no template \"heroo\""},
      {[&](json& m) { coinProps(m)[0]["name"] = "CoinsScript.CoinAdd"; },
       "t.tmj: layer \"Spawns\": object 2 \"Coin\": property \"CoinsScript.CoinAdd\": CoinsScript has no field \"CoinAdd\""},
      {[&](json& m) { coinProps(m)[0]["name"] = "CoinScript.CoinsAdd"; },
       "t.tmj: layer \"Spawns\": object 2 \"Coin\": property \"CoinScript.CoinsAdd\": no component type \"CoinScript\""},
      {[&](json& m) { coinProps(m)[1]["value"] = "red"; },
       "t.tmj: layer \"Spawns\": object 2 \"Coin\": property \"SpriteDisplay.color\": a color property needs \"#AARRGGBB\""},
      {[&](json& m) { coinProps(m)[0]["type"] = "vector"; },
       "t.tmj: layer \"Spawns\": object 2 \"Coin\": property \"CoinsScript.CoinsAdd\": unknown property type \"vector\""},
      {[&](json& m) { coinProps(m)[2]["name"] = "speed"; },
       "t.tmj: layer \"Spawns\": object 2 \"Coin\": property \"speed\": is neither Component.field nor one of"},
      {[](json& m) { m["layers"][1]["objects"][2]["properties"][0]["value"] = 42; },
       "t.tmj: layer \"Spawns\": object 3 \"Rig\": property \"CameraRig.follow\": refers to object 42, which is not in the map"},
      {[&](json& m) { coinProps(m)[0] = prop("CoinsScript.CoinsAdd", "string", "json:[1,"); },
       "t.tmj: layer \"Spawns\": object 2 \"Coin\": property \"CoinsScript.CoinsAdd\": the text after \"json:\" "},
      {[](json& m) { m["properties"] = {prop("buttons", "string", "[{")}; },
       "t.tmj: property \"buttons\": expects a JSON list"},
      {[&](json& m) { coinProps(m)[2] = prop("parent", "object", 9); },
       "t.tmj: layer \"Spawns\": object 2 \"Coin\": property \"parent\": refers to object 9, which is not placed"},
      {[&](json& m) { coinProps(m)[2] = prop("parent", "string", "Hero"); },
       "t.tmj: layer \"Spawns\": object 2 \"Coin\": property \"parent\": expects an object property"},
      {[&](json& m) { coinProps(m)[2] = prop("parent", "object", 2); },
       "t.tmj: layer \"Spawns\": object 2 \"Coin\": property \"parent\": an object cannot be its own parent"},
      {[&](json& m) {
         coinProps(m)[2] = prop("parent", "object", 1);
         m["layers"][1]["objects"][0]["properties"] = {prop("parent", "object", 2)};
       },
       "t.tmj: layer \"Spawns\": object "},  // either of the two, whichever is met first
      // A chain of parents as long as a map likes would be nested as deep.
      {[](json& m) {
         json& objects = m["layers"][1]["objects"];
         for (int id = 10; id < 5010; ++id)
           objects.push_back({{"id", id}, {"name", "Link"}, {"type", "coin"}, {"point", true}, {"x", 0}, {"y", 0},
                              {"properties", {prop("parent", "object", id == 10 ? 1 : id - 1)}}});
       },
       "t.tmj: layer \"Spawns\": object 34 \"Link\": property \"parent\": parents nest deeper than 24 objects"},
      {[&](json& m) {
         coinProps(m)[2] = prop("parent", "object", 1);
         m["layers"][1]["objects"][0]["properties"] = {prop("turned", "bool", true)};
       },
       "t.tmj: layer \"Spawns\": object 2 \"Coin\": property \"parent\": the parent must not be rotated or turned"},
      // Broken tile references: a tile object's tile, a tile's frame.
      {[](json& m) { m["layers"][1]["objects"][1]["gid"] = 99; },
       "t.tmj: layer \"Spawns\": object 2 \"Coin\": tile id 99 is in no tileset"},
      {[](json& m) { m["tilesets"][0]["tiles"][0]["type"] = "ground_topp"; },
       "t.tmj: layer \"Ground\": cell (0, 2): tile 0 of tileset \"tiles\" names frame \"ground_topp\", which sprite "
       "sheet \"tiles\" does not have"},
      {[](json& m) { m["tilesets"][0]["properties"][0]["value"] = "tilez"; },
       "t.tmj: layer \"Ground\": cell (4, 0): tileset \"tiles\" draws from sprite sheet \"tilez\", which does not load"},
      // A property without its type is text, so a number there is refused.
      {[&](json& m) { coinProps(m)[0].erase("type"); },
       "t.tmj: layer \"Spawns\": object 2 \"Coin\": property \"CoinsScript.CoinsAdd\": a string property needs text"},
      {[&](json& m) { coinProps(m)[2] = prop("turned", "int", 1); },
       "t.tmj: layer \"Spawns\": object 2 \"Coin\": property \"turned\": expects a bool"},
      // Two objects of one id: references to it would reach either.
      {[](json& m) { m["layers"][1]["objects"][1]["id"] = 1; },
       "t.tmj: layer \"Spawns\": object 1 \"Coin\": has the same id as an earlier object"},
  };
  for (const Case& c : cases) {
    json map = smallMap();
    c.spoil(map);
    std::string error;
    EXPECT_FALSE(convert(map, error)) << c.message;
    EXPECT_EQ(error.substr(0, c.message.size()), c.message) << error;
  }
}

// The committed demo map loads by file path through the scene manager (its
// external tileset next to the other art) and the hero, spawned in the air,
// lands and stands on the imported ground.
TEST_F(TiledImportTest, DemoMapPlays) {
  ASSERT_TRUE(loadSceneFile("scenes/tiled_demo.tmj"));
  ASSERT_NE(mustFind("Ground").findChild("Collision"), nullptr);
  tick(1.0);
  const cs::GameObject& hero = mustFind("Hero");
  EXPECT_NEAR(hero.position().y, 2.0f, 0.05f);
  EXPECT_NEAR(hero.position().x, 2.5f, 0.05f);
  EXPECT_NEAR(component<cs::RigidBody>("Hero").velocity().y, 0.0f, 0.05f);
  EXPECT_EQ(errorCount(), 0);
}

// A map error reaches the caller of the scene manager like any load error.
TEST_F(TiledImportTest, SceneManagerReportsMapErrors) {
  const cs::test::TempDir dir;
  const std::string path = dir.file("bad_map.tmj");
  json map = smallMap();
  map["layers"][1]["objects"][0]["type"] = "heroo";
  std::ofstream(path) << map.dump();
  std::string error;
  EXPECT_FALSE(engine->scenes().loadNow({-1, "bad", path}, error));
  EXPECT_NE(error.find(path + ": layer \"Spawns\": object 1 \"Hero\": no template \"heroo\""), std::string::npos)
      << error;
}

}  // namespace

namespace {

// The small map above as Tiled's XML writes it, with the ground layer's
// <data> element given. Tile 2 comes from a single picture (as in a tileset
// of images) instead of a "frame" property; the frame is the picture's name.
std::string smallMapTmx(const std::string& groundData) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="6" height="3"
     tilewidth="32" tileheight="32" infinite="0" nextlayerid="3" nextobjectid="4">
 <tileset firstgid="1" name="tiles" tilewidth="32" tileheight="32" tilecount="4" columns="0">
  <properties><property name="sheet" value="tiles"/></properties>
  <tile id="0" type="ground_top"/>
  <tile id="1" class="ground_fill"/>
  <tile id="2"><image width="32" height="32" source="../pictures/platform.png"/></tile>
  <tile id="3" type="stone"><properties><property name="collide" type="bool" value="false"/></properties></tile>
 </tileset>
 <layer id="1" name="Ground" width="6" height="3">
  )" + groundData + R"(
 </layer>
 <objectgroup id="2" name="Spawns">
  <object id="1" name="Hero" type="hero" x="32" y="32" width="32" height="32"/>
  <object id="2" name="Coin" type="coin" gid="3" x="128" y="32" width="32" height="32">
   <properties>
    <property name="CoinsScript.CoinsAdd" type="int" value="25"/>
    <property name="SpriteDisplay.color" type="color" value="#80ff0000"/>
    <property name="tag" value="bonus"/>
   </properties>
  </object>
  <object id="3" name="Rig" type="follow_vcam" x="96" y="16">
   <properties><property name="CameraRig.follow" type="object" value="1"/></properties>
   <point/>
  </object>
 </objectgroup>
</map>
)";
}

const std::vector<uint32_t> kGroundIds{0, 0, 0, 0, 3, 3, 4, 0, 0, 0, 3, 3, 1, 1, 1, 2, 2, 2};

std::string base64(const std::vector<unsigned char>& bytes) {
  static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t n = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                       (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += kDigits[n >> 18 & 63];
    out += kDigits[n >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

std::vector<unsigned char> groundBytes() {
  std::vector<unsigned char> bytes;
  for (uint32_t id : kGroundIds)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(id >> shift));
  return bytes;
}

// zlib (windowBits 15) or gzip (31), as Tiled writes them.
std::vector<unsigned char> deflated(const std::vector<unsigned char>& raw, int windowBits) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  std::vector<unsigned char> out(deflateBound(&z, raw.size()) + 32);
  z.next_in = const_cast<unsigned char*>(raw.data());
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::vector<unsigned char> zstdCompressed(const std::vector<unsigned char>& raw) {
  std::vector<unsigned char> out(ZSTD_compressBound(raw.size()));
  out.resize(ZSTD_compress(out.data(), out.size(), raw.data(), raw.size(), 3));
  return out;
}

class TiledFormatsTest : public TiledImportTest {
 protected:
  // A file of this test's own (the maps, tilesets and templates it reads).
  std::string writeTemp(const std::string& name, const std::string& text) {
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  const cs::test::TempDir dir{"catstep-tiled-formats"};

  // The scene a file on disk converts to (through the same reader the scene
  // manager uses).
  std::optional<json> convertFile(const std::string& path, std::string& error) {
    auto map = cs::tiled::readTiledFile(path, error);
    if (!map) return std::nullopt;
    return cs::tiledMapToScene(*map, path, *assets, error, &types);
  }
};

// Every tile layer format Tiled offers gives the same scene as the JSON map:
// CSV, the old XML <tile> list, and Base64 plain or compressed.
TEST_F(TiledFormatsTest, EveryLayerFormatGivesTheSameScene) {
  std::string error;
  const auto expected = convert(smallMap(), error);
  ASSERT_TRUE(expected) << error;
  std::string csv, looseCsv, xmlTiles;
  for (size_t i = 0; i < kGroundIds.size(); ++i) {
    csv += (i ? "," : "") + std::to_string(kGroundIds[i]);
    // Signs, leading zeros, tabs and line ends as a hand-edited file may
    // have them: read as any C reader of whole numbers reads them.
    looseCsv += (i ? " ,\t\r\n" : "") + std::string("+0") + std::to_string(kGroundIds[i]);
    xmlTiles += "<tile" + (kGroundIds[i] ? " gid=\"" + std::to_string(kGroundIds[i]) + "\"" : std::string()) + "/>";
  }
  const std::vector<std::pair<std::string, std::string>> formats{
      {"csv", "<data encoding=\"csv\">\n" + csv + "\n</data>"},
      {"loose csv", "<data encoding=\"csv\">" + looseCsv + "</data>"},
      {"xml", "<data>" + xmlTiles + "</data>"},
      {"base64", "<data encoding=\"base64\">\n   " + base64(groundBytes()) + "\n  </data>"},
      {"zlib", "<data encoding=\"base64\" compression=\"zlib\">" + base64(deflated(groundBytes(), 15)) + "</data>"},
      {"gzip", "<data encoding=\"base64\" compression=\"gzip\">" + base64(deflated(groundBytes(), 31)) + "</data>"},
      {"zstd", "<data encoding=\"base64\" compression=\"zstd\">" + base64(zstdCompressed(groundBytes())) + "</data>"},
  };
  for (const auto& [name, data] : formats) {
    const std::string path = writeTemp("small_" + name + ".tmx", smallMapTmx(data));
    auto scene = convertFile(path, error);
    ASSERT_TRUE(scene) << name << ": " << error;
    EXPECT_EQ(*scene, *expected) << name << ":\n" << scene->dump(1);
  }
}

// An object placed from a Tiled object template (.tx) takes the template's
// class, size, tile and properties, with the instance's own values on top; an
// external .tsx tileset reads like the embedded one.
TEST_F(TiledFormatsTest, TemplatesAndExternalTilesets) {
  std::string error;
  const auto expected = convert(smallMap(), error);
  ASSERT_TRUE(expected) << error;
  std::string tmx = smallMapTmx("<data encoding=\"csv\">0,0,0,0,3,3,4,0,0,0,3,3,1,1,1,2,2,2</data>");
  // The tileset moves to its own file.
  const size_t from = tmx.find(" <tileset"), to = tmx.find("</tileset>") + 10;
  std::string tileset = tmx.substr(from, to - from);
  tileset.replace(tileset.find(" firstgid=\"1\""), 13, "");
  writeTemp("tiles.tsx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + tileset);
  tmx.replace(from, to - from, " <tileset firstgid=\"1\" source=\"tiles.tsx\"/>");
  writeTemp("coin.tx", R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <tileset firstgid="1" source="tiles.tsx"/>
 <object name="Coin" type="coin" gid="3" width="32" height="32">
  <properties>
   <property name="CoinsScript.CoinsAdd" type="int" value="5"/>
   <property name="SpriteDisplay.color" type="color" value="#80ff0000"/>
  </properties>
 </object>
</template>
)");
  const size_t coin = tmx.find("  <object id=\"2\""), coinEnd = tmx.find("</object>", coin) + 9;
  tmx.replace(coin, coinEnd - coin, R"(  <object id="2" template="coin.tx" x="128" y="32">
   <properties>
    <property name="CoinsScript.CoinsAdd" type="int" value="25"/>
    <property name="tag" value="bonus"/>
   </properties>
  </object>)");
  auto scene = convertFile(writeTemp("templated.tmx", tmx), error);
  ASSERT_TRUE(scene) << error;
  EXPECT_EQ(*scene, *expected) << scene->dump(1);
}

// Broken XML files name the file and what is wrong in it.
TEST_F(TiledFormatsTest, BadXmlIsRefusedWithItsFileNamed) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"<map", "is not valid XML"},
      {"<tileset/>", "is not a Tiled map (no \"layers\")"},
      {"<foo/>", "is not a Tiled map, tileset or template (its root is <foo>)"},
      {smallMapTmx("<data encoding=\"csv\">0,x</data>"), "<data>: CSV tile data holds \"x\", not a tile id"},
      {smallMapTmx("<data encoding=\"csv\">0,-1</data>"), "<data>: CSV tile data holds \"-1\", not a tile id"},
      {smallMapTmx("<data encoding=\"csv\">0,+</data>"), "<data>: CSV tile data holds \"+\", not a tile id"},
      {smallMapTmx("<data encoding=\"csv\">4294967296</data>"), "CSV tile data holds \"4294967296\", not a tile id"},
      {smallMapTmx("<data encoding=\"csv\">99999999999999999999999</data>"), "holds \"999999999999\", not a tile id"},
      {smallMapTmx("<data encoding=\"hex\">00</data>"), "<data>: unknown tile data encoding \"hex\""},
      {smallMapTmx("<data encoding=\"csv\">1,2</data>").replace(0, 0, ""), "layer \"Ground\": \"data\" holds 2 tiles"},
  };
  for (const auto& [text, message] : cases) {
    const std::string path = writeTemp("bad.tmx", text);
    std::string error;
    EXPECT_FALSE(convertFile(path, error)) << message;
    EXPECT_NE(error.find(message), std::string::npos) << error;
    EXPECT_EQ(error.rfind(path, 0), 0u) << error;
  }
}

}  // namespace

namespace {

// A value of another kind than the importer reads (text for a number, a
// number for a flag, an object for a list, an id beyond 32 bits) in a map,
// its layers, objects, properties, tilesets or templates, JSON or XML: a
// load error naming the file, the object and the field. Pins the values that
// escaped as a library exception with a bare "type must be boolean", the id
// cut to 32 bits that pointed at another object, and the template naming
// itself that recursed until the stack ran out.
TEST_F(TiledFormatsTest, MistypedValuesNameTheirField) {
  struct Case {
    std::function<void(json&)> spoil;  // of smallMap(); null: the map is the file "t.tmx" below
    std::vector<std::pair<std::string, std::string>> files;  // written beside the map first
    std::string message;  // after "MAP: "; "DIR" stands for the folder of both
  };
  auto objects = [](json& m) -> json& { return m["layers"][1]["objects"]; };
  auto coinProps = [&](json& m) -> json& { return objects(m)[1]["properties"]; };
  const std::string spawns = "layer \"Spawns\": ";
  const std::string coin = spawns + "object 2 \"Coin\": ";
  auto templated = [&](const std::string& file) {
    return [&, file](json& m) { objects(m)[0] = {{"id", 1}, {"name", "Hero"}, {"template", file}, {"x", 0}, {"y", 0}}; };
  };
  const std::string tmxData = "<data encoding=\"csv\">0,0,0,0,3,3,4,0,0,0,3,3,1,1,1,2,2,2</data>";
  auto tmxWith = [&](const std::string& from, const std::string& to) {
    std::string tmx = smallMapTmx(tmxData);
    tmx.replace(tmx.find(from), from.size(), to);
    return tmx;
  };
  const std::vector<Case> cases{
      // The map.
      {[](json& m) { m["orientation"] = 5; }, {}, "\"orientation\" must be text"},
      {[](json& m) { m["infinite"] = "no"; }, {}, "\"infinite\" must be true or false"},
      {[](json& m) { m["height"] = "3"; }, {}, "\"height\" must be a number"},
      {[](json& m) { m["properties"] = {{"pixelsPerUnit", 32}}; }, {}, "\"properties\" must be a list"},
      // Layers.
      {[](json& m) { m["layers"][0]["type"] = 1; }, {}, "layer \"Ground\": \"type\" must be text"},
      {[](json& m) { m["layers"][0]["name"] = 7; }, {}, "layer \"#0\": \"name\" must be text"},
      {[](json& m) { m["layers"][1]["offsetx"] = "10"; }, {}, spawns + "\"offsetx\" must be a number"},
      {[](json& m) { m["layers"][0]["encoding"] = true; }, {}, "layer \"Ground\": \"encoding\" must be text"},
      {[](json& m) { m["layers"][0]["compression"] = 0; }, {}, "layer \"Ground\": \"compression\" must be text"},
      {[](json& m) { m["layers"][0]["properties"] = json::object(); }, {}, "layer \"Ground\": \"properties\" must be a list"},
      {[](json& m) { m["layers"][0]["properties"] = {prop("order", "int", int64_t{1} << 40)}; }, {},
       "layer \"Ground\": property \"order\": expects a int property"},
      // Objects.
      {[&](json& m) { objects(m)[2]["point"] = 3; }, {}, spawns + "object 3 \"Rig\": \"point\" must be true or false"},
      {[&](json& m) { objects(m)[0]["x"] = "left"; }, {}, spawns + "object 1 \"Hero\": needs a number \"x\""},
      {[&](json& m) { objects(m)[0]["width"] = "wide"; }, {}, spawns + "object 1 \"Hero\": \"width\" must be a number"},
      {[&](json& m) { objects(m)[1]["rotation"] = "90"; }, {}, coin + "\"rotation\" must be a number"},
      {[&](json& m) { objects(m)[0]["type"] = 5; }, {}, spawns + "object 1 \"Hero\": \"type\" must be text"},
      {[&](json& m) { objects(m)[0]["name"] = 5; }, {}, spawns + "object 1 \"\": \"name\" must be text"},
      {[&](json& m) { objects(m)[0]["id"] = "1"; }, {},
       spawns + "object 0 \"Hero\": \"id\" must be a whole number from 0 to 2147483647"},
      {[&](json& m) { objects(m)[0]["id"] = uint64_t{1} << 32 | 1; }, {},
       spawns + "object 0 \"Hero\": \"id\" must be a whole number from 0 to 2147483647"},
      // Properties.
      {[&](json& m) { coinProps(m) = {{"tag", "bonus"}}; }, {}, coin + "\"properties\" must be a list"},
      {[&](json& m) { coinProps(m)[0] = "CoinsScript.CoinsAdd"; }, {}, coin + "each property must be a JSON object"},
      {[&](json& m) { coinProps(m)[0]["name"] = 5; }, {}, coin + "a property without a name"},
      {[&](json& m) { coinProps(m)[0]["type"] = 5; }, {}, coin + "property \"CoinsScript.CoinsAdd\": \"type\" must be text"},
      {[](json& m) { m["properties"] = {{{"name", 1}, {"value", 2}}}; }, {}, "a property without a name"},
      {[&](json& m) { objects(m)[2]["properties"][0]["value"] = uint64_t{1} << 32 | 1; }, {},
       spawns + "object 3 \"Rig\": property \"CameraRig.follow\": an object property needs an object id"},
      {[&](json& m) { coinProps(m)[2] = prop("parent", "object", ~uint64_t{0}); }, {},
       coin + "property \"parent\": expects an object property naming the parent"},
      // Tilesets, in the map and in a file of their own.
      {[](json& m) { m["tilesets"][0]["name"] = 3; }, {}, "tileset \"#0\": \"name\" must be text"},
      {[](json& m) { m["tilesets"][0]["tilecount"] = "4"; }, {}, "tileset \"tiles\": \"tilecount\" must be a whole number"},
      {[](json& m) { m["tilesets"][0]["firstgid"] = uint64_t{1} << 32 | 1; }, {},
       "tileset \"tiles\": needs a \"firstgid\" from 1 to 4294967295"},
      {[](json& m) { m["tilesets"][0]["tiles"][0]["id"] = uint64_t{1} << 32; }, {},
       "tileset \"tiles\": each tile needs an \"id\""},
      {[](json& m) { m["tilesets"][0]["tiles"][0]["type"] = 0; }, {}, "tileset \"tiles\": tile 0: \"type\" must be text"},
      {[](json& m) { m["tilesets"][0]["tiles"][0]["properties"] = {{"frame", "x"}}; }, {},
       "tileset \"tiles\": tile 0: \"properties\" must be a list"},
      {[](json& m) { m["tilesets"][0]["properties"][0]["type"] = false; }, {},
       "tileset \"tiles\": property \"sheet\": \"type\" must be text"},
      {[](json& m) { m["tilesets"][0] = {{"firstgid", 1}, {"source", "bad.tsj"}}; }, {{"bad.tsj", R"({"name": 5})"}},
       "tileset \"bad.tsj\" from DIR/bad.tsj: \"name\" must be text"},
      {[](json& m) { m["tilesets"][0] = {{"firstgid", 1}, {"source", "bad.tsj"}}; },
       {{"bad.tsj", R"({"name": "tiles", "tiles": [{"id": 0, "image": 12}]})"}},
       "tileset \"tiles\" from DIR/bad.tsj: tile 0: \"image\" must be text"},
      // Object templates, JSON and XML.
      {templated("bad.tj"), {{"bad.tj", R"({"object": {"type": "hero", "point": "yes"}})"}},
       spawns + "object 1 \"Hero\": template DIR/bad.tj: \"point\" must be true or false"},
      {templated("bad.tj"), {{"bad.tj", R"({"object": {"type": "hero", "properties": {}}})"}},
       spawns + "object 1 \"Hero\": template DIR/bad.tj: \"properties\" must be a list"},
      {templated("bad.tj"), {{"bad.tj", R"({"object": {"type": "hero", "gid": -3}})"}},
       spawns + "object 1 \"Hero\": template DIR/bad.tj: \"gid\" must be a tile id"},
      {templated("bad.tj"), {{"bad.tj", R"({"object": {"type": "hero", "template": "bad.tj"}})"}},
       spawns + "object 1 \"Hero\": template DIR/bad.tj: its object names a template of its own"},
      {templated("bad.tx"), {{"bad.tx", R"(<template><object type="hero" template="bad.tx"/></template>)"}},
       spawns + "object 1 \"Hero\": template DIR/bad.tx: its object names a template of its own"},
      // A map in XML: what its reader cannot tell from the text alone.
      {nullptr, {{"t.tmx", tmxWith("<object id=\"1\"", "<object id=\"4294967297\"")}},
       spawns + "object 0 \"Hero\": \"id\" must be a whole number from 0 to 2147483647"},
      {nullptr, {{"t.tmx", tmxWith("tilecount=\"4\"", "tilecount=\"-4\"")}},
       "tileset \"tiles\": \"tilecount\" must be a whole number"},
      {nullptr, {{"t.tmx", tmxWith("value=\"1\"/>", "value=\"4294967297\"/>")}},
       spawns + "object 3 \"Rig\": property \"CameraRig.follow\": an object property needs an object id"},
      {nullptr,
       {{"t.tmx", tmxWith("<object id=\"1\" name=\"Hero\" type=\"hero\"", "<object id=\"1\" name=\"Hero\" template=\"bad.tx\"")},
        {"bad.tx", R"(<template><object type="hero" template="bad.tx"/></template>)"}},
       spawns + "object 1 \"Hero\": template DIR/bad.tx: its object names a template of its own"},
  };
  const std::string folder = dir.path().lexically_normal().string();
  for (const Case& c : cases) {
    for (const auto& [name, text] : c.files) writeTemp(name, text);
    std::string message = c.message;
    for (size_t at; (at = message.find("DIR")) != std::string::npos;) message.replace(at, 3, folder);
    std::string error;
    std::string path;
    if (c.spoil) {
      json map = smallMap();
      c.spoil(map);
      path = dir.file("t.tmj");
      EXPECT_FALSE(cs::tiledMapToScene(map, path, *assets, error, &types)) << message;
    } else {
      path = dir.file("t.tmx");
      EXPECT_FALSE(convertFile(path, error)) << message;
    }
    EXPECT_EQ(error.substr(0, path.size() + 2 + message.size()), path + ": " + message) << error;
  }
}

}  // namespace

namespace {

// A compressed layer of a few kilobytes claims millions of cells: a
// checkerboard of 4 million cells made 2 million boxes that took the game
// minutes to build, and a map may have as many such layers as fit in its
// file. Both are refused, naming the layer, before anything is built.
TEST_F(TiledFormatsTest, LayersTooLargeToBuildAreRefused) {
  auto layerOf = [](int side, bool checkerboard) {
    std::vector<unsigned char> raw;
    for (int r = 0; r < side; ++r)
      for (int c = 0; c < side; ++c) {
        raw.push_back(checkerboard && (r + c) % 2 == 0 ? 1 : 0);
        raw.insert(raw.end(), 3, 0);
      }
    return json{{"type", "tilelayer"}, {"width", side}, {"height", side}, {"encoding", "base64"},
                {"compression", "zlib"}, {"data", base64(deflated(raw, 15))}};
  };
  struct Case {
    int layers;
    int side;
    bool checkerboard;
    std::string message;
  };
  const std::vector<Case> cases{
      {1, 1024, true,
       "layer \"Ground0\": the map's solid tiles need more than 65536 boxes to collide (524288 in this layer)"},
      {5, 2048, false, "layer \"Ground4\": the map's tile layers hold more than 16777216 cells together"},
  };
  for (const Case& c : cases) {
    json map = smallMap();
    map["layers"] = json::array();
    json layer = layerOf(c.side, c.checkerboard);
    for (int i = 0; i < c.layers; ++i) {
      layer["name"] = "Ground" + std::to_string(i);
      map["layers"].push_back(layer);
    }
    std::string error;
    EXPECT_FALSE(convert(map, error)) << c.message;
    EXPECT_EQ(error, "t.tmj: " + c.message);
  }
}

}  // namespace
