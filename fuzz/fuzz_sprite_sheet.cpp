// A sprite sheet.
#include "fuzz_world.h"
#include "platform/display/sprite_sheet.h"

// Builds a sheet from input that parses as JSON, then asks it for the size of every frame.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto j = fuzz::parse(data, size);
  if (!j) return 0;
  std::string error;
  if (auto s = cs::SpriteSheet::fromJson(*j, "fuzz", error))
    for (const auto& [name, frame] : s->frames) (void)s->size(frame);
  return 0;
}
