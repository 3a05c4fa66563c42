#include "platform/display/sprite_sheet.h"

namespace cs {

const SpriteFrame* SpriteSheet::frame(const std::string& n) const {
  auto it = frames.find(n);
  return it == frames.end() ? nullptr : &it->second;
}

std::optional<SpriteSheet> SpriteSheet::fromJson(const nlohmann::json& j, const std::string& name, std::string& error) {
  SpriteSheet s;
  s.name = name;
  if (!j.is_object() || !j.value("image", nlohmann::json()).is_string() || !j.value("frames", nlohmann::json()).is_object()) {
    error = "sheet \"" + name + "\": expects {\"image\", \"pixelsPerUnit\", \"frames\"}";
    return std::nullopt;
  }
  s.image = j["image"].get<std::string>();
  if (j.contains("pixelsPerUnit")) {
    if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0) {
      error = "sheet \"" + name + "\": \"pixelsPerUnit\" must be a positive number";
      return std::nullopt;
    }
    s.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
  }
  for (auto it = j["frames"].begin(); it != j["frames"].end(); ++it) {
    const auto& f = *it;
    const auto rect = f.value("rect", nlohmann::json());
    if (!rect.is_array() || rect.size() != 4) {
      error = "sheet \"" + name + "\": frame \"" + it.key() + "\": \"rect\" expects [x, y, w, h]";
      return std::nullopt;
    }
    SpriteFrame fr;
    fr.x = rect[0].get<int>();
    fr.y = rect[1].get<int>();
    fr.w = rect[2].get<int>();
    fr.h = rect[3].get<int>();
    if (f.contains("pivot")) {
      const auto& p = f["pivot"];
      if (!p.is_array() || p.size() != 2) {
        error = "sheet \"" + name + "\": frame \"" + it.key() + "\": \"pivot\" expects [x, y]";
        return std::nullopt;
      }
      fr.pivot = {p[0].get<float>(), p[1].get<float>()};
    }
    s.frames[it.key()] = fr;
  }
  return s;
}

}  // namespace cs
