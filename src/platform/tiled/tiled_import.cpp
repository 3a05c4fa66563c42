/*
 * Converts a parsed Tiled map into a scene with an "objects" list and, if the map has them,
 * "buttons". The map's own fields are checked first and fill a MapContext with units, origin,
 * tilesets and object names; the layer walk then passes that context to the converters, which
 * append to one shared list. Parents are resolved last, over the finished list. The first problem
 * ends the conversion: its message goes to `error` and no scene is returned.
 */
#include "platform/tiled/tiled_import.h"

#include "platform/base/checked_json.h"

#include "platform/tiled/tiled_context.h"

namespace cs {
namespace tiled {
namespace {

// Every object's name by id, so object properties can refer forward.
void collectNames(const json& layers, std::map<int, std::string>& names) {
  // Wrong shapes are skipped without an error here, since convertLayers walks the same layers
  // later and reports a bad one with its place.
  if (!layers.is_array()) return;
  for (const json& layer : layers) {
    if (!layer.is_object()) continue;
    if (layer.contains("layers")) collectNames(layer["layers"], names);
    if (!memberOf(layer, "objects").is_array()) continue;
    // A repeated id keeps the last name met, and a nameless object is stored with an empty name.
    for (const json& obj : layer["objects"])
      if (kindProblem(obj, {{"id", Kind::Id}}).empty() && !memberOf(obj, "id").is_null())
        names[obj["id"].get<int>()] = textOr(obj, "name", "");
  }
}

// Has to count the same layers that convertLayers gives an `order`, groups included, or the last
// tile layer would not end at -1.
int countTileLayers(const json& layers) {
  int n = 0;
  if (!layers.is_array()) return 0;
  for (const json& layer : layers) {
    if (!layer.is_object()) continue;
    if (textOr(layer, "type", "") == "tilelayer") ++n;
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
    // Built before the members are checked, so a layer whose "name" is missing or not text can
    // still be named in a message: the third one becomes "#2".
    const Where at = where.inLayer(textOr(layer, "name", "#" + std::to_string(i)));
    std::string problem =
        kindProblem(layer, {{"name", Kind::Text}, {"type", Kind::Text}, {"offsetx", Kind::Number}, {"offsety", Kind::Number}});
    if (problem.empty()) problem = propertiesProblem(layer);
    if (!problem.empty()) return ctx.fail(at, problem);
    // Offsets add up through groups: a layer at 16 inside a group at 32 is converted at 48.
    const float dx = offsetX + (memberOf(layer, "offsetx").is_number() ? layer["offsetx"].get<float>() : 0);
    const float dy = offsetY + (memberOf(layer, "offsety").is_number() ? layer["offsety"].get<float>() : 0);
    const std::string type = textOr(layer, "type", "");
    bool ok = true;
    // Only tile layers use up an `order`. It is shared by reference with the recursive call, so
    // the numbering runs on through a group and out of it.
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
  std::string problem =
      kindProblem(map, {{"orientation", Kind::Text}, {"infinite", Kind::Flag}, {"height", Kind::Number}});
  if (problem.empty()) problem = propertiesProblem(map);
  if (!problem.empty()) return fail(problem);
  if (textOr(map, "orientation", "orthogonal") != "orthogonal") return fail("only orthogonal maps are read");
  // Has to pass before the reads below, because [] on a const json needs the key to exist.
  for (const char* key : {"tilewidth", "tileheight"})
    if (!numberProblem(map.value(key, json()), 1e-3, kMaxTilePixels).empty())
      return fail(std::string("needs a positive \"") + key + "\" of at most " + std::to_string(int(kMaxTilePixels)));
  ctx.tileWidth = map["tilewidth"].get<float>();
  ctx.tileHeight = map["tileheight"].get<float>();
  if (ctx.tileWidth != ctx.tileHeight) return fail("tiles must be square (tilewidth = tileheight)");
  bool ok = true;
  // Without the property one tile is one unit: 32-pixel tiles give 32 pixels per unit. `ok` tells
  // a mistyped property from an absent one.
  ctx.pixelsPerUnit = propertyOf(map, "pixelsPerUnit", "float", ctx, where, ok).value_or(ctx.tileWidth).get<float>();
  if (!ok) {
    error = ctx.error;
    return std::nullopt;
  }
  // Written as a negated range so that a NaN, which fails every comparison, is refused too.
  if (!(ctx.pixelsPerUnit > 1e-3f && ctx.pixelsPerUnit <= 1e6f)) return fail("property \"pixelsPerUnit\": must be above 0");
  // A finite map's bottom-left corner is the world's origin; an infinite
  // map keeps Tiled's origin.
  const bool infinite = memberOf(map, "infinite").is_boolean() && map["infinite"].get<bool>();
  if (!infinite && memberOf(map, "height").is_number()) {
    if (!numberProblem(map["height"], 0, kMaxLayerTiles).empty())
      return fail("\"height\" must be 0 to " + std::to_string(kMaxLayerTiles) + " tiles");
    // 20 rows of 16-pixel tiles make Tiled's y = 320, the bottom edge, the world's 0. A finite map
    // without a "height" keeps 0.
    ctx.originY = map["height"].get<float>() * ctx.tileHeight;
  }
  // load() writes to `error` itself, so nothing is copied from ctx.error as in the steps below.
  if (!ctx.tilesets.load(map, where, assets, error)) return std::nullopt;
  collectNames(map["layers"], ctx.objectNames);

  json scene = {{"objects", json::array()}};
  // Three tile layers get -3, -2 and -1.
  int order = -countTileLayers(map["layers"]);
  // Nesting waits for the whole walk, so a parent may stand in a later layer than its child; a
  // failed walk skips it.
  if (!convertLayers(map["layers"], 0, 0, order, ctx, where, scene["objects"]) ||
      !tiled::nestChildren(ctx, scene["objects"])) {
    error = ctx.error;
    return std::nullopt;
  }
  if (auto buttons = propertyOf(map, "buttons", "string", ctx, where, ok)) {
    std::string problem;
    // The property is text that itself holds JSON. Text that does not parse becomes null and so
    // meets the same refusal as a value that is no list.
    json list = parseCheckedJson(buttons->get<std::string>(), problem).value_or(json());
    if (!list.is_array())
      return fail("property \"buttons\": expects a JSON list of {\"button\", \"on\", \"target\", \"call\"}");
    scene["buttons"] = std::move(list);
  }
  // An absent "buttons" leaves `ok` true and the scene without that key; a mistyped one is caught
  // here.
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
    // The place inside the map is no longer known here, so the message names only the file.
    error = file + ": " + e.what();
    return std::nullopt;
  }
}

}  // namespace cs
