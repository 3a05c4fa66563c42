/*
 * Turns a sheet's JSON into a checked SpriteSheet and finds its frames by name. Parsing stops at
 * the first problem, leaves its message in `error` and returns nothing, so a caller never gets a
 * half-filled sheet.
 */
#include "platform/display/sprite_sheet.h"

#include "platform/base/checked_json.h"

namespace cs {

namespace {
// Pictures are at most this many pixels wide or high.
constexpr int kMaxPicturePixels = 16384;
}  // namespace

// The pointer leads into the sheet's own map, so it lives no longer than the sheet or that entry;
// an unknown name gives null.
const SpriteFrame* SpriteSheet::frame(const std::string& n) const {
  auto it = frames.find(n);
  return it == frames.end() ? nullptr : &it->second;
}

std::optional<SpriteSheet> SpriteSheet::fromJson(const nlohmann::json& j, const std::string& name, std::string& error) {
  SpriteSheet s;
  s.name = name;
  DataReader in("sheet \"" + name + "\"", error);
  // The lower limit on pixelsPerUnit keeps size() from dividing by zero. At the default 32, a
  // frame 64 pixels wide is 2 units wide.
  if (!in.keys(j, "", {"image", "pixelsPerUnit", "frames"}) || !in.get(j, "image", s.image, true) ||
      !in.get(j, "pixelsPerUnit", s.pixelsPerUnit, false, 1e-3, 1e6))
    return std::nullopt;
  const auto frames = j.find("frames");
  if (frames == j.end() || !frames->is_object()) {
    in.fail("frames", "expects an object of frames {\"NAME\": {\"rect\": [x, y, w, h]}}");
    return std::nullopt;
  }
  for (auto it = frames->begin(); it != frames->end(); ++it) {
    // A reader of its own for each frame puts the frame's name into its error messages.
    const DataReader f = in.at("frame \"" + it.key() + "\"");
    const nlohmann::json& fj = *it;
    if (!f.keys(fj, "", {"rect", "pivot"})) return std::nullopt;
    const auto rect = fj.find("rect");
    if (rect == fj.end() || !rect->is_array() || rect->size() != 4) {
      f.fail("rect", "expects [x, y, w, h]");
      return std::nullopt;
    }
    SpriteFrame fr;
    // Corners may start at 0, but width and height start at 1, so no frame is empty.
    if (!f.value((*rect)[0], "rect", fr.x, 0, kMaxPicturePixels) ||
        !f.value((*rect)[1], "rect", fr.y, 0, kMaxPicturePixels) ||
        !f.value((*rect)[2], "rect", fr.w, 1, kMaxPicturePixels) ||
        !f.value((*rect)[3], "rect", fr.h, 1, kMaxPicturePixels))
      return std::nullopt;
    // Without a pivot the frame keeps its centre. Values outside 0 to 1 are allowed and put the
    // pivot outside the picture.
    if (const auto p = fj.find("pivot"); p != fj.end()) {
      if (!p->is_array() || p->size() != 2) {
        f.fail("pivot", "expects [x, y]");
        return std::nullopt;
      }
      if (!f.value((*p)[0], "pivot", fr.pivot.x, -1e3, 1e3) || !f.value((*p)[1], "pivot", fr.pivot.y, -1e3, 1e3))
        return std::nullopt;
    }
    s.frames[it.key()] = fr;
  }
  return s;
}

}  // namespace cs
