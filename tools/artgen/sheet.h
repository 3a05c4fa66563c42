// A sprite sheet being assembled: named frames are packed into one PNG and
// described by a JSON file beside it (see docs/data-formats.md).
#pragma once

#include "canvas.h"

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// Fraction of the frame, measured from its bottom-left corner.
struct Pivot {
  float x = 0.5f, y = 0.0f;
};

constexpr Pivot kBottomCentre{0.5f, 0.0f};
constexpr Pivot kBottomLeft{0.0f, 0.0f};
constexpr Pivot kCentre{0.5f, 0.5f};

class Sheet {
 public:
  Sheet(std::string name, int pixelsPerUnit);

  // Frame names must be unique within the sheet.
  void add(const std::string& frame, Canvas image, Pivot pivot);

  // Writes <dir>/<name>.png and <dir>/<name>.json; throws on failure.
  // Frames keep the order in which they were added in the JSON.
  void write(const std::filesystem::path& dir) const;

 private:
  struct Frame {
    std::string name;
    Canvas image;
    Pivot pivot;
  };

  std::string name_;
  int pixelsPerUnit_;
  std::vector<Frame> frames_;
};

}  // namespace artgen
