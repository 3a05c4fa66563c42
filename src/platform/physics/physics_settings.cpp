#include "platform/physics/physics_settings.h"

namespace cs {

std::optional<int> PhysicsSettings::layer(const std::string& name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<PhysicsSettings> PhysicsSettings::fromJson(const nlohmann::json& j, std::string& error) {
  PhysicsSettings s;
  if (!j.is_object()) {
    error = "physics settings must be an object";
    return std::nullopt;
  }
  if (j.contains("gravity")) {
    const auto& g = j["gravity"];
    if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number()) {
      error = "\"gravity\" expects [x, y]";
      return std::nullopt;
    }
    s.gravity = {g[0].get<float>(), g[1].get<float>()};
  }
  s.queriesHitTriggers = j.value("queriesHitTriggers", false);
  if (j.contains("layers")) {
    const auto& l = j["layers"];
    if (!l.is_array() || l.empty() || l.size() > 16) {
      error = "\"layers\" expects a list of 1 to 16 names";
      return std::nullopt;
    }
    s.layers.clear();
    for (const auto& n : l) {
      if (!n.is_string()) {
        error = "\"layers\" expects names";
        return std::nullopt;
      }
      s.layers.push_back(n.get<std::string>());
    }
  }
  for (const auto& pair : j.value("ignore", nlohmann::json::array())) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      error = "\"ignore\" expects pairs of layer names";
      return std::nullopt;
    }
    auto a = s.layer(pair[0].get<std::string>()), b = s.layer(pair[1].get<std::string>());
    if (!a || !b) {
      error = "\"ignore\": no layer \"" + (a ? pair[1] : pair[0]).get<std::string>() + "\"";
      return std::nullopt;
    }
    s.collides[*a] &= ~(1u << *b);
    s.collides[*b] &= ~(1u << *a);
  }
  return s;
}

}  // namespace cs
