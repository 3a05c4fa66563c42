#include "app/tiled_kit_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "game/game_types.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/headless/dump.h"
#include "platform/saves/settings_store.h"
#include "platform/scenes/assets.h"

namespace cs {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Tiled's type for a design value, or empty when Tiled has none that our
// importer reads back (lists, vectors and colours are set by hand).
std::string tiledType(const json& value) {
  if (value.is_boolean()) return "bool";
  if (value.is_number_integer() || value.is_number_unsigned()) return "int";
  if (value.is_number_float()) return "float";
  if (value.is_string()) return "string";
  return {};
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
      const json& value = fields[f.name];
      const std::string type = tiledType(value);
      if (type.empty()) continue;
      properties.push_back({{"name", prefix + key + "." + f.name}, {"type", type}, {"value", value}});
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

}  // namespace

int tiledKitCommand(const std::vector<std::string>& args) {
  fs::path root = CATSTEP_ASSETS;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--assets" && i + 1 < args.size()) root = args[++i];
    else {
      std::cerr << "usage: catstep tiled-kit [--assets DIR]\n";
      return 2;
    }
  }
  Log log;
  TypeRegistry types;
  registerGameTypes(types);
  Assets assets(root, log);
  SettingsStore store(log);
  Engine engine(types, assets, store, log);

  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root / "templates", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  if (names.empty()) {
    std::cerr << "catstep tiled-kit: no templates under " << (root / "templates").string() << "\n";
    return 1;
  }

  const fs::path out = root / "tiled";
  fs::create_directories(out / "templates");
  json objectTypes = json::array();
  int failed = 0;
  for (const std::string& name : names) {
    std::string error;
    auto tpl = assets.findTemplate(name, error);
    GameObject* object = tpl ? engine.instantiate(**tpl, Vec3{}, Rotation{}) : nullptr;
    if (!object) {
      std::cerr << "catstep tiled-kit: template \"" << name << "\" does not build: " << error << "\n";
      ++failed;
      continue;
    }
    json properties = json::array();
    collectFields(engine, types, *object, "", properties);
    engine.destroyImmediate(*object);
    objectTypes.push_back({{"name", name}, {"color", "#ffa0a0a4"}, {"properties", std::move(properties)}});
    // One tile of the level grid, anchored like the game places it: the
    // bottom centre of the box is the object's position.
    std::ofstream(out / "templates" / (name + ".tx"))
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<template>\n <object name=\"" << xmlEscape(name) << "\" type=\"" << xmlEscape(name)
        << "\" width=\"32\" height=\"32\"/>\n</template>\n";
  }
  std::ofstream(out / "objecttypes.json") << objectTypes.dump(1) << "\n";
  std::cout << "catstep tiled-kit: " << objectTypes.size() << " object types and templates in " << out.string()
            << "\n";
  return failed == 0 ? 0 : 1;
}

}  // namespace cs
