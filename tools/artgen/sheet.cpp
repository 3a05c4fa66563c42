/*
 * Collects named frames, then lays them out in one picture with a JSON index of their places and
 * pivots. Adding only stores a frame; writing sorts, picks a width, places, copies pixels and
 * saves the PNG before the JSON. Frames are placed by height, but each place is stored under the
 * frame's added index, so the two lists stay parallel and the index keeps the added order.
 */
#include "sheet.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace artgen {

namespace {

// Each frame is surrounded by a copy of its own edge pixels, then a clear gap,
// so a filtered or sub-pixel draw never picks up a neighbouring frame.
constexpr int kBorder = 1;
// Counted once per frame, on its right and bottom: a frame 16 wide takes 16 + 2 + 2 = 20 pixels.
constexpr int kGap = 2;

// %g drops trailing zeros, so 0.5 gives "0.5" and 0 gives "0".
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

struct Placed {
  int x = 0, y = 0;
};

}  // namespace

Sheet::Sheet(std::string name, int pixelsPerUnit) : name_(std::move(name)), pixelsPerUnit_(pixelsPerUnit) {}

void Sheet::add(const std::string& frame, Canvas image, Pivot pivot) {
  for (const Frame& f : frames_)
    if (f.name == frame) throw std::runtime_error("frame " + frame + " twice in sheet " + name_);
  frames_.push_back({frame, std::move(image), pivot});
}

void Sheet::write(const std::filesystem::path& dir) const {
  // Shelf packing, tallest frames first; ties keep their added order.
  std::vector<std::size_t> order(frames_.size());
  std::iota(order.begin(), order.end(), 0);
  // The sort must be stable, or frames of equal height could land in another order and change the
  // output.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return frames_[a].image.height() > frames_[b].image.height(); });

  long area = 0;
  int widest = 0;
  for (const Frame& f : frames_) {
    const int w = f.image.width() + 2 * kBorder + kGap;
    const int h = f.image.height() + 2 * kBorder + kGap;
    area += static_cast<long>(w) * h;
    widest = std::max(widest, w);
  }
  // Doubles until the square holds twice the frames' area, which leaves room for waste on the
  // shelves: an area of 20000 needs 40000, so 128 (16384) fails and 256 (65536) fits. The test on
  // widest makes sure that any frame fits on an empty shelf.
  int sheetWidth = 128;
  while (sheetWidth < widest || static_cast<long>(sheetWidth) * sheetWidth < area * 2) sheetWidth *= 2;

  std::vector<Placed> placed(frames_.size());
  int cursorX = 0, shelfY = 0, shelfHeight = 0;
  for (std::size_t i : order) {
    const int w = frames_[i].image.width() + 2 * kBorder + kGap;
    const int h = frames_[i].image.height() + 2 * kBorder + kGap;
    if (cursorX + w > sheetWidth) {
      cursorX = 0;
      shelfY += shelfHeight;
      shelfHeight = 0;
    }
    // Points at the image itself, past its border, so the rect in the JSON leaves the border out.
    placed[i] = {cursorX + kBorder, shelfY + kBorder};
    cursorX += w;
    shelfHeight = std::max(shelfHeight, h);
  }
  const int sheetHeight = shelfY + shelfHeight;

  Canvas sheet(sheetWidth, sheetHeight);
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const Canvas& img = frames_[i].image;
    for (int y = -kBorder; y < img.height() + kBorder; ++y)
      for (int x = -kBorder; x < img.width() + kBorder; ++x) {
        // Clamping turns the border into a copy of the nearest edge pixel: x = -1 reads column 0.
        // Frames must be at least 1 x 1, since clamp needs a valid range.
        const int sx = std::clamp(x, 0, img.width() - 1);
        const int sy = std::clamp(y, 0, img.height() - 1);
        sheet.put(placed[i].x + x, placed[i].y + y, img.get(sx, sy));
      }
  }

  std::filesystem::create_directories(dir);
  const std::filesystem::path png = dir / (name_ + ".png");
  if (IMG_SavePNG(sheet.surface(), png.string().c_str()) != 0)
    throw std::runtime_error("cannot write " + png.string() + ": " + IMG_GetError());

  const std::filesystem::path json = dir / (name_ + ".json");
  std::ofstream out(json, std::ios::binary);
  out << "{ \"image\": \"" << name_ << ".png\", \"pixelsPerUnit\": " << pixelsPerUnit_ << ",\n  \"frames\": {\n";
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const Frame& f = frames_[i];
    out << "    \"" << f.name << "\": { \"rect\": [" << placed[i].x << ", " << placed[i].y << ", " << f.image.width()
        << ", " << f.image.height() << "], \"pivot\": [" << number(f.pivot.x) << ", " << number(f.pivot.y) << "] }"
        << (i + 1 < frames_.size() ? ",\n" : "\n");
  }
  out << "  } }\n";
  if (!out) throw std::runtime_error("cannot write " + json.string());
}

}  // namespace artgen
