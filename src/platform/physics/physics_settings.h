// Physics settings from assets/physics.json: gravity, rate, named layers and
// which layer pairs collide.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/data.h"

namespace cs {

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  bool queriesHitTriggers = false;
  std::vector<std::string> layers{"Default"};
  // collides[a] has bit b set when layer a collides with layer b.
  std::array<uint32_t, 32> collides;

  PhysicsSettings() { collides.fill(0xFFFFFFFFu); }
  std::optional<int> layer(const std::string& name) const;
  // Parses {"gravity": [x, y], "layers": [...], "ignore": [["a", "b"], ...]}.
  static std::optional<PhysicsSettings> fromJson(DataView data, std::string& error);
};

}  // namespace cs
