// A sprite sheet: one PNG and its frames (assets/pictures/NAME.json).
#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/math.h"

namespace cs {

struct SpriteFrame {
  int x = 0, y = 0, w = 0, h = 0;  // pixels in the image
  Vec2 pivot{0.5f, 0.5f};          // fraction of the frame, (0, 0) bottom-left
};

struct SpriteSheet {
  std::string name;
  std::string image;  // file beside the sheet's JSON
  float pixelsPerUnit = 32;
  std::map<std::string, SpriteFrame> frames;

  const SpriteFrame* frame(const std::string& n) const;
  // World size of a frame.
  Vec2 size(const SpriteFrame& f) const { return {f.w / pixelsPerUnit, f.h / pixelsPerUnit}; }
  static std::optional<SpriteSheet> fromJson(const nlohmann::json& j, const std::string& name, std::string& error);
};

}  // namespace cs
