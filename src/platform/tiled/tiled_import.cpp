#include "platform/tiled/tiled_import.h"

#include "platform/base/checked_json.h"

#include "platform/tiled/tiled_context.h"

namespace cs {
namespace tiled {
namespace {

// Every object's name by id, so object properties can refer forward.
void collectNames(const json& layers, std::map<int, std::string>& names) {
  if (!layers.is_array()) return;
  for (const json& layer : layers) {
    if (!layer.is_object()) continue;
    if (layer.contains("layers")) collectNames(layer["layers"], names);
    if (!memberOf(layer, "objects").is_array()) continue;
    for (const json& obj : layer["objects"])
      if (obj.is_object() && memberOf(obj, "id").is_number_integer())
        names[obj["id"].get<int>()] = memberOf(obj, "name").is_string() ? obj["name"].get<std::string>() : "";
  }
}

int countTileLayers(const json& layers) {
  int n = 0;
  if (!layers.is_array()) return 0;
  for (const json& layer : layers) {
    if (!layer.is_object()) continue;
    if (layer.value("type", std::string()) == "tilelayer") ++n;
    if (layer.contains("layers")) n += countTileLayers(layer["layers"]);
  }
  return n;
}

// Walks layers in map order (groups flattened, their offsets added).
// `order` counts tile layers so later ones draw on top, all below 0.
bool convertLayers(const json& layers, float offsetX, float offsetY, int& order, MapContext& ctx,
                   const Where& where, json& objects) {
  if (!layers.is_array()) return ctx.fail(where, "\"layers\" must be a list");
  for (size_t i = 0; i < layers.size(); ++i) {
    const json& layer = layers[i];
    if (!layer.is_object()) return ctx.fail(where, "layer " + std::to_string(i) + " must be a JSON object");
    const std::string name = memberOf(layer, "name").is_string() ? layer["name"].get<std::string>()
                                                                      : "#" + std::to_string(i);
    const Where at = where.inLayer(name);
    const float dx = offsetX + (memberOf(layer, "offsetx").is_number() ? layer["offsetx"].get<float>() : 0);
    const float dy = offsetY + (memberOf(layer, "offsety").is_number() ? layer["offsety"].get<float>() : 0);
    const std::string type = layer.value("type", std::string());
    bool ok = true;
    if (type == "tilelayer") ok = convertTileLayer(layer, dx, dy, order++, ctx, at, objects);
    else if (type == "objectgroup") ok = convertObjectLayer(layer, dx, dy, ctx, at, objects);
    else if (type == "group") ok = convertLayers(memberOf(layer, "layers"), dx, dy, order, ctx, at, objects);
    else if (type != "imagelayer") ok = ctx.fail(at, "unknown layer type \"" + type + "\"");
    // Image layers are the editor's backdrop; the game draws its own.
    if (!ok) return false;
  }
  return true;
}

}  // namespace
}  // namespace tiled

namespace {

std::optional<nlohmann::json> convertMap(const nlohmann::json& map, const std::string& file, Assets& assets,
                                         std::string& error, const TypeRegistry* types) {
  using namespace tiled;
  tiled::MapContext ctx{file, assets, types};
  Where where;
  where.file = file;
  auto fail = [&](const std::string& what) {
    error = where.message(what);
    return std::nullopt;
  };
  if (!map.is_object() || !map.contains("layers")) return fail("is not a Tiled map (no \"layers\")");
  if (map.value("orientation", std::string("orthogonal")) != "orthogonal")
    return fail("only orthogonal maps are read");
  if (!map.value("orientation", json("orthogonal")).is_string() || !map.value("infinite", json(false)).is_boolean())
    return fail("\"orientation\" must be a name and \"infinite\" true or false");
  for (const char* key : {"tilewidth", "tileheight"})
    if (!numberProblem(map.value(key, json()), 1e-3, kMaxTilePixels).empty())
      return fail(std::string("needs a positive \"") + key + "\" of at most " + std::to_string(int(kMaxTilePixels)));
  ctx.tileWidth = map["tilewidth"].get<float>();
  ctx.tileHeight = map["tileheight"].get<float>();
  if (ctx.tileWidth != ctx.tileHeight) return fail("tiles must be square (tilewidth = tileheight)");
  bool ok = true;
  ctx.pixelsPerUnit = propertyOf(map, "pixelsPerUnit", "float", ctx, where, ok).value_or(ctx.tileWidth).get<float>();
  if (!ok) {
    error = ctx.error;
    return std::nullopt;
  }
  if (!(ctx.pixelsPerUnit > 1e-3f && ctx.pixelsPerUnit <= 1e6f)) return fail("property \"pixelsPerUnit\": must be above 0");
  // A finite map's bottom-left corner is the world's origin; an infinite
  // map keeps Tiled's origin.
  if (!map.value("infinite", false) && map.value("height", json()).is_number()) {
    if (!numberProblem(map["height"], 0, kMaxLayerTiles).empty())
      return fail("\"height\" must be 0 to " + std::to_string(kMaxLayerTiles) + " tiles");
    ctx.originY = map["height"].get<float>() * ctx.tileHeight;
  }
  if (!ctx.tilesets.load(map, where, assets, error)) return std::nullopt;
  collectNames(map["layers"], ctx.objectNames);

  json scene = {{"objects", json::array()}};
  int order = -countTileLayers(map["layers"]);
  if (!convertLayers(map["layers"], 0, 0, order, ctx, where, scene["objects"]) ||
      !tiled::nestChildren(ctx, scene["objects"])) {
    error = ctx.error;
    return std::nullopt;
  }
  if (auto buttons = propertyOf(map, "buttons", "string", ctx, where, ok)) {
    std::string problem;
    json list = parseCheckedJson(buttons->get<std::string>(), problem).value_or(json());
    if (!list.is_array())
      return fail("property \"buttons\": expects a JSON list of {\"button\", \"on\", \"target\", \"call\"}");
    scene["buttons"] = std::move(list);
  }
  if (!ok) {
    error = ctx.error;
    return std::nullopt;
  }
  return scene;
}

}  // namespace

std::optional<nlohmann::json> tiledMapToScene(const nlohmann::json& map, const std::string& file, Assets& assets,
                                              std::string& error, const TypeRegistry* types) {
  // The checks above name the place of every fault they know; this keeps a
  // value of a type nobody expected from escaping as an exception.
  try {
    return convertMap(map, file, assets, error, types);
  } catch (const std::exception& e) {
    error = file + ": " + e.what();
    return std::nullopt;
  }
}

}  // namespace cs
