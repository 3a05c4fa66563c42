#include <algorithm>
#include <cmath>
#include <climits>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/scenes/assets.h"
#include "platform/core/reflect.h"
#include "platform/tiled/tiled_context.h"
#include "platform/tiled/tiled_xml.h"

namespace cs::tiled {
namespace {

// Where on the object's box the instance is placed, as fractions of its
// width and height from the top-left (Tiled's y grows downward).
std::optional<std::pair<float, float>> anchorPoint(const std::string& anchor) {
  static const std::map<std::string, std::pair<float, float>> kAnchors{
      {"bottom", {0.5f, 1}},    {"center", {0.5f, 0.5f}}, {"top", {0.5f, 0}},        {"bottomleft", {0, 1}},
      {"bottomright", {1, 1}},  {"topleft", {0, 0}},      {"topright", {1, 0}},      {"left", {0, 0.5f}},
      {"right", {1, 0.5f}}};
  auto it = kAnchors.find(anchor);
  if (it == kAnchors.end()) return std::nullopt;
  return it->second;
}

// Checks an override against the registered components, so a misspelt
// property is reported here with its layer and object.
bool checkOverride(const std::string& component, const std::string& field, MapContext& ctx, const Where& where) {
  if (!ctx.types) return true;
  const size_t slash = component.rfind('/');
  const std::string type = slash == std::string::npos ? component : component.substr(slash + 1);
  const TypeInfo* info = ctx.types->find(type);
  if (!info) return ctx.fail(where, "no component type \"" + type + "\"");
  if (field == "enabled") return true;
  const FieldInfo* f = info->field(field);
  if (!f) return ctx.fail(where, type + " has no field \"" + field + "\"");
  if (!f->settable) return ctx.fail(where, type + "." + field + " is run-time state and cannot be set");
  return true;
}

// The members of an object that are read, each of the kind it must be.
std::string objectProblem(const json& obj) {
  std::string problem = kindProblem(obj, {{"id", Kind::Id},
                                          {"name", Kind::Text},
                                          {"type", Kind::Text},
                                          {"class", Kind::Text},
                                          {"width", Kind::Number},
                                          {"height", Kind::Number},
                                          {"rotation", Kind::Number},
                                          {"point", Kind::Flag}});
  return problem.empty() ? propertiesProblem(obj) : problem;
}

// An object placed from a Tiled object template (.tx or .tj beside the map):
// the template's object with the instance's own values on top, property by
// property.
std::optional<json> applyTemplate(const json& obj, MapContext& ctx, const Where& where) {
  if (!obj["template"].is_string()) {
    ctx.fail(where, "\"template\" must name a template file");
    return std::nullopt;
  }
  const std::string file = obj["template"].get<std::string>();
  auto cached = ctx.objectTemplates.find(file);
  if (cached == ctx.objectTemplates.end()) {
    std::string error, path;
    bool refused = false;
    auto read = readMapFile(std::filesystem::path(ctx.file).parent_path(), file, ctx.assets, path, refused, error);
    if (!read) {
      ctx.fail(where, (refused ? "template file " : "template ") + error);
      return std::nullopt;
    }
    if (!read->is_object() || !memberOf(*read, "object").is_object()) {
      ctx.fail(where, "template " + path + " holds no object");
      return std::nullopt;
    }
    // The template's faults are named in its own file; an instance does
    // not check them again.
    const json& object = (*read)["object"];
    std::string problem = objectProblem(object);
    if (problem.empty() && object.contains("template"))
      problem = "its object names a template of its own (templates do not nest)";
    if (problem.empty() && object.contains("gid") &&
        !kindProblem(object, {{"gid", Kind::TileId}}).empty())
      problem = "\"gid\" must be a tile id";
    if (!problem.empty()) {
      ctx.fail(where, "template " + path + ": " + problem);
      return std::nullopt;
    }
    cached = ctx.objectTemplates.emplace(file, (*read)["object"]).first;
  }
  json merged = cached->second;
  for (const auto& [key, value] : obj.items())
    if (key != "template" && key != "properties") merged[key] = value;
  if (obj.contains("properties")) {
    json& props = merged["properties"];
    if (!props.is_array()) props = json::array();  // the template has none
    for (const json& own : obj["properties"]) {
      const std::string pname = textOr(own, "name", "");
      auto same = std::find_if(props.begin(), props.end(),
                               [&](const json& p) { return textOr(p, "name", "") == pname; });
      if (same != props.end()) *same = own;
      else props.push_back(own);
    }
  }
  return merged;
}

// A tile object's own tile must be in one of the map's tilesets. (A tile
// that comes from an object template counts in the template's tilesets.)
bool checkTileOfObject(const json& obj, MapContext& ctx, const Where& where) {
  if (!obj.contains("gid")) return true;
  if (!isCount(obj["gid"]) || obj["gid"].get<uint64_t>() > 0xFFFFFFFFu)
    return ctx.fail(where, "\"gid\" must be a tile id");
  const uint32_t gid = obj["gid"].get<uint32_t>() & kGidMask;
  uint32_t local = 0;
  if (gid != 0 && !ctx.tilesets.find(gid, local))
    return ctx.fail(where, "tile id " + std::to_string(gid) + " is in no tileset");
  return true;
}

bool convertObject(const json& obj, float offsetX, float offsetY, MapContext& ctx, const Where& layerWhere,
                   json& objects, bool ownTile = true) {
  const int id = kindProblem(obj, {{"id", Kind::Id}}).empty() && !memberOf(obj, "id").is_null() ? obj["id"].get<int>() : 0;
  const std::string name = textOr(obj, "name", "");
  const Where where = layerWhere.atObject(id, name);
  if (const std::string problem = objectProblem(obj); !problem.empty()) return ctx.fail(where, problem);
  if (ownTile && !checkTileOfObject(obj, ctx, where)) return false;
  if (obj.contains("template")) {
    auto merged = applyTemplate(obj, ctx, where);
    return merged && convertObject(*merged, offsetX, offsetY, ctx, layerWhere, objects, false);
  }
  std::string type;
  for (const char* key : {"type", "class"})
    if (memberOf(obj, key).is_string() && type.empty()) type = obj[key].get<std::string>();
  if (type.empty()) return ctx.fail(where, "has no class naming its template (assets/templates/NAME.json)");
  std::string err;
  if (!ctx.assets.findTemplate(type, err)) return ctx.fail(where, "no template \"" + type + "\" (" + err + ")");

  for (const char* key : {"x", "y"})
    if (!memberOf(obj, key).is_number()) return ctx.fail(where, std::string("needs a number \"") + key + "\"");
  const float x = obj["x"].get<float>() + offsetX;
  const float y = obj["y"].get<float>() + offsetY;
  const float w = memberOf(obj, "width").is_number() ? obj["width"].get<float>() : 0;
  const float h = memberOf(obj, "height").is_number() ? obj["height"].get<float>() : 0;
  const float turn = memberOf(obj, "rotation").is_number() ? obj["rotation"].get<float>() : 0;
  const bool tileObject = obj.contains("gid");
  // Points, polygons and lines are placed at their own point.
  const bool point = memberOf(obj, "point").is_boolean() && obj["point"].get<bool>();
  const bool hasBox = !point && !obj.contains("polygon") && !obj.contains("polyline") &&
                      (w > 0 || h > 0);

  json instance = {{"template", type}};
  if (!name.empty()) instance["name"] = name;
  json set = json::object();
  std::string anchor = "bottom";
  std::optional<json> rotation;
  bool turned = false;
  int parent = 0;
  static const std::set<std::string> kOwnKeys{"tag", "layer", "active", "rotation", "anchor", "turned", "parent"};
  static const json kNoProperties = json::array();
  const auto props = obj.find("properties");
  for (const json& prop : props != obj.end() ? *props : kNoProperties) {
    const std::string pname = textOr(prop, "name", "");
    const Where at = where.atProperty(pname);
    if (pname.empty()) return ctx.fail(where, "a property without a name");
    if (pname == "parent") {
      // Kept as the id: the object is nested under that one once all are read.
      const json& v = memberOf(prop, "value");
      if (textOr(prop, "type", "string") != "object" || !isCount(v) || v.get<uint64_t>() > INT32_MAX)
        return ctx.fail(at, "expects an object property naming the parent");
      parent = v.get<int>();
      if (parent == id) return ctx.fail(at, "an object cannot be its own parent");
      continue;
    }
    auto value = convertProperty(prop, ctx, at);
    if (!value) return false;
    const size_t dot = pname.rfind('.');
    if (dot == std::string::npos) {
      if (!kOwnKeys.count(pname))
        return ctx.fail(at, "is neither Component.field nor one of tag, layer, active, rotation, anchor, turned, parent");
      const bool isString = value->is_string();
      if ((pname == "tag" || pname == "layer" || pname == "anchor") && !isString)
        return ctx.fail(at, "expects a string");
      if ((pname == "active" || pname == "turned") && !value->is_boolean()) return ctx.fail(at, "expects a bool");
      if (pname == "rotation" && !value->is_number()) return ctx.fail(at, "expects degrees, counter-clockwise");
      if (pname == "anchor") {
        anchor = value->get<std::string>();
        if (!anchorPoint(anchor))
          return ctx.fail(at, "expects bottom, center, top, left, right, bottomleft, bottomright, topleft or topright");
      } else if (pname == "rotation") {
        rotation = *value;
      } else if (pname == "turned") {
        turned = value->get<bool>();
      } else {
        instance[pname] = *value;
      }
      continue;
    }
    const std::string component = pname.substr(0, dot);
    const std::string field = pname.substr(dot + 1);
    if (component.empty() || field.empty()) return ctx.fail(at, "expects Component.field");
    if (!checkOverride(component, field, ctx, at)) return false;
    if (value->is_null()) continue;  // an empty object reference keeps the template's value
    set[component][field] = *value;
  }

  // Tiled turns an object clockwise about its (x, y): the top-left corner of
  // a rectangle, the bottom-left of a tile object.
  float ax = 0, ay = 0;
  if (hasBox) {
    const auto [fx, fy] = *anchorPoint(anchor);
    ax = fx * w;
    ay = tileObject ? (fy - 1) * h : fy * h;
  }
  const float rad = turn * 3.14159265358979f / 180.0f;
  const float px = x + ax * std::cos(rad) - ay * std::sin(rad);
  const float py = y + ax * std::sin(rad) + ay * std::cos(rad);
  instance["position"] = {ctx.worldX(px), ctx.worldY(py)};

  const bool mirrored =
      turned || (tileObject && isCount(obj["gid"]) && (obj["gid"].get<uint32_t>() & kFlipHorizontal));
  const double degrees = rotation ? rotation->get<double>() : tidy(-turn);
  if (mirrored) instance["rotation"] = {{"degrees", degrees}, {"turned", true}};
  else if (rotation || degrees != 0) instance["rotation"] = degrees;
  if (!set.empty()) instance["set"] = std::move(set);
  // References find objects by id: a second object of the same id would
  // quietly take the first one's place.
  if (id > 0 && !ctx.placedById.emplace(id, objects.size()).second)
    return ctx.fail(where, "has the same id as an earlier object");
  if (parent > 0) ctx.parentOf[objects.size()] = {parent, where};
  objects.push_back(std::move(instance));
  return true;
}

}  // namespace

bool convertObjectLayer(const json& layer, float offsetX, float offsetY, MapContext& ctx, const Where& where,
                        json& objects) {
  if (!memberOf(layer, "objects").is_array()) return ctx.fail(where, "\"objects\" must be a list");
  for (const json& obj : layer["objects"]) {
    if (!obj.is_object()) return ctx.fail(where, "each object must be a JSON object");
    if (!convertObject(obj, offsetX, offsetY, ctx, where, objects)) return false;
  }
  return true;
}

bool nestChildren(MapContext& ctx, json& objects) {
  if (ctx.parentOf.empty()) return true;
  std::map<size_t, size_t> parentIndex;  // child's index -> parent's index
  for (const auto& [index, link] : ctx.parentOf) {
    const auto& [id, where] = link;
    auto it = ctx.placedById.find(id);
    if (it == ctx.placedById.end())
      return ctx.fail(where.atProperty("parent"), "refers to object " + std::to_string(id) + ", which is not placed in the map");
    // Offsets from the parent are only what the editor shows while the
    // parent stands upright and unturned.
    if (objects[it->second].contains("rotation"))
      return ctx.fail(where.atProperty("parent"), "the parent must not be rotated or turned");
    parentIndex[index] = it->second;
  }
  // A chain of parents is nested as deep as it is long, in the scene and in
  // the building of it: a map with thousands of objects in one chain would
  // take the game's stack with it.
  constexpr size_t kMaxParents = 24;
  for (const auto& [index, first] : parentIndex) {
    size_t at = first;
    for (size_t steps = 0;; ++steps) {
      const Where& where = ctx.parentOf.at(index).second;
      if (at == index) return ctx.fail(where.atProperty("parent"), "parents loop back to this object");
      if (steps >= kMaxParents)
        return ctx.fail(where.atProperty("parent"),
                        "parents nest deeper than " + std::to_string(kMaxParents) + " objects");
      auto up = parentIndex.find(at);
      if (up == parentIndex.end()) break;
      at = up->second;
    }
  }
  std::map<size_t, std::vector<size_t>> kids;  // in map order
  for (const auto& [index, parent] : parentIndex) {
    json& pos = objects[index]["position"];
    const json& base = objects[parent]["position"];
    pos = {tidy(pos[0].get<double>() - base[0].get<double>()), tidy(pos[1].get<double>() - base[1].get<double>())};
    kids[parent].push_back(index);
  }
  std::function<json(size_t)> assemble = [&](size_t i) {
    json o = std::move(objects[i]);
    auto it = kids.find(i);
    if (it != kids.end())
      for (size_t k : it->second) o["children"].push_back(assemble(k));
    return o;
  };
  json top = json::array();
  for (size_t i = 0; i < objects.size(); ++i)
    if (!parentIndex.count(i)) top.push_back(assemble(i));
  objects = std::move(top);
  return true;
}

}  // namespace cs::tiled
