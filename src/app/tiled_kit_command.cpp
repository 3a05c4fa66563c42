#include "app/tiled_kit_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/game_types.h"
#include "platform/headless/headless_services.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/headless/dump.h"
#include "platform/saves/settings_store.h"
#include "platform/scenes/assets.h"
#include "platform/scenes/loader.h"
#include "platform/scenes/standard_systems.h"

namespace cs {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The property Tiled shows for a design value, or null when Tiled has no
// type our importer reads back (vectors and colours are set by hand). A
// reference the template leaves unset (a target, a place to go) is an object
// property, picked in the map; one the template sets names an object inside
// it and stays that path as text. A list of references is text after
// "json:" naming the objects (Tiled has no lists).
json tiledProperty(const std::string& name, const FieldInfo& field, const json& value) {
  auto property = [&](const char* type, json v) { return json{{"name", name}, {"type", type}, {"value", std::move(v)}}; };
  if (field.shape == FieldShape::Object && value.is_null()) return property("object", 0);
  if (field.shape == FieldShape::ObjectList) return property("string", "json:" + value.dump());
  if (value.is_boolean()) return property("bool", value);
  if (value.is_number_integer() || value.is_number_unsigned()) return property("int", value);
  if (value.is_number_float()) return property("float", value);
  if (value.is_string()) return property("string", value);
  return nullptr;
}

// Every settable scalar field of the object and of the objects beneath it,
// named as map properties name them: "Component.field" on the object itself,
// "Child/Component.field" below it.
void collectFields(Engine& engine, const TypeRegistry& types, const GameObject& object, const std::string& prefix,
                   json& properties) {
  const json dumped = dumpObject(engine, object);
  for (const auto& [key, fields] : dumped["components"].items()) {
    if (key.find('#') != std::string::npos) continue;  // a second component of a kind cannot be addressed
    const TypeInfo* info = types.find(key);
    if (!info) continue;
    for (const FieldInfo& f : info->fields) {
      if (!f.settable || !fields.contains(f.name)) continue;
      json property = tiledProperty(prefix + key + "." + f.name, f, fields[f.name]);
      if (!property.is_null()) properties.push_back(std::move(property));
    }
  }
  for (const GameObject* child : object.children())
    collectFields(engine, types, *child, prefix + child->name() + "/", properties);
}

std::string xmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// Whether the template builds with nothing around it. One that does not
// needs links to other objects of the level (points to travel, a target).
bool standsAlone(Engine& engine, const Template& t) {
  GameObject* object = engine.instantiate(t, Vec3{}, Rotation{});  // a refusal only goes to the kit's own log
  if (object) engine.destroyImmediate(*object);
  return object != nullptr;
}

// The properties that link an object to others: unset references and lists
// of them.
json linksOf(const json& properties) {
  json links = json::array();
  for (const json& p : properties)
    if (p["type"] == "object" || (p["value"].is_string() && p["value"].get<std::string>().rfind("json:[", 0) == 0))
      links.push_back(p);
  return links;
}

// One tile of the level grid, anchored like the game places it: the bottom
// centre of the box is the object's position. A template that needs links
// carries them, empty, so every placed copy shows what to fill in.
std::string tiledTemplate(const std::string& name, const json& links) {
  std::string tx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n <object name=\"" + xmlEscape(name) +
                   "\" type=\"" + xmlEscape(name) + "\" width=\"32\" height=\"32\"";
  if (links.empty()) return tx + "/>\n</template>\n";
  tx += ">\n  <properties>\n";
  for (const json& p : links) {
    const std::string type = p["type"].get<std::string>();
    const std::string value = p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump();
    tx += "   <property name=\"" + xmlEscape(p["name"].get<std::string>()) + "\"" +
          (type == "string" ? "" : " type=\"" + type + "\"") + " value=\"" + xmlEscape(value) + "\"/>\n";
  }
  return tx + "  </properties>\n </object>\n</template>\n";
}

}  // namespace

int tiledKitCommand(const std::vector<std::string>& args) {
  fs::path root = CATSTEP_ASSETS;
  std::optional<fs::path> outDir;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--assets" && i + 1 < args.size()) root = args[++i];
    else if (args[i] == "--out" && i + 1 < args.size()) outDir = args[++i];
    else {
      std::cerr << "usage: catstep tiled-kit [--assets DIR] [--out DIR]\n";
      return 2;
    }
  }
  Log log;
  TypeRegistry types;
  registerGameTypes(types);
  Assets assets(root, log);
  SettingsStore store(log);
  Engine engine(types, assets, store, log);
  installStandardSystems(engine);
  installHeadlessServices(engine);

  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root / "templates", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  if (names.empty()) {
    std::cerr << "catstep tiled-kit: no templates under " << (root / "templates").string() << "\n";
    return 1;
  }

  const fs::path out = outDir ? *outDir : root / "tiled";
  fs::create_directories(out / "templates");
  json objectTypes = json::array();
  int failed = 0;
  for (const std::string& name : names) {
    std::string error;
    json properties = json::array();
    auto tpl = assets.findTemplate(name, error);
    const bool built = tpl && inspectTemplate(engine, **tpl, [&](const GameObject& object) {
      collectFields(engine, types, object, "", properties);
    }, error);
    if (!built) {
      std::cerr << "catstep tiled-kit: template \"" << name << "\" does not build: "
                << (error.empty() ? "no reason given" : error) << "\n";
      ++failed;
      continue;
    }
    const json links = standsAlone(engine, **tpl) ? json::array() : linksOf(properties);
    objectTypes.push_back({{"name", name}, {"color", "#ffa0a0a4"}, {"properties", std::move(properties)}});
    std::ofstream(out / "templates" / (name + ".tx")) << tiledTemplate(name, links);
  }
  std::ofstream(out / "objecttypes.json") << objectTypes.dump(1) << "\n";
  std::cout << "catstep tiled-kit: " << objectTypes.size() << " object types and templates in " << out.string()
            << "\n";
  return failed == 0 ? 0 : 1;
}

}  // namespace cs
