/*
 * Turns the loosely typed members and custom properties of map JSON into checked values, and
 * builds the text that says where a bad one was found. Lookups go through memberOf, which gives
 * null for a missing member, so the checks and the readers agree on what absent means. kindProblem
 * and propertiesProblem return problem text, empty when all is well, while propertyOf and
 * convertProperty record a failure in the MapContext. The context keeps only the first failure, so
 * callers must pass the failed result up instead of carrying on.
 */
#include <cctype>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>

#include "platform/base/checked_json.h"
#include "platform/tiled/tiled_context.h"

namespace cs::tiled {

// Works on a copy, so the caller's Where still describes the outer layer and can be reused for its
// next child. Group "a" holding "b" gives "a/b"; an outer layer with an empty name adds no slash.
Where Where::inLayer(std::string name) const {
  Where w = *this;
  w.layer = layer.empty() ? std::move(name) : layer + "/" + name;
  return w;
}

// An id of 0 still appears in the message, since message() leaves the object out only when the id
// is negative.
Where Where::atObject(int id, std::string name) const {
  Where w = *this;
  w.objectId = id;
  w.objectName = std::move(name);
  return w;
}

Where Where::atProperty(std::string name) const {
  Where w = *this;
  w.property = std::move(name);
  return w;
}

// Parts that are not set are skipped, from the outermost inward, for example: map.tmj: layer
// "props": object 7 "door": property "tag": expects a string.
std::string Where::message(const std::string& what) const {
  std::string m = file;
  if (!tileset.empty()) m += ": tileset \"" + tileset + "\"" + (tilesetFile.empty() ? "" : " from " + tilesetFile);
  if (!layer.empty()) m += ": layer \"" + layer + "\"";
  if (objectId >= 0) m += ": object " + std::to_string(objectId) + " \"" + objectName + "\"";
  if (!property.empty()) m += ": property \"" + property + "\"";
  return m + ": " + what;
}

double MapContext::worldX(double px) const { return tidy(px / pixelsPerUnit); }
// Flips the axis about originY: with originY 320 and 16 pixels per unit, a py of 288 becomes 2.
double MapContext::worldY(double py) const { return tidy((originY - py) / pixelsPerUnit); }

bool MapContext::fail(const Where& where, const std::string& what) {
  // The first message wins, because a later one may only follow from it. The result is false in
  // both cases, so a caller can report and return in one statement.
  if (error.empty()) error = where.message(what);
  return false;
}

const json& memberOf(const json& owner, const char* key) {
  // Static, so the reference returned for a missing member stays valid. A member that is found is
  // a reference into `owner`, which must outlive it.
  static const json kNull;
  if (!owner.is_object()) return kNull;
  const auto it = owner.find(key);
  return it != owner.end() ? *it : kNull;
}

bool isCount(const json& j) {
  // The parser stores non-negative whole numbers as unsigned, but JSON built from an int is
  // signed, so both forms are accepted. A float such as 3.0 is not.
  return j.is_number_unsigned() || (j.is_number_integer() && j.get<int64_t>() >= 0);
}

std::string kindProblem(const json& owner, std::initializer_list<MemberKind> members) {
  for (const MemberKind& m : members) {
    const json& v = memberOf(owner, m.key);
    // Null and absent both pass: this checks kinds, not presence. A caller that needs the member
    // must test for it separately.
    if (v.is_null()) continue;
    const std::string key = std::string("\"") + m.key + "\"";
    switch (m.kind) {
      case Kind::Text:
        if (!v.is_string()) return key + " must be text";
        break;
      case Kind::Flag:
        if (!v.is_boolean()) return key + " must be true or false";
        break;
      case Kind::Number:
        if (!v.is_number()) return key + " must be a number";
        break;
      case Kind::Id:
        // isCount has to come first, since reading text as a number throws and a negative number
        // would wrap to a huge one.
        if (!isCount(v) || v.get<uint64_t>() > INT32_MAX)
          return key + " must be a whole number from 0 to " + std::to_string(INT32_MAX);
        break;
      case Kind::TileId:
        if (!isCount(v) || v.get<uint64_t>() > UINT32_MAX)
          return key + " must be a whole number from 0 to " + std::to_string(UINT32_MAX);
        break;
    }
  }
  return {};
}

std::string propertiesProblem(const json& owner) {
  const json& props = memberOf(owner, "properties");
  if (props.is_null()) return {};
  if (!props.is_array()) return "\"properties\" must be a list";
  for (const json& p : props) {
    if (!p.is_object()) return "each property must be a JSON object";
    if (!memberOf(p, "name").is_string()) return "a property without a name";
    if (std::string problem = kindProblem(p, {{"type", Kind::Text}}); !problem.empty())
      return "property \"" + p["name"].get<std::string>() + "\": " + problem;
  }
  return {};
}

std::string textOr(const json& owner, const char* key, std::string otherwise) {
  const json& v = memberOf(owner, key);
  // A member of the wrong kind counts as missing here, so a caller that wants it reported runs
  // kindProblem first.
  return v.is_string() ? v.get<std::string>() : std::move(otherwise);
}

double tidy(double v) {
  // Keeps four decimals: 1/3 becomes 0.3333, and -0.00001 rounds to zero.
  const double r = std::round(v * 10000.0) / 10000.0;
  return r == 0 ? 0.0 : r;  // no "-0" in the output
}

const json* findProperty(const json& owner, const std::string& name) {
  const json& props = memberOf(owner, "properties");
  if (!props.is_array()) return nullptr;
  for (const json& p : props)
    if (const json& n = memberOf(p, "name"); n.is_string() && n.get_ref<const std::string&>() == name) return &p;
  return nullptr;
}

// An absent property gives nullopt and leaves `ok` alone; one of the wrong type gives nullopt and
// clears `ok`. Since `ok` is never set to true here, one flag can gather several reads and be
// tested once at the end.
std::optional<json> propertyOf(const json& owner, const std::string& name, const std::string& type,
                               MapContext& ctx, const Where& where, bool& ok) {
  const json* p = findProperty(owner, name);
  if (!p) return std::nullopt;
  const std::string actual = textOr(*p, "type", "string");
  const json& value = memberOf(*p, "value");
  // A whole number may stand in for a float, but a float is not accepted for an int.
  const bool numeric = (type == "float" && (actual == "float" || actual == "int")) && value.is_number();
  // The separate unsigned test is needed because a value above the int64_t range turns negative
  // when read as signed: 18446744073709551615 would read as -1 and pass.
  const bool exact = actual == type && ((type == "bool" && value.is_boolean()) ||
                                        (type == "string" && value.is_string()) ||
                                        (type == "int" && value.is_number_integer() &&
                                         value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX &&
                                         !(value.is_number_unsigned() && value.get<uint64_t>() > INT_MAX)));
  if (!numeric && !exact) {
    ok = ctx.fail(where.atProperty(name), "expects a " + type + " property");
    return std::nullopt;
  }
  return value;
}

namespace {

constexpr std::string_view kJsonPrefix = "json:";

std::optional<json> parseColor(const std::string& text) {
  // Tiled writes "#AARRGGBB", or "#RRGGBB" for opaque colours.
  if (text.size() != 9 && text.size() != 7) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  for (size_t i = 1; i < text.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  auto byte = [&](size_t at) { return std::strtol(text.substr(at, 2).c_str(), nullptr, 16) / 255.0; };
  const bool alpha = text.size() == 9;
  const size_t rgb = alpha ? 3 : 1;
  // Alpha leads in the text but ends the result: "#80FF0000" becomes [1, 0, 0, 0.502].
  return json::array({tidy(byte(rgb)), tidy(byte(rgb + 2)), tidy(byte(rgb + 4)), alpha ? tidy(byte(1)) : 1.0});
}

}  // namespace

// nullopt means a failure already recorded in `ctx`. A JSON null is a success that carries no
// value, which convertObject skips for a Component.field override.
std::optional<json> convertProperty(const json& prop, MapContext& ctx, const Where& where) {
  const std::string type = textOr(prop, "type", "string");
  const json& value = memberOf(prop, "value");
  auto bad = [&](const std::string& what) {
    ctx.fail(where, what);
    return std::nullopt;
  };
  if (type == "bool") {
    if (!value.is_boolean()) return bad("a bool property needs true or false");
    return value;
  }
  if (type == "int") {
    if (!value.is_number_integer()) return bad("an int property needs a whole number");
    return value;
  }
  if (type == "float") {
    if (!value.is_number()) return bad("a float property needs a number");
    return value;
  }
  if (type == "string" || type == "file") {
    if (!value.is_string()) return bad("a " + type + " property needs text");
    // Lists and nested values (event lists, bindings) have no Tiled type:
    // they are written as text after "json:".
    const std::string text = value.get<std::string>();
    // Matches only at the very start of the text. A "file" value is left as plain text even if it
    // begins the same way.
    if (type == "string" && text.rfind(kJsonPrefix, 0) == 0) {
      std::string problem;
      auto parsed = parseCheckedJson(std::string_view(text).substr(kJsonPrefix.size()), problem);
      if (!parsed) return bad("the text after \"json:\" " + problem);
      return parsed;
    }
    return value;
  }
  if (type == "color") {
    auto c = value.is_string() ? parseColor(value.get<std::string>()) : std::nullopt;
    if (!c) return bad("a color property needs \"#AARRGGBB\"");
    return c;
  }
  if (type == "object") {
    // kindProblem lets null through, so null is tested as well before the id is read.
    if (!kindProblem(prop, {{"value", Kind::Id}}).empty() || value.is_null())
      return bad("an object property needs an object id");
    const int id = value.get<int>();
    if (id == 0) return json();  // left empty in the editor: keep the template's value
    // The result is the target's name, not its id. objectNames must be filled before conversion
    // starts, or a reference to an object further on would be refused.
    auto it = ctx.objectNames.find(id);
    if (it == ctx.objectNames.end()) return bad("refers to object " + std::to_string(id) + ", which is not in the map");
    if (it->second.empty()) return bad("refers to object " + std::to_string(id) + ", which has no name");
    return it->second;
  }
  if (type == "class") {
    if (!value.is_object()) return bad("a class property needs its members");
    // Exactly two numeric members x and y make a vector: {"x": 1, "y": 2} becomes [1, 2]. With a
    // third member the value stays an object.
    if (value.size() == 2 && value.contains("x") && value.contains("y") && value["x"].is_number() &&
        value["y"].is_number())
      return json::array({value["x"], value["y"]});
    return value;
  }
  return bad("unknown property type \"" + type + "\"");
}

}  // namespace cs::tiled
