/*
 * Turns parsed JSON into physics settings, starting from the defaults. The first problem ends the
 * parse with a message in `error` and no settings. Layer names are read before the ignore pairs,
 * whose names layer() turns into indexes of the collision table.
 */
#include "platform/physics/physics_settings.h"

#include "platform/base/checked_json.h"
#include "platform/core/data_json.h"

namespace cs {

// The first of equal names wins; matching is exact, case included.
std::optional<int> PhysicsSettings::layer(const std::string& name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<PhysicsSettings> PhysicsSettings::fromJson(DataView data, std::string& error) {
  const json& j = jsonOf(data);
  // Gravity well past any game's, and still far from what physics cannot take.
  constexpr double kMaxGravity = 1e4;
  PhysicsSettings s;
  std::string problem;
  const DataReader in("", problem);
  const auto failed = [&] {
    // Call only after the reader has written a message: substr throws if `problem` holds fewer
    // than two characters.
    error = problem.substr(2);  // the file is named by the caller
    return std::nullopt;
  };
  if (!in.keys(j, "", {"gravity", "queriesHitTriggers", "layers", "ignore", "comment"})) return failed();
  if (j.contains("gravity")) {
    const auto& g = j["gravity"];
    if (!g.is_array() || g.size() != 2) {
      error = "\"gravity\" expects [x, y]";
      return std::nullopt;
    }
    if (!in.value(g[0], "gravity", s.gravity.x, -kMaxGravity, kMaxGravity) ||
        !in.value(g[1], "gravity", s.gravity.y, -kMaxGravity, kMaxGravity))
      return failed();
  }
  if (!in.get(j, "queriesHitTriggers", s.queriesHitTriggers, false)) return failed();
  if (j.contains("layers")) {
    const auto& l = j["layers"];
    if (!l.is_array() || l.empty() || l.size() > 16) {
      error = "\"layers\" expects a list of 1 to 16 names";
      return std::nullopt;
    }
    // A given list replaces "Default" too, so indexes start at 0 with its first name.
    s.layers.clear();
    for (const auto& n : l) {
      if (!n.is_string()) {
        error = "\"layers\" expects names";
        return std::nullopt;
      }
      s.layers.push_back(n.get<std::string>());
    }
  }
  const nlohmann::json ignore = j.value("ignore", nlohmann::json::array());
  if (!ignore.is_array()) {
    error = "\"ignore\" expects pairs of layer names";
    return std::nullopt;
  }
  for (const auto& pair : ignore) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      error = "\"ignore\" expects pairs of layer names";
      return std::nullopt;
    }
    auto a = s.layer(pair[0].get<std::string>()), b = s.layer(pair[1].get<std::string>());
    if (!a || !b) {
      // When both names are unknown, the first is reported.
      error = "\"ignore\": no layer \"" + (a ? pair[1] : pair[0]).get<std::string>() + "\"";
      return std::nullopt;
    }
    // Both rows change, so the table stays symmetric: for layers 1 and 2, row 1 loses bit 2
    // (0xFFFFFFFB) and row 2 loses bit 1 (0xFFFFFFFD). A layer paired with itself stops colliding
    // with itself.
    s.collides[*a] &= ~(1u << *b);
    s.collides[*b] &= ~(1u << *a);
  }
  return s;
}

}  // namespace cs
